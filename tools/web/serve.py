#!/usr/bin/env python3
"""Serves the built page with the types and cache headers a browser needs to install and update it.

The page's own files keep their names from one build to the next, so the browser asks again each time
(no-cache: a quick 304 when nothing changed) and the service worker decides what is kept offline; the icons,
which change with the art, may be kept for a day; the wasm and the asset packages, named after their
contents, for a year. A file with a brotli or gzip copy beside it (FILE.br, FILE.gz, made by scripts/web) is
sent as that copy to a browser that takes it. Prints "serving on URL" once listening.

usage: serve.py DIRECTORY [--host ADDRESS] [--port N]   (port 0: any free port)
"""
import argparse
import functools
import http.server
import os
import re
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".pack": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".json": "application/json",
}
DAY = 24 * 60 * 60
YEAR = 365 * DAY
# Named after their contents: such a file never changes.
HASHED = re.compile(r"\.[0-9a-f]{16}\.[a-z]+$")
# The encodings made at build time, the one preferred first, by the suffix of their copies.
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]


def accepted(header):
    """The encodings an Accept-Encoding header takes (those not refused with q=0)."""
    taken = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = params.strip()
        if q.startswith("q="):
            try:
                if float(q[2:]) <= 0:
                    continue
            except ValueError:
                continue
        taken.add(name.strip().lower())
    return taken


def fresh_copy(path, copy):
    """Whether a compressed copy is there and no older than its file: a file written since (a new build
    copied over this one) is sent as it is, never as its last build's copy."""
    try:
        return os.path.getmtime(copy) >= os.path.getmtime(path)
    except OSError:
        return False


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def send_head(self):
        path = self.translate_path(self.path)
        if self.path.split("?", 1)[0].endswith("/") and os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if os.path.isfile(path):
            taken = accepted(self.headers.get("Accept-Encoding"))
            for encoding, suffix in ENCODINGS:
                if encoding in taken and fresh_copy(path, path + suffix):
                    return self.send_encoded(path, path + suffix, encoding)
        return super().send_head()

    def send_encoded(self, path, copy, encoding):
        try:
            f = open(copy, "rb")
        except OSError:
            return super().send_head()
        stat = os.fstat(f.fileno())
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", self.date_time_string(stat.st_mtime))
        self.end_headers()
        return f

    def send_response(self, code, message=None):
        self.status = code
        super().send_response(code, message)

    def end_headers(self):
        path = self.path.split("?", 1)[0]
        # Only the file itself is kept for good: a 404 for a name of a build still being copied is not.
        if HASHED.search(path) and getattr(self, "status", None) == 200:
            self.send_header("Cache-Control", f"public, max-age={YEAR}, immutable")
        elif path.endswith(".png"):
            self.send_header("Cache-Control", f"public, max-age={DAY}")
        else:
            self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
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
