#!/usr/bin/env bash
# Builds, once, the libraries the web build links that Debian's Emscripten has no port of: SDL2
# (its Emscripten backend is part of its own source), Bullet and pugixml, from Debian's source
# packages, plus the header-only libraries the desktop build takes from Debian as well. The
# result is a sysroot (include/, lib/) in a cache folder this script owns, keyed by the
# Emscripten version, the source package versions and this script itself, so any of them
# changing builds a fresh one beside the old. Prints the sysroot's path on its last line.
#
#   tools/web/build-deps.sh            # JOBS=6 by default
#   PITCHSIDE_WEB_CACHE=DIR tools/web/build-deps.sh
#
# The source packages come through apt with a private deb-src list made from the machine's own
# Debian entries, so the system's apt configuration is left as it was and no root is needed
# for this part.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
jobs="${JOBS:-6}"
cache="${PITCHSIDE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pitchside/web}"
say() { echo "web-deps: $*" >&2; }

bash "$here/../install-deps.sh" web

# Two builds at once (two checkouts of the game on one machine) share the cache: the second waits
# for the first rather than reading apt files it is halfway through writing.
mkdir -p "$cache"
exec 9>"$cache/.lock"
flock 9

# Debian's node does not look in /usr/share/nodejs, where Emscripten's acorn lives.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# ---- A private apt for source packages --------------------------------------------------------
apt_dir="$cache/apt"
mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/archives/partial"
# The machine's entries for Debian's own archive (signed with its key, or at a debian.org
# address), as deb-src: deb822 stanzas and one-line entries alike. Other archives are left out.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  awk 'BEGIN { RS = ""; ORS = "\n\n" } /debian-archive-keyring|debian\.org/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f"
done >"$apt_dir/parts/debian-src.sources"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] || continue
  sed -n -e '/debian/s/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f"
done >"$apt_dir/sources.list"
apt_opts=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir"
  -o "Dir::Cache::archives=$apt_dir/archives"
  -o "APT::Sandbox::User=$(id -un)"
  -o "Debug::NoLocking=1"
)

packages=(libsdl2 bullet pugixml)
version_of() { apt-cache "${apt_opts[@]}" showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -1; }
# Source lists are refreshed when they are missing or a day old, so a cached build costs nothing.
if [ -z "$(find "$apt_dir/lists" -maxdepth 1 -name '*Sources*' -mtime -1 -print -quit)" ]; then
  apt-get "${apt_opts[@]}" -qq update >/dev/null 2>"$apt_dir/update.log" || {
    cat "$apt_dir/update.log" >&2
    exit 1
  }
fi
versions=""
for p in "${packages[@]}"; do
  v="$(version_of "$p")"
  [ -n "$v" ] || {
    say "no source package $p in the machine's Debian archive"
    exit 1
  }
  versions+="$p=$v "
done

emver="$(emcc --version 2>/dev/null | head -1)"
key="$(printf '%s\n%s\n' "$emver" "$versions" | cat - "$0" | sha256sum | cut -c1-16)"
sysroot="$cache/sysroot-$key"
if [ -f "$sysroot/.complete" ]; then
  touch "$sysroot/.complete"
  echo "$sysroot"
  exit 0
fi

say "building $versions for wasm into $sysroot"
start=$SECONDS
work="$cache/work-$key"
rm -rf "$work" "$sysroot"
mkdir -p "$work/src" "$sysroot/include" "$sysroot/lib"
t0=$SECONDS
(cd "$work/src" && apt-get "${apt_opts[@]}" -qq source --only-source "${packages[@]}" >"$work/source.log" 2>&1) || {
  cat "$work/source.log" >&2
  exit 1
}
say "sources: $((SECONDS - t0)) s"
srcdir() { find "$work/src" -mindepth 1 -maxdepth 1 -type d -name "$1-*" | head -1; }

# Everything in one configuration: optimised, no threads (the page runs on the main thread).
cmake_wasm() {
  local name="$1" src="$2" t0=$SECONDS
  shift 2
  emcmake cmake -S "$src" -B "$work/build-$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$sysroot" -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 &&
    cmake --build "$work/build-$name" -j "$jobs" >>"$work/$name.log" 2>&1 &&
    cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 || {
    tail -40 "$work/$name.log" >&2
    say "building $name failed; the whole log is $work/$name.log"
    exit 1
  }
  say "$name: $((SECONDS - t0)) s"
}

# SDL2 carries a fixed configuration for Emscripten (include/SDL_config_emscripten.h, which its
# SDL_config.h picks), so its sources compile as they are: the common code, then the Emscripten
# drivers and the generic or dummy ones it names. Drivers it does not name compile to nothing.
# That spares the hundreds of configure checks of its own build, minutes under Emscripten.
build_sdl2() {
  local src="$1" out="$work/build-sdl2" t0=$SECONDS
  mkdir -p "$out" "$sysroot/include/SDL2"
  (
    cd "$src/src"
    ls -- *.c
    for d in atomic audio cpuinfo dynapi events file haptic joystick libm locale misc power render sensor stdlib \
      thread timer video render/opengles2 render/software video/yuv2rgb video/emscripten video/dummy \
      audio/emscripten audio/dummy audio/disk joystick/emscripten joystick/virtual haptic/dummy sensor/dummy \
      power/emscripten filesystem/emscripten timer/unix thread/generic loadso/dlopen locale/emscripten \
      misc/emscripten; do
      ls "$d"/*.c
    done
  ) >"$out/sources"
  # shellcheck disable=SC2016
  (cd "$src/src" && xargs -P "$jobs" -I{} sh -c 'emcc -O2 -DNDEBUG -I../include -I. -c "$1" -o "$2/$(echo "$1" | tr / _).o"' \
    _ {} "$out" <"$out/sources") >"$work/sdl2.log" 2>&1 &&
    emar rcs "$sysroot/lib/libSDL2.a" "$out"/*.o >>"$work/sdl2.log" 2>&1 || {
    tail -40 "$work/sdl2.log" >&2
    say "building sdl2 failed; the whole log is $work/sdl2.log"
    exit 1
  }
  cp "$src"/include/*.h "$sysroot/include/SDL2/"
  say "sdl2: $((SECONDS - t0)) s"
}

build_sdl2 "$(srcdir libsdl2)"
# Single precision, as Debian's libbullet-dev links for the desktop build.
cmake_wasm bullet "$(srcdir bullet)" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
  -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
cmake_wasm pugixml "$(srcdir pugixml)" -DPUGIXML_BUILD_TESTS=OFF

# Header-only libraries: the same Debian headers the desktop build compiles against.
cp -r /usr/include/nlohmann /usr/include/fmt "$sysroot/include/"
cp -r /usr/include/stb "$sysroot/include/stb"

printf '%s\n' "$versions" >"$sysroot/.complete"
rm -rf "$work"
# Sysroots no build has used for a month go.
for old in "$cache"/sysroot-*; do
  if [ "$old" != "$sysroot" ] && [ -z "$(find "$old/.complete" -mtime -30 2>/dev/null)" ]; then rm -rf "$old"; fi
done
say "built in $((SECONDS - start)) s"
echo "$sysroot"
