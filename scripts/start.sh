#!/usr/bin/env bash
# Sets up, builds and starts Quillo under Wine. Uses the current display, or a virtual one
# when there is none. Quillo's data stays in ~/.local/share/quillo between runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" run
"$root/scripts/build-windows.sh"

export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
export WINEPREFIX=${WINEPREFIX:-$HOME/.local/share/quillo/wineprefix}
export WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
mkdir -p "$(dirname "$WINEPREFIX")"

if [ -z "${DISPLAY:-}" ]; then
  export DISPLAY=:77
  Xvfb "$DISPLAY" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null || true' EXIT
  echo "No display found: Quillo runs on the virtual display $DISPLAY (Xvfb)."
  echo "Take a look with: DISPLAY=$DISPLAY import -window root quillo.png"
fi
echo "Starting Quillo (WINEPREFIX=$WINEPREFIX)."
wine "$root/build/windows/Quillo.exe"
wineserver -w
