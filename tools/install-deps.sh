#!/usr/bin/env bash
# Installs the Debian packages that what is asked for needs, and nothing more, so playing the game
# does not pull in the test and fuzzing tools:
#   tools/install-deps.sh [NEED...]
#     run      building and running the game (the default)
#     test     run, plus the test and benchmark tools: GoogleTest, the benchmark library, Xvfb
#     fuzz     run, plus Clang with its sanitizer runtimes and LLVM's symbolizer
#     format   clang-format, for formatting and its check
#     web      run, plus Emscripten, what unpacking Debian's source packages takes and brotli for
#              the site's compressed copies
#     browser  web, plus Chromium for the browser test and benchmark
# Idempotent: silent and quick when everything is already present; uses sudo only when not run
# as root. Exits non-zero when a package cannot be installed.
set -euo pipefail

run=(
  build-essential cmake pkg-config
  libsdl2-dev libbullet-dev libpugixml-dev nlohmann-json3-dev libstb-dev libfmt-dev fonts-dejavu-core
  libgl-dev libegl-dev libgl1-mesa-dri
)
test=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth x11-utils)
fuzz=(clang libclang-rt-dev llvm)
format=(clang-format git)
web=(emscripten dpkg-dev xz-utils python3 brotli)
browser=(chromium)

packages=()
[ $# -gt 0 ] || set -- run
for need in "$@"; do
  case "$need" in
    run) packages+=("${run[@]}") ;;
    test) packages+=("${run[@]}" "${test[@]}") ;;
    fuzz) packages+=("${run[@]}" "${fuzz[@]}") ;;
    format) packages+=("${format[@]}") ;;
    web) packages+=("${run[@]}" "${web[@]}") ;;
    browser) packages+=("${run[@]}" "${web[@]}" "${browser[@]}") ;;
    *)
      echo "install-deps: unknown need '$need' (run, test, fuzz, format, web, browser)" >&2
      exit 2
      ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)

echo "install-deps: installing ${missing[*]}" >&2
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
