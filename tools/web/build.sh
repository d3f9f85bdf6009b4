#!/usr/bin/env bash
# `make web`: the game as a web page in build-web/ (index.html, pitchside.js, pitchside.wasm and
# pitchside.data with the content), built with Debian's Emscripten against the libraries
# tools/web/build-deps.sh keeps cached.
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
cmake --build "$build" -j "$JOBS" --target pitchside
