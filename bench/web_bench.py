#!/usr/bin/env python3
"""The web build's costs: what a phone downloads (each file as served and gzip-compressed), and
the match's frame rate in headless Chromium on this machine's software GL, from the page's own
counter, with the autopilot playing the user's side on the browser test's phone screen, at one and
at three device pixels per CSS pixel.

    bench/web_bench.py [BUILD_DIR] [SECONDS]      (make bench-web builds first)
"""
import gzip
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "web"))
import cdp  # noqa: E402
import gamepage  # noqa: E402

FILES = ["index.html", "pitchside.js", "pitchside.wasm", "pitchside.data"]


def sizes(build):
    print(f"{'file':<16}{'bytes':>12}{'gzip -9':>12}")
    raw_total = packed_total = 0
    for name in FILES:
        with open(os.path.join(build, name), "rb") as f:
            data = f.read()
        packed = len(gzip.compress(data, 9, mtime=0))
        raw_total += len(data)
        packed_total += packed
        print(f"{name:<16}{len(data):>12}{packed:>12}")
    print(f"{'download':<16}{raw_total:>12}{packed_total:>12}   ({packed_total / 2**20:.2f} MiB compressed)")


def match_frame_rate(build, seconds, ratio):
    with gamepage.served(build) as url, cdp.Browser() as browser:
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
        print(f"match in the browser at {ratio} device pixels per CSS pixel: {frames / wall:.1f} frames per second "
              f"over {wall:.0f} s ({frames} frames; last second {end['fps']:.1f} fps, game frame "
              f"{end['frameMs']:.2f} ms; 3D scene at {render['scale']:.2f} of the canvas; match state {state})")
        return frames / wall


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build-web"
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10
    sizes(build)
    # The same phone screen at one and at three device pixels per CSS pixel, one after the other.
    rates = {ratio: match_frame_rate(build, seconds, ratio) for ratio in (1, 3)}
    print(f"match frames per second, DPR 1 : DPR 3 = {rates[1]:.1f} : {rates[3]:.1f} "
          f"({rates[3] / rates[1]:.0%} of the DPR 1 rate at DPR 3)")


if __name__ == "__main__":
    main()
