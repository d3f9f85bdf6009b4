#!/usr/bin/env python3
"""Whole-process load time of every scene of the build list, as a player waits for it.

Each scene is started RUNS times as its own process (headless, no game time: `--seconds 0`),
timed from the spawn to the exit, and the median and the fastest run are printed in
milliseconds. With --window the same is done for a windowed first frame (`--frames 1`), which
needs a display (run it under tools/with-display.sh): timed from the spawn to the moment the
frame was on screen (the run report's `firstFrameShownAt`), and to the exit beside it.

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


def time_run(cmd, env, report=None):
    """Milliseconds from the spawn to the exit, and to the first shown frame when asked."""
    # perf_counter is the monotonic clock the program's steady clock also reads.
    start = time.perf_counter()
    done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    elapsed = (time.perf_counter() - start) * 1e3
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(cmd)} exited with {done.returncode}")
    shown = None
    if report:
        with open(report, encoding="utf-8") as f:
            at = json.load(f).get("firstFrameShownAt")
        if at is None:
            raise RuntimeError(f"{' '.join(cmd)} showed no frame")
        shown = (at - start) * 1e3
    return elapsed, shown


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
            times, shown = [], []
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
                elapsed, at = time_run(cmd, env, report if args.window else None)
                times.append(elapsed)
                if at is not None:
                    shown.append(at)
            # The figure a player waits for: the first frame on screen in a window, else the exit.
            main = shown if shown else times
            figures[scene] = {"median_ms": statistics.median(main), "min_ms": min(main)}
            line = f"{scene:22s} {figures[scene]['median_ms']:8.1f} ms   (fastest {min(main):.1f})"
            if shown:
                figures[scene]["exit_median_ms"] = statistics.median(times)
                line += f"   exit {statistics.median(times):.1f}"
            print(line, flush=True)
    worst = max(f["median_ms"] for f in figures.values())
    print(f"{'slowest':22s} {worst:8.1f} ms")
    if args.json:
        with open(args.json, "w", encoding="utf-8") as f:
            json.dump(figures, f, indent=2)
    return 0


if __name__ == "__main__":
    sys.exit(main())
