#!/usr/bin/env python3
"""Puts together what a player downloads, and only that, in BUILD_DIR/site/ (`make web` runs it):

  index.html             the page (web/index.html), told the build's version and file sizes
  pitchside.js, .wasm, .data   the program and its content, as Emscripten made them
  sw.js                  the service worker (web/sw.js), told the version and the files to keep
  manifest.webmanifest   the web app manifest (web/manifest.webmanifest)
  icon-*.png             the icons drawn by the build (pitchside_icons)

and beside every file worth it a brotli (.br, Debian's brotli at its best setting) and a gzip
(.gz) copy for a server to send to a browser that takes them. Anything else in site/ is removed;
a file whose content did not change keeps its date, and so do its compressed copies, which are
made again only when they no longer unpack to the file.

    tools/web/site.py BUILD_DIR [SOURCE_DIR]
"""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

PROGRAM = ["pitchside.js", "pitchside.wasm", "pitchside.data"]
ICONS = ["icon-180.png", "icon-192.png", "icon-512.png"]
# Compressed copies for these; pictures are compressed already.
COMPRESS = (".html", ".js", ".wasm", ".data", ".webmanifest", ".json")
MIN_COMPRESS = 1024


def read(path):
    with open(path, "rb") as f:
        return f.read()


def put(path, data):
    """Writes only when the content differs, so that an unchanged file keeps its date."""
    if os.path.isfile(path) and read(path) == data:
        return False
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)
    return True


def fill(template, marker, value, name):
    if template.count(marker) != 1:
        sys.exit(f"site: {name} must hold {marker.decode()} once")
    return template.replace(marker, value)


def unpacked(copy, brotli):
    try:
        if copy.endswith(".gz"):
            return gzip.decompress(read(copy))
        return subprocess.run([brotli, "-d", "-c", copy], check=True, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL).stdout
    except (OSError, EOFError, gzip.BadGzipFile, subprocess.CalledProcessError):
        return None


def compressed_copies(path, data, brotli):
    """PATH.gz and PATH.br, kept while they unpack to the file and made again when they do not;
    none where they would save little."""
    made = []
    for suffix in (".gz", ".br"):
        copy = path + suffix
        if os.path.isfile(copy) and unpacked(copy, brotli) == data:
            made.append(copy)
            continue
        if suffix == ".gz":
            packed = gzip.compress(data, 9, mtime=0)
        else:
            packed = subprocess.run([brotli, "-q", "11", "-c", path], check=True, stdout=subprocess.PIPE).stdout
        if len(packed) >= len(data) * 0.95:
            if os.path.exists(copy):
                os.remove(copy)
            continue
        put(copy, packed)
        made.append(copy)
    return made


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = sys.argv[1]
    source = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    web = os.path.join(source, "web")
    site = os.path.join(build, "site")
    brotli = shutil.which("brotli")
    if not brotli:
        sys.exit("site: Debian's brotli is missing (tools/install-deps.sh web installs it)")
    os.makedirs(site, exist_ok=True)

    files = {name: read(os.path.join(build, name)) for name in PROGRAM}
    files.update({name: read(os.path.join(build, "icons", name)) for name in ICONS})
    files["manifest.webmanifest"] = read(os.path.join(web, "manifest.webmanifest"))
    page = read(os.path.join(web, "index.html"))
    worker = read(os.path.join(web, "sw.js"))

    # One version for the whole set: a change anywhere is a new build to the service worker.
    digest = hashlib.sha256()
    for name in sorted(files):
        digest.update(name.encode() + b"\0" + files[name])
    digest.update(page + b"\0" + worker)
    version = digest.hexdigest()[:16]

    about = {"version": version, "sizes": {name: len(files[name]) for name in PROGRAM}}
    files["index.html"] = fill(page, b"{/*site*/}", json.dumps(about, sort_keys=True).encode(), "web/index.html")
    keep = ["./"] + sorted(name for name in files if name != "index.html")
    worker = fill(worker, b'"/*version*/"', json.dumps(version).encode(), "web/sw.js")
    files["sw.js"] = fill(worker, b"[/*files*/]", json.dumps(keep).encode(), "web/sw.js")

    wanted = set()
    for name, data in files.items():
        path = os.path.join(site, name)
        put(path, data)
        wanted.add(path)
        if name.endswith(COMPRESS) and len(data) >= MIN_COMPRESS:
            wanted.update(compressed_copies(path, data, brotli))
    for entry in os.listdir(site):
        path = os.path.join(site, entry)
        if path not in wanted:
            if os.path.isdir(path) and not os.path.islink(path):
                shutil.rmtree(path)
            else:
                os.remove(path)
    print(f"site: {site} (version {version})")


if __name__ == "__main__":
    main()
