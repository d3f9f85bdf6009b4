#!/usr/bin/env python3
"""The web build's costs on a phone:

  - what it downloads: each file raw, as gzip -9 and as brotli -q 11 would send it;
  - a first visit on a slow line (the browser's network emulation: 1.6 Mbit/s down, 150 ms each
    way): the bytes that crossed the wire and the seconds until the game drew its first frame;
  - the match's frame rate in headless Chromium on this machine's software GL, from the page's
    own counter, with the autopilot playing the user's side on the browser test's phone screen,
    at one and at three device pixels per CSS pixel.

    bench/web_bench.py [BUILD_DIR] [SECONDS]      (make bench-web builds first)
    bench/web_bench.py --site DIR                 a site folder as it is (an older build's, say)
"""
import gzip
import os
import shutil
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "web"))
import cdp  # noqa: E402
import gamepage  # noqa: E402

FILES = ["index.html", "pitchside.js", "pitchside.wasm", "pitchside.data"]
# A weak mobile line: 1.6 Mbit/s down, 0.75 up, 150 ms of latency.
LINE = {"offline": False, "latency": 150, "downloadThroughput": 1.6e6 / 8, "uploadThroughput": 0.75e6 / 8}


def packed_sizes(path):
    with open(path, "rb") as f:
        data = f.read()
    gz = len(gzip.compress(data, 9, mtime=0))
    brotli = shutil.which("brotli")
    br = len(subprocess.run([brotli, "-q", "11", "-c", path], check=True, stdout=subprocess.PIPE).stdout) if brotli else 0
    return len(data), gz, br


def sizes(site):
    print(f"{'file':<16}{'bytes':>12}{'gzip -9':>12}{'brotli':>12}")
    totals = [0, 0, 0]
    for name in FILES:
        row = packed_sizes(os.path.join(site, name))
        totals = [t + r for t, r in zip(totals, row)]
        print(f"{name:<16}{row[0]:>12}{row[1]:>12}{row[2]:>12}")
    print(f"{'download':<16}{totals[0]:>12}{totals[1]:>12}{totals[2]:>12}   "
          f"(MB: {totals[0] / 1e6:.2f} raw, {totals[1] / 1e6:.2f} gzip, {totals[2] / 1e6:.2f} brotli)")


def first_visit(site):
    """A fresh browser on the slow line: bytes on the wire and seconds to the first drawn frame."""
    lock = threading.Lock()
    wire = {}
    encodings = {}

    def on_event(msg):
        method, p = msg.get("method"), msg.get("params", {})
        with lock:
            if method == "Network.responseReceived":
                r = p.get("response", {})
                name = r.get("url", "").rsplit("/", 1)[-1].split("?")[0] or "index.html"
                encodings[p["requestId"]] = (name, r.get("headers", {}).get("Content-Encoding")
                                             or r.get("headers", {}).get("content-encoding") or "none")
            elif method == "Network.loadingFinished":
                wire[p["requestId"]] = p.get("encodedDataLength", 0)

    with gamepage.served(site) as url, cdp.Browser() as browser:
        browser.on_event = on_event
        page = browser.new_page()
        page.call("Emulation.setDeviceMetricsOverride", **gamepage.PHONE)
        page.call("Network.enable")
        page.call("Network.emulateNetworkConditions", **LINE)
        t0 = time.monotonic()
        page.call("Page.navigate", url=url)
        page.wait_for("window.pitchsideStats && window.pitchsideStats.total >= 1", 600, "the first frame", poll=0.05)
        seconds = time.monotonic() - t0
        with lock:
            rows = [(encodings.get(rid, ("?", "?")), n) for rid, n in wire.items()]
    total = sum(n for _, n in rows)
    detail = ", ".join(f"{name} {n / 1e6:.2f} MB ({enc})" for (name, enc), n in sorted(rows, key=lambda r: -r[1])[:4])
    print(f"first visit at 1.6 Mbit/s: {total / 1e6:.2f} MB on the wire, first frame after {seconds:.1f} s   [{detail}]")


def match_frame_rate(site, seconds, ratio):
    with gamepage.served(site) as url, cdp.Browser() as browser:
        game = gamepage.GamePage(browser, url)
        game.page.call("Emulation.setDeviceMetricsOverride", **{**gamepage.PHONE, "deviceScaleFactor": ratio})
        game.open("?scene=matchstart&autopilot&seed=3")
        # Past the scene's first frames (loading, the first uploads to the GPU).
        time.sleep(3)
        start = game.stats()
        t0 = time.monotonic()
        time.sleep(seconds)
        end = game.stats()
        wall = time.monotonic() - t0
        frames = end["total"] - start["total"]
        state = game.query("probe InGame:CoreGame.state")
        render = game.query("render")
        # A build from before the 3D scene's scale followed the frames has no such read-out.
        scale = f"{render['scale']:.2f}" if isinstance(render, dict) and "scale" in render else "all"
        print(f"match in the browser at {ratio} device pixels per CSS pixel: {frames / wall:.1f} frames per second "
              f"over {wall:.0f} s ({frames} frames; last second {end['fps']:.1f} fps, game frame "
              f"{end['frameMs']:.2f} ms; 3D scene at {scale} of the canvas; match state {state})")
        return frames / wall


def main():
    args = sys.argv[1:]
    if args[:1] == ["--site"]:
        site = args[1]
        sizes(site)
        first_visit(site)
        return
    build = args[0] if args else "build-web"
    seconds = float(args[1]) if len(args) > 1 else 10
    site = os.path.join(build, "site")
    sizes(site)
    first_visit(site)
    # The same phone screen at one and at three device pixels per CSS pixel, one after the other.
    rates = {ratio: match_frame_rate(site, seconds, ratio) for ratio in (1, 3)}
    print(f"match frames per second, DPR 1 : DPR 3 = {rates[1]:.1f} : {rates[3]:.1f} "
          f"({rates[3] / rates[1]:.0%} of the DPR 1 rate at DPR 3)")


if __name__ == "__main__":
    main()
