#!/usr/bin/env python3
"""Serves the built page with the types and cache headers a browser needs to install and update it.

Every file of the build keeps its name from one build to the next, so the browser asks again each time
(no-cache: a quick 304 when nothing changed) and the service worker decides what is kept offline; only the
icons, which change with the art, may be kept for a day. Prints "serving on URL" once listening.

usage: serve.py DIRECTORY [--host ADDRESS] [--port N]   (port 0: any free port)
"""
import argparse
import functools
import http.server
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".json": "application/json",
}
DAY = 24 * 60 * 60


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        path = self.path.split("?", 1)[0]
        if path.endswith(".png"):
            self.send_header("Cache-Control", f"public, max-age={DAY}")
        else:
            self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


class PageServer(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser that leaves while a file is on its way (a reload, a closed tab) is no fault of the page.
        if isinstance(sys.exc_info()[1], ConnectionError):
            return
        super().handle_error(request, client_address)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("directory")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8640)
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    args = parser.parse_args()
    handler = functools.partial(PageHandler, directory=args.directory)
    with PageServer((args.host, args.port), handler) as server:
        server.verbose = not args.quiet
        host, port = server.server_address[:2]
        print(f"serving on http://{host}:{port}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
