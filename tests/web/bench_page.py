#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Speed of the web page in headless Chromium (scripts/bench-web.sh): the first frame after navigation, a
keystroke of the highest harmonic up to its repainted graph, and the size of the program.

    bench_page.py SITE_FOLDER [RUNS]

- First frame: from the start of the navigation (performance.timeOrigin) to the first drawing of the
  program's screen (its first WebGL draw call), median of RUNS loads (7 by default), each in a fresh
  browser profile (nothing cached, as a first visit), and the same after a reload (cached).
- Keystroke: Up in the highest-harmonic field, from the key event to the end of the animation frame that
  shows the new graph, minus the wait for that frame: the program's handling of the key (the sums and the
  graph, in the key's handler) plus the frame's drawing of the screen. 60 keys, median and worst.
- Size: sinuflex.wasm as served and compressed with gzip -9.
"""

import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chromium import Browser, StaticServer  # noqa: E402

# Records the first draw call of any WebGL context of the page, relative to the navigation's start.
FIRST_DRAW = """
(() => {
  for (const prototype of [WebGLRenderingContext.prototype, WebGL2RenderingContext.prototype]) {
    for (const name of ["drawArrays", "drawElements"]) {
      const original = prototype[name];
      prototype[name] = function () {
        if (window.sinuflexFirstDraw === undefined)
          window.sinuflexFirstDraw = performance.now();
        return original.apply(this, arguments);
      };
    }
  }
})();
"""

# Times keys: the key event, the end of the program's handler (a listener after the program's own on the
# same target), and the animation frame after it, whose callbacks run after the program's drawing.
KEY_TIMING = """
(() => {
  window.sinuflexKeyTimes = [];
  window.addEventListener("keydown", (event) => {
    const start = event.timeStamp;
    const handled = performance.now();
    requestAnimationFrame((frameStart) => {
      const drawn = performance.now();
      window.sinuflexKeyTimes.push((handled - start) + Math.max(0, drawn - Math.max(frameStart, handled)));
    });
  });
  return true;
})()
"""


def first_frame(server, reload_too):
    browser = Browser(width=1280, height=720)
    try:
        browser.call("Page.addScriptToEvaluateOnNewDocument", source=FIRST_DRAW)
        times = []
        for _ in range(2 if reload_too else 1):
            if times:
                browser.call("Page.reload", ignoreCache=False)
            else:
                browser.navigate(server.address + "index.html")
            deadline = time.time() + 60
            value = None
            while time.time() < deadline:
                try:
                    value = browser.evaluate("window.sinuflexFirstDraw === undefined ? null : window.sinuflexFirstDraw")
                except Exception:
                    value = None  # the page is still being replaced
                if value is not None:
                    break
                time.sleep(0.02)
            if value is None:
                raise RuntimeError("no first frame within 60 s")
            times.append(value)
            time.sleep(1.0)
        return times
    finally:
        browser.close()


def keystrokes(server, count=60):
    browser = Browser(width=1280, height=720)
    try:
        browser.call("Page.addScriptToEvaluateOnNewDocument", source=FIRST_DRAW)
        browser.navigate(server.address + "index.html")
        while browser.evaluate("window.sinuflexFirstDraw === undefined ? null : 1") is None:
            time.sleep(0.05)
        time.sleep(1.5)
        browser.evaluate(KEY_TIMING)
        # The highest-harmonic field has the focus at start. Down from 999 and up again.
        for i in range(count):
            down = i < count // 2
            browser.key("ArrowDown" if down else "ArrowUp", code="ArrowDown" if down else "ArrowUp",
                        key_code=40 if down else 38)
            time.sleep(0.05)
        time.sleep(0.5)
        return browser.evaluate("window.sinuflexKeyTimes")
    finally:
        browser.close()


def main(arguments):
    if not 1 <= len(arguments) <= 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    site = arguments[0]
    runs = int(arguments[1]) if len(arguments) == 2 else 7
    server = StaticServer(site)
    try:
        cold, warm = [], []
        for _ in range(runs):
            first, again = first_frame(server, reload_too=True)
            cold.append(first)
            warm.append(again)
        keys = keystrokes(server)
    finally:
        server.close()
    with open(os.path.join(site, "sinuflex.wasm"), "rb") as f:
        wasm = f.read()
    compressed = len(gzip.compress(wasm, compresslevel=9))
    print("first frame after navigation, first visit: median %.0f ms (min %.0f, max %.0f, %d runs)"
          % (statistics.median(cold), min(cold), max(cold), runs))
    print("first frame after a reload:                median %.0f ms (min %.0f, max %.0f)"
          % (statistics.median(warm), min(warm), max(warm)))
    print("keystroke of N to its drawn frame:         median %.1f ms, worst %.1f ms (%d keys)"
          % (statistics.median(keys), max(keys), len(keys)))
    print("sinuflex.wasm: %.1f MB, %.2f MB with gzip -9" % (len(wasm) / 1e6, compressed / 1e6))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
