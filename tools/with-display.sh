#!/usr/bin/env bash
# Runs a command with an X display: the caller's own when there is one, otherwise a private Xvfb
# that lives exactly as long as the command. Windowed tests need a real GL context either way.
set -euo pipefail
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then exec "$@"; fi
if ! command -v xvfb-run >/dev/null; then exec "$@"; fi
exec xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp" "$@"
