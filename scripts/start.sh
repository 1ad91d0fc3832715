#!/usr/bin/env bash
# Sets up, builds and starts Quillo under Wine. Uses the current display, or a virtual one
# when there is none. Quillo's data stays in ~/.local/share/quillo between runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/wine-session.sh"
"$root/scripts/setup.sh" run
"$root/scripts/build-windows.sh"

export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
export WINEPREFIX=${WINEPREFIX:-$HOME/.local/share/quillo/wineprefix}
export WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
mkdir -p "$(dirname "$WINEPREFIX")"

if [ -z "${DISPLAY:-}" ]; then
  start_virtual_display || { echo "Could not start a virtual display (Xvfb)."; exit 1; }
  trap stop_virtual_display EXIT
  echo "No display found: Quillo runs on the virtual display $DISPLAY (Xvfb)."
  echo "Take a look with: DISPLAY=$DISPLAY import -window root quillo.png"
fi
echo "Preparing the Wine prefix $WINEPREFIX (about 10 s the first time)."
log="$(dirname "$WINEPREFIX")/wineboot.log"
prepare_wine_prefix "$log" || { echo "Preparing the Wine prefix failed; see $log."; exit 1; }
echo "Starting Quillo."
wine "$root/build/windows/Quillo.exe"
wineserver -w
