#!/usr/bin/env python3
"""Serves the demo game's web page on 127.0.0.1 and prints the page's event
lines ("screen playing", "move 2-5", ...) on standard output, one per line, as
quibblo-sim prints them. The first line is "serving http://127.0.0.1:PORT/".

usage: serve.py PAGE-FOLDER [--port N]   (port 0, the default, picks a free one)
"""

import argparse
import functools
import http.server
import string
import sys
import threading

MAX_EVENT_BYTES = 64 * 1024
PRINTABLE = set(string.printable) - set("\t\r\x0b\x0c")
OUTPUT_LOCK = threading.Lock()


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
    }

    def do_POST(self):
        if self.path != "/events":
            self.send_error(404)
            return
        try:
            length = int(self.headers.get("Content-Length", ""))
        except ValueError:
            self.send_error(411)
            return
        if length < 0 or length > MAX_EVENT_BYTES:
            self.send_error(413)
            return
        body = self.rfile.read(length).decode("utf-8", errors="replace")
        for line in body.split("\n"):
            # Only printable text reaches the output, so a page cannot forge
            # terminal controls or split one event into several.
            clean = "".join(c for c in line if c in PRINTABLE)
            if clean:
                with OUTPUT_LOCK:
                    print(clean, flush=True)
        self.send_response(204)
        self.end_headers()

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):
        """Requests are not logged: standard output carries the events only."""


def main():
    parser = argparse.ArgumentParser(description="Serves the demo game's web page on 127.0.0.1.")
    parser.add_argument("folder", help="the folder holding index.html, page.js and quibblo-web.*")
    parser.add_argument("--port", type=int, default=0, help="the port (0 picks a free one)")
    options = parser.parse_args()
    handler = functools.partial(PageHandler, directory=options.folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", options.port), handler)
    print(f"serving http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
