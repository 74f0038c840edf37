#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A small static web server for the web version of Sinuflex: serves a folder on 127.0.0.1 with the
content types browsers need (application/wasm for the program), as any static web host would.

    scripts/webserver.py FOLDER [PORT]     serves until interrupted (PORT 0, the default: any free one)
"""

import functools
import http.server
import sys
import threading


class _Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".svg": "image/svg+xml",
                      ".ttf": "font/ttf", ".html": "text/html; charset=utf-8"}

    def log_message(self, *args):
        pass


class StaticServer:
    """The folder on 127.0.0.1, served from a thread of its own."""

    def __init__(self, folder, port=0):
        handler = functools.partial(_Handler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    @property
    def address(self):
        return "http://127.0.0.1:%d/" % self.httpd.server_address[1]

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def main(arguments):
    if not 1 <= len(arguments) <= 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    server = StaticServer(arguments[0], int(arguments[1]) if len(arguments) == 2 else 0)
    print("Sinuflex is served at %sindex.html (Ctrl+C ends it)" % server.address, flush=True)
    try:
        server.thread.join()
    except KeyboardInterrupt:
        server.close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
