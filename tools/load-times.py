#!/usr/bin/env python3
"""Whole-process load time of every scene of the build list, as a player waits for it.

Each scene is started RUNS times as its own process (headless, no game time: `--seconds 0`),
timed from the spawn to the exit, and the median and the fastest run are printed in
milliseconds. With --window the same is done for a windowed first frame (`--frames 1`), which
needs a display (run it under tools/with-display.sh).

  python3 tools/load-times.py [--bin build/pitchside] [--runs 7] [--window] [--json FILE]

Every run gets a fresh data folder and the user's cache folder as it is, so the figures are a
player's second start; --cold gives each run an empty cache folder too (a first start).
"""

import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time


def build_list(assets):
    with open(os.path.join(assets, "scenes", "build.json"), encoding="utf-8") as f:
        text = re.sub(r"^\s*//.*$", "", f.read(), flags=re.M)
    return json.loads(text)["scenes"]


def time_run(cmd, env):
    start = time.perf_counter()
    done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    elapsed = (time.perf_counter() - start) * 1e3
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(cmd)} exited with {done.returncode}")
    return elapsed


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(here)
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--bin", default=os.path.join(root, "build", "pitchside"))
    ap.add_argument("--assets", default=os.path.join(root, "assets"))
    ap.add_argument("--runs", type=int, default=7)
    ap.add_argument("--window", action="store_true", help="time a windowed first frame instead")
    ap.add_argument("--cold", action="store_true", help="an empty cache folder for every run")
    ap.add_argument("--json", help="also write the figures to this file")
    args = ap.parse_args()

    figures = {}
    with tempfile.TemporaryDirectory() as scratch:
        for scene in build_list(args.assets):
            times = []
            for i in range(args.runs):
                data = os.path.join(scratch, f"data-{scene}-{i}")
                env = dict(os.environ)
                if args.cold:
                    env["XDG_CACHE_HOME"] = os.path.join(scratch, f"cache-{scene}-{i}")
                report = os.path.join(scratch, f"report-{scene}-{i}.json")
                cmd = [args.bin, "--scene", scene, "--data-dir", data, "--assets", args.assets, "--report", report]
                if args.window:
                    cmd += ["--frames", "1", "--size", "1280x720"]
                else:
                    cmd += ["--headless", "--seconds", "0"]
                times.append(time_run(cmd, env))
            figures[scene] = {"median_ms": statistics.median(times), "min_ms": min(times)}
            print(f"{scene:22s} {figures[scene]['median_ms']:8.1f} ms   (fastest {min(times):.1f})", flush=True)
    worst = max(f["median_ms"] for f in figures.values())
    print(f"{'slowest':22s} {worst:8.1f} ms")
    if args.json:
        with open(args.json, "w", encoding="utf-8") as f:
            json.dump(figures, f, indent=2)
    return 0


if __name__ == "__main__":
    sys.exit(main())
