#!/usr/bin/env python3
"""Serves the web build's site on a local port: `make serve-web` (PORT=8080 by default).

    tools/web/serve.py [SITE_DIR] [PORT] [--bind ADDRESS]

SITE_DIR is the folder `make web` fills with what a player downloads (build-web/site by default)
and nothing else is served: no listing, no hidden files, no link that leads out of the folder.
A file with a pre-compressed copy beside it (NAME.br, NAME.gz) goes out as that copy, with its
Content-Encoding, to a browser that accepts the encoding. Every answer may be kept but is checked
again before use (an ETag), so a rebuild shows on the next reload and an unchanged file costs a
304. A request that is not a plain path (a NUL byte, a bad escape, a backslash) is answered 400.
Binds to localhost unless told otherwise: the page is for this machine's browser, or a phone on a
network you choose.
"""
import argparse
import email.utils
import http.server
import os
import socket
import sys
import threading
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".png": "image/png",
    ".ico": "image/x-icon",
    ".svg": "image/svg+xml",
    ".txt": "text/plain; charset=utf-8",
}
# Best first: what the browser accepts decides among these.
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]


class BadRequest(Exception):
    pass


def site_path(root, url_path):
    """The file a request path names inside root, or None when there is none to serve.

    Raises BadRequest for a path no browser sends for a file: a NUL, a backslash, a bad escape."""
    if not url_path.startswith("/"):
        raise BadRequest("not an absolute path")
    try:
        path = urllib.parse.unquote(url_path, errors="strict")
    except UnicodeDecodeError:
        raise BadRequest("bad escape") from None
    if "\0" in path or "\\" in path or any(ord(c) < 32 for c in path):
        raise BadRequest("control character or backslash")
    parts = [p for p in path.split("/") if p]
    if any(p == ".." for p in parts):
        raise BadRequest("dot-dot segment")
    # Hidden files and folders are not the site's.
    if any(p.startswith(".") for p in parts):
        return None
    if not parts or path.endswith("/"):
        parts.append("index.html")
    full = os.path.realpath(os.path.join(root, *parts))
    # A link inside the folder may lead anywhere; only what lands inside the folder is served.
    if os.path.commonpath([full, root]) != root or not os.path.isfile(full):
        return None
    return full


def accepted(header):
    """Encodings the Accept-Encoding header allows (q above 0), lower case."""
    out = set()
    for item in (header or "").split(","):
        name, _, params = item.strip().partition(";")
        q = 1.0
        for p in params.split(";"):
            key, _, value = p.strip().partition("=")
            if key == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0
        if name and q > 0:
            out.add(name.strip().lower())
    return out


class Handler(http.server.BaseHTTPRequestHandler):
    root = None  # set by make_server
    server_version = "pitchside-serve"
    sys_version = ""
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        self.answer(body=True)

    def do_HEAD(self):
        self.answer(body=False)

    def answer(self, body):
        try:
            full = site_path(self.root, urllib.parse.urlsplit(self.path).path)
        except (BadRequest, ValueError):
            self.fail(400)
            return
        if full is None:
            self.fail(404)
            return
        kind = TYPES.get(os.path.splitext(full)[1], "application/octet-stream")
        encoding, served = None, full
        wanted = accepted(self.headers.get("Accept-Encoding"))
        for name, suffix in ENCODINGS:
            candidate = full + suffix
            if name in wanted and os.path.isfile(candidate) and os.path.realpath(candidate) == candidate:
                encoding, served = name, candidate
                break
        stat = os.stat(served)
        tag = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}{"-" + encoding if encoding else ""}"'
        has_copies = any(os.path.isfile(full + suffix) for _, suffix in ENCODINGS)
        if self.headers.get("If-None-Match") == tag:
            self.send_response(304)
            self.common_headers(tag, has_copies)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        self.send_response(200)
        self.send_header("Content-Type", kind)
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.common_headers(tag, has_copies)
        self.end_headers()
        if body:
            with open(served, "rb") as f:
                while chunk := f.read(1 << 16):
                    self.wfile.write(chunk)

    def common_headers(self, tag, has_copies):
        self.send_header("ETag", tag)
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        if has_copies:
            self.send_header("Vary", "Accept-Encoding")

    def fail(self, code):
        text = f"{code} {http.HTTPStatus(code).phrase}\n".encode()
        self.send_response(code)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(text)))
        self.send_header("X-Content-Type-Options", "nosniff")
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(text)

    def send_error(self, code, message=None, explain=None):
        # What the base class finds wrong in a request line or its headers.
        self.close_connection = True
        self.fail(code)

    def log_message(self, fmt, *args):
        if os.environ.get("PITCHSIDE_SERVE_QUIET") != "1":
            super().log_message(fmt, *args)


class Server(http.server.ThreadingHTTPServer):
    allow_reuse_address = True
    daemon_threads = True

    def __init__(self, address, handler):
        self.connections = set()
        self.lock = threading.Lock()
        super().__init__(address, handler)

    def process_request(self, request, client_address):
        with self.lock:
            self.connections.add(request)
        super().process_request(request, client_address)

    def shutdown_request(self, request):
        with self.lock:
            self.connections.discard(request)
        super().shutdown_request(request)

    def close(self):
        """Stops serving and drops the connections a browser keeps open, as a lost network would."""
        self.shutdown()
        self.server_close()
        with self.lock:
            for c in list(self.connections):
                try:
                    c.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass


def make_server(directory, port, bind="127.0.0.1"):
    root = os.path.realpath(directory)
    handler = type("SiteHandler", (Handler,), {"root": root})
    return Server((bind, port), handler)


def main():
    parser = argparse.ArgumentParser(description="Serve the web build's site.")
    parser.add_argument("directory", nargs="?", default="build-web/site")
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
