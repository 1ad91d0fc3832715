# shellcheck shell=bash
# The virtual display and the Wine prefix that Quillo runs in, shared by the start command and
# the journeys. Sourced, not run: it only defines functions.

# start_virtual_display [WIDTHxHEIGHT]: starts Xvfb (1280x800 unless given) on a display number
# that no other X server uses, exports DISPLAY and sets virtual_display_pid. Fails when Xvfb
# has not come up within 10 s.
start_virtual_display() {
  local number_file number=""
  number_file=$(mktemp) || return 1
  # Xvfb chooses the free number itself and writes it once it accepts connections, so no
  # other server can take the number between our choice and its start.
  Xvfb -displayfd 3 -screen 0 "${1:-1280x800}x24" -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  virtual_display_pid=$!
  for _ in $(seq 100); do
    number=$(head -n1 "$number_file")
    if [ -n "$number" ] || ! kill -0 "$virtual_display_pid" 2>/dev/null; then break; fi
    sleep 0.1
  done
  rm -f "$number_file"
  if [ -z "$number" ]; then
    stop_virtual_display
    return 1
  fi
  export DISPLAY=":$number"
}

stop_virtual_display() {
  [ -n "${virtual_display_pid:-}" ] || return 0
  kill "$virtual_display_pid" 2>/dev/null
  wait "$virtual_display_pid" 2>/dev/null
  virtual_display_pid=""
}

# prepare_wine_prefix LOG: creates $WINEPREFIX, or brings it up to date, and returns once it is
# complete, so that Quillo never starts while Wine is still building the prefix (its first
# start would open no help file). As on Windows, text files then open in Notepad: a fresh
# Wine 8 prefix lacks the ".txt" link to the "txtfile" class that it does define.
# Takes about 10 s for a new prefix, under a second for an existing one.
prepare_wine_prefix() {
  wineboot -i >"$1" 2>&1 &&
    wine reg add 'HKCR\.txt' /ve /d txtfile /f >>"$1" 2>&1
}
