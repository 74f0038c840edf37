#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The help pages' pictures of the web page, taken in a real headless Chromium (scripts/help-pictures-web.sh):
the page showing the square wave up to the 9th harmonic, opened by a link, with the graph menu open, in an
English and a German browser.

    helppictures.py SITE_FOLDER OUT_FOLDER
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chromium import Browser, StaticServer  # noqa: E402

WIDTH, HEIGHT = 1024, 640


def picture(server, language, path):
    browser = Browser(width=WIDTH, height=HEIGHT, language=language)
    try:
        browser.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT, deviceScaleFactor=1,
                     mobile=False)
        browser.navigate(server.address + "index.html?set=square&n=9")
        browser.wait_for_event("Page.loadEventFired", timeout=60)
        deadline = time.time() + 60
        while browser.evaluate("document.getElementById('status').style.display") != "none":
            if time.time() > deadline:
                raise RuntimeError("the page did not start")
            time.sleep(0.05)
        time.sleep(1.5)
        browser.click(640, 120, button="right")
        time.sleep(1.0)
        browser.screenshot(path)
    finally:
        browser.close()


def main(arguments):
    if len(arguments) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    site, out = arguments
    server = StaticServer(site)
    try:
        picture(server, "en-US", os.path.join(out, "help-web-en.png"))
        picture(server, "de-DE", os.path.join(out, "help-web-de.png"))
    finally:
        server.close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
