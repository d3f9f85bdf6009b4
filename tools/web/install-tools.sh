#!/usr/bin/env bash
# Installs the Debian packages the web build needs on top of the desktop ones: Emscripten, what
# `apt-get source` unpacks with and brotli for the site's compressed copies; with `browser`, also
# Chromium for the browser test.
# Idempotent: silent and quick when everything is there; uses sudo only when not run as root.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/../install-deps.sh"

packages=(emscripten dpkg-dev xz-utils python3 brotli)
[ "${1:-}" = browser ] && packages+=(chromium)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-tools: installing ${missing[*]}" >&2
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
