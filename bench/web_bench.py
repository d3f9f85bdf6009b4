#!/usr/bin/env python3
"""The web build's costs: what a phone downloads (each file as served and gzip-compressed), and
the match's frame rate in headless Chromium on this machine's software GL, from the page's own
counter, with the autopilot playing the user's side on a 19.5:9 phone screen (1560 x 720).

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


def match_frame_rate(build, seconds):
    with gamepage.served(build) as url, cdp.Browser() as browser:
        game = gamepage.GamePage(browser, url)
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
        print(f"match in the browser: {frames / wall:.1f} frames per second over {wall:.0f} s "
              f"({frames} frames; last second {end['fps']:.1f} fps, game frame {end['frameMs']:.2f} ms; "
              f"match state {state})")


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build-web"
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10
    sizes(build)
    match_frame_rate(build, seconds)


if __name__ == "__main__":
    main()
