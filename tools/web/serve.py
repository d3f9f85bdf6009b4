#!/usr/bin/env python3
"""Serves the web build on a local port: `make serve-web` (PORT=8080 by default).

    tools/web/serve.py [DIR] [PORT] [--bind ADDRESS]

Only files inside DIR are served, with the MIME types a browser needs to stream and compile the
wasm module; nothing is cached, so a rebuild shows on the next reload. Binds to localhost unless
told otherwise: the page is for this machine's browser, or a phone on a network you choose.
"""
import argparse
import functools
import http.server
import os
import sys

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".data": "application/octet-stream",
    ".html": "text/html; charset=utf-8",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def list_directory(self, path):
        # Files by name only: the folder's contents are nobody's business.
        self.send_error(404)
        return None

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()

    def log_message(self, fmt, *args):
        if os.environ.get("PITCHSIDE_SERVE_QUIET") != "1":
            super().log_message(fmt, *args)


def make_server(directory, port, bind="127.0.0.1"):
    handler = functools.partial(Handler, directory=directory)
    http.server.ThreadingHTTPServer.allow_reuse_address = True
    return http.server.ThreadingHTTPServer((bind, port), handler)


def main():
    parser = argparse.ArgumentParser(description="Serve the web build.")
    parser.add_argument("directory", nargs="?", default="build-web")
    parser.add_argument("port", nargs="?", type=int, default=8080)
    parser.add_argument("--bind", default="127.0.0.1")
    a = parser.parse_args()
    if not os.path.isfile(os.path.join(a.directory, "index.html")):
        sys.exit(f"serve: {a.directory}/index.html is missing; run `make web` first")
    server = make_server(a.directory, a.port, a.bind)
    host, port = server.server_address[:2]
    print(f"serving {a.directory} at http://{'localhost' if host == '127.0.0.1' else host}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
