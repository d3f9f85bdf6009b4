#!/usr/bin/env bash
# `make web`: the game as a web site in build-web/site/ (the page, pitchside.js, pitchside.wasm,
# pitchside.data with the content, the service worker, the manifest and its icons, with their
# brotli and gzip copies), built with Debian's Emscripten against the libraries
# tools/web/build-deps.sh keeps cached; tools/web/site.py puts the site together.
#   tools/web/build.sh [BUILD_DIR]      JOBS=6 by default; CMAKE_FLAGS are passed to the configure
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build-web}"
export JOBS="${JOBS:-6}"
sysroot="$(bash tools/web/build-deps.sh | tail -1)"
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DPITCHSIDE_WEB_SYSROOT="$sysroot" ${CMAKE_FLAGS:-} >"$build.configure.log" 2>&1 || {
  cat "$build.configure.log" >&2
  exit 1
}
rm -f "$build.configure.log"
cmake --build "$build" -j "$JOBS" --target pitchside pitchside_app_icons
python3 tools/web/site.py "$build"
