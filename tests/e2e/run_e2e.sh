#!/usr/bin/env bash
# Journeys of the real Quillo.exe under Wine, in a Wine prefix and home folder of their own.
#
#   tests/e2e/run_e2e.sh BUILD_DIR
#
# BUILD_DIR holds Quillo.exe and, in tests/e2e/, the helper programs. Uses $DISPLAY when it is
# set, otherwise starts a virtual display of its own. Screenshots go to $QUILLO_SCREENSHOTS
# (default /work/build/screenshots). Ends with "N passed, M failed" and a non-zero status when
# a journey failed.
set -uo pipefail
source "$(dirname "$0")/../../scripts/wine-session.sh"

build=$(cd "${1:?usage: run_e2e.sh BUILD_DIR}" && pwd) || exit 2
quillo="$build/Quillo.exe"
helpers="$build/tests/e2e"
shots=${QUILLO_SCREENSHOTS:-/work/build/screenshots}
for program in "$quillo" "$helpers/regread.exe" "$helpers/win32_checks.exe" "$helpers/http_checks.exe"; do
  [ -f "$program" ] || { echo "missing $program: build the Windows targets first"; exit 2; }
done
mkdir -p "$shots"
started=$(date +%s)

# --- environment: fresh prefix and home, Chinese (code page 936) locale --------------------
scratch=$(mktemp -d /tmp/quillo-e2e.XXXXXX)
export WINEPREFIX="$scratch/prefix" HOME="$scratch/home"
export USER=${USER:-$(id -un)}
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$HOME"
logs="$scratch/logs"
mkdir -p "$logs"

cleanup() {
  [ -n "${web_pid:-}" ] && kill "$web_pid" 2>/dev/null  # Network: the loopback web server
  wineserver -k >/dev/null 2>&1
  wineserver -w >/dev/null 2>&1
  stop_virtual_display
  rm -rf "$scratch"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  start_virtual_display || { echo "could not start a virtual display (Xvfb)"; exit 2; }
fi

# --- helpers ---------------------------------------------------------------------------------
# wait_until SECONDS COMMAND...: polls COMMAND until it succeeds; fails after SECONDS.
wait_until() {
  local deadline=$(($(date +%s%N) + $1 * 1000000000))
  shift
  until "$@"; do
    [ "$(date +%s%N)" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}
problem() { echo "  $*"; }
win() { wine "$@" 2>/dev/null; }
registry_value() { win "$helpers/regread.exe" "$1" "$2"; }
# What the panel shows, read from outside: texts | rows | balloon | foreground (panel_probe.cpp).
panel() { win "$helpers/panel_probe.exe" "$1" | tr -d '\r'; }
clipboard() { win "$helpers/clipboard_tool.exe" get | tr -d '\r' | paste -sd' '; }
# Window ids whose title matches the regular expression.
windows_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null; }
has_window() { [ -n "$(windows_named "$1")" ]; }
no_window() { ! has_window "$1"; }
# Sets X, Y, WIDTH and HEIGHT of the first window matching the title.
window_geometry() {
  local id
  id=$(windows_named "$1" | head -n1)
  [ -n "$id" ] && eval "$(xdotool getwindowgeometry --shell "$id")"
}
window_on_screen() { window_geometry "$1" && [ "$X" -ge 0 ]; }
# add_setting SECTION KEY VALUE: adds a key that is not there yet to Quillo's settings file
# (GB18030, CR LF), into its section when the section exists.
add_setting() {
  local ini="$data_folder/Set up.ini"
  iconv -f GB18030 -t UTF-8 "$ini" | awk -v section="[$1]" -v line="$2=$3" '
    { print } $0 == section "\r" && !done { print line "\r"; done = 1 }
    END { if (!done) { print section "\r"; print line "\r" } }' |
    iconv -f UTF-8 -t GB18030 >"$ini.new" && mv "$ini.new" "$ini"
}
file_state() { find "$1" -printf '%P %s %T@\n' 2>/dev/null | sort; }
screenshot() { import -window root "$shots/$1.png" && echo "  screenshot $shots/$1.png"; }

appdata_unix="$WINEPREFIX/drive_c/users/$USER/AppData/Roaming"
data_folder="$appdata_unix/Quillo数据"
data_folder_windows="C:\\users\\$USER\\AppData\\Roaming\\Quillo数据"
config_key='Software\Quillo\配置'
config_value='数据文件夹'
title='^Quillo$'
quillo_pid=""

start_quillo() {
  wine "$quillo" >>"$logs/quillo.log" 2>&1 &
  quillo_pid=$!
}
# Quillo started afresh on a data folder of COUNT sample entries per group; its window shown.
start_on_sample_stores() {
  quillo_running && stop_quillo
  mkdir -p "$data_folder"  # when no earlier journey has started Quillo
  "$QUILLO_NATIVE_BUILD/tests/make_sample_stores" "$data_folder" "$1" || { problem "no sample stores"; return 1; }
  start_quillo
  wait_until 30 has_window "$title" || { problem "no Quillo window"; return 1; }
}
# Running, and not merely a zombie that has ended but is not yet waited for.
quillo_running() {
  [ -n "$quillo_pid" ] && kill -0 "$quillo_pid" 2>/dev/null &&
    [ "$(ps -o stat= -p "$quillo_pid" 2>/dev/null | cut -c1)" != Z ]
}
stop_quillo() {
  quillo_running && kill "$quillo_pid" 2>/dev/null
  wait "$quillo_pid" 2>/dev/null
  quillo_pid=""
}

# --- journeys --------------------------------------------------------------------------------
journey_backend_checks() {
  local output status
  output=$(win "$helpers/win32_checks.exe")
  status=$?
  sed 's/^/  /' <<<"$output"
  return $status
}

journey_first_start() {
  local ok=0 value X Y WIDTH HEIGHT screen_w screen_h expected_h
  start_quillo
  wait_until 30 test -f "$data_folder/使用说明.TXT" ||
    { problem "no help file in $data_folder after 30 s"; return 1; }
  head -n1 "$data_folder/使用说明.TXT" | iconv -f GB18030 -t UTF-8 | grep -q Quillo ||
    { problem "the help file does not start with a GB18030 title naming Quillo"; ok=1; }
  wait_until 10 test -n "$(registry_value "$config_key" "$config_value")"
  value=$(registry_value "$config_key" "$config_value")
  [ "$value" = "$data_folder_windows" ] ||
    { problem "registry data folder is '$value', expected '$data_folder_windows'"; ok=1; }

  if wait_until 15 has_window "$title"; then
    read -r screen_w screen_h < <(xdotool getdisplaygeometry)
    expected_h=$([ "$screen_h" -le 800 ] && echo 552 || echo 713)
    window_geometry "$title"
    [ "$WIDTH" = 304 ] && [ "$HEIGHT" = "$expected_h" ] ||
      { problem "window is ${WIDTH}x$HEIGHT, expected 304x$expected_h"; ok=1; }
    [ "$X" = $(((screen_w - 304) / 2)) ] && [ "$Y" = $(((screen_h - expected_h) / 2)) ] ||
      { problem "window at $X,$Y is not centred on the ${screen_w}x$screen_h screen"; ok=1; }
  else
    problem "no window titled Quillo"
    ok=1
  fi
  wait_until 15 has_window '使用说明' ||
    { problem "the help file was not opened with the shell"; ok=1; }
  sleep 1  # let both windows paint
  screenshot first_start
  win taskkill /f /im notepad.exe >/dev/null  # the help text has been seen; it covers the tray
  quillo_running || { problem "Quillo.exe is no longer running"; ok=1; }
  return $ok
}

journey_second_instance() {
  local ok=0 before after status began elapsed_ms
  quillo_running || { problem "the first instance is not running"; return 1; }
  # With the registry value emptied, a second instance that went on with its start-up would
  # write the folder back.
  win reg add 'HKCU\Software\Quillo\配置' /v "$config_value" /d "" /f >/dev/null
  # Out of sight, as a window dragged off the screen: the second start calls it back.
  window_geometry "$title"
  win "$helpers/place_window.exe" Quillo.MainWindow -2000 "$Y" "$WIDTH" "$HEIGHT" ||
    problem "could not move the window off the screen"
  before=$(file_state "$data_folder")
  began=$(date +%s%N)
  timeout 20 wine "$quillo" >>"$logs/second.log" 2>&1
  status=$?
  elapsed_ms=$((($(date +%s%N) - began) / 1000000))
  echo "  second instance ended with code $status after $elapsed_ms ms"
  [ "$status" = 0 ] || { problem "exit code $status, expected 0"; ok=1; }
  [ "$elapsed_ms" -lt 10000 ] || { problem "took longer than 10 s to end"; ok=1; }
  after=$(file_state "$data_folder")
  [ "$before" = "$after" ] || { problem "the data folder changed"; ok=1; }
  [ -z "$(registry_value "$config_key" "$config_value")" ] ||
    { problem "the registry value was written"; ok=1; }
  [ "$(windows_named "$title" | wc -l)" = 1 ] || { problem "not exactly one Quillo window"; ok=1; }
  quillo_running || { problem "the first instance ended"; ok=1; }
  wait_until 5 window_on_screen "$title" || { problem "the running window did not come forward (left $X)"; ok=1; }
  win reg add 'HKCU\Software\Quillo\配置' /v "$config_value" /d "$data_folder_windows" /f >/dev/null
  return $ok
}

# The program the user types in must stay in front, with its focus, while Quillo is clicked.
journey_click_keeps_focus() {
  local ok=0 result="$scratch/probe.txt" probe X Y WIDTH HEIGHT
  quillo_running || { problem "Quillo.exe is not running"; return 1; }
  rm -f "$result"
  wine "$helpers/foreground_probe.exe" 'C:\probe.txt' 6 >>"$logs/probe.log" 2>&1 &
  probe=$!
  wait_until 15 has_window 'Foreground probe' || { problem "the probe window did not appear"; ok=1; }
  sleep 1.5
  window_geometry "$title"
  for point in "150 15" "27 50" "150 300" "100 20"; do
    set -- $point
    xdotool mousemove $((X + $1)) $((Y + $2)) click 1
    sleep 0.3
  done
  wait "$probe"
  result="$WINEPREFIX/drive_c/probe.txt"
  grep -q 'kept=1' "$result" 2>/dev/null ||
    { problem "the typing program lost the foreground or its focus ($(cat "$result" 2>/dev/null))"; ok=1; }
  return $ok
}

# page_shows TEXT...: each TEXT is the whole text of a visible control of the panel, and none
# written "!TEXT" is. Sets wrong to the texts that do not hold.
page_shows() {
  local texts text
  wrong=""
  texts=$(panel texts) || { wrong="(no panel)"; return 1; }
  for text in "$@"; do
    if [[ $text == '!'* ]]; then
      ! grep -qxF -- "${text#!}" <<<"$texts" || wrong+=" '$text'"
    else
      grep -qxF -- "$text" <<<"$texts" || wrong+=" '$text'"
    fi
  done
  [ -z "$wrong" ]
}

# visit_page NAME X Y LIST TEXT...: clicks the panel at X,Y (window coordinates; $X, $Y and
# $id are the panel's) and checks that the page then shows the TEXTs and a group list or not
# (LIST: "list" or "no-list"); takes a screenshot of it.
visit_page() {
  local ok=0 name=$1 x=$2 y=$3 list=$4 wrong
  shift 4
  xdotool mousemove $((X + x)) $((Y + y)) click 1
  wait_until 3 page_shows "$@" || { problem "page $name: wrong texts:$wrong"; ok=1; }
  if [ "$list" = list ]; then
    panel rows >/dev/null || { problem "page $name: no group list shown"; ok=1; }
  else
    ! panel rows >/dev/null || { problem "page $name: a group list is shown"; ok=1; }
  fi
  sleep 0.3  # let the page paint
  import -window "$id" "$shots/page_$name.png" || { problem "no screenshot of $name"; ok=1; }
  return $ok
}

# Every page of the panel, clicked through as a user would: each shows its own controls and
# not those of the page before it ("!": a text the page must not show).
journey_pages() {
  local ok=0 id X Y WIDTH HEIGHT
  quillo_running || { problem "Quillo.exe is not running"; return 1; }
  window_geometry "$title"
  id=$(windows_named "$title" | head -n1)
  visit_page group_one 27 50 list \
    "[Quillo] VIP旗舰版" "聊 天" "表 情" "设 置" "悬浮" "×" "Del" "＋" '!保 存' '!编 辑' || ok=1
  visit_page editor 281 528 no-list \
    "新 增" "保 存" "清 空" "删 除" "返 回" "生成" " 可空，会自动生成；可自定义；" "快回语录" \
    '!＋' || ok=1
  visit_page emoticons 75 50 no-list \
    "以下12个图片可以自定义设置  → " "编 辑" '!保 存' '!＋' || ok=1
  visit_page settings_chat 123 50 no-list \
    "聊天设置" "软件设置" "打赏/联系作者" "聊 天" "售 前" "售 后" "启用" "F1—F10" "Enter键" \
    "Ctrl＋Enter键" "腾讯QQ" "腾讯TIM" "微信" "钉钉" "千牛" "阿里旺旺" '!编 辑' '!悬浮显示' || ok=1
  visit_page settings_program 165 87 no-list \
    "聊天设置" "开启" "悬浮显示" "靠边隐藏" "吸附窗口" "初始" "浏览" "备 份" "还 原" "重 置" \
    "V19.9.13.  检查更新" '!F1—F10' '!提交' || ok=1
  visit_page settings_about 248 87 no-list \
    "聊天设置" "使用说明" "访问发布页面" "提交" '!悬浮显示' '!F1—F10' || ok=1
  echo "  screenshots $shots/page_*.png"
  xdotool mousemove $((X + 27)) $((Y + 50)) click 1  # back to the first group
  return $ok
}

# "退出程序" from the tray menu: the process ends with code 0, within SECONDS (15 by default),
# and lets F1-F10 go.
exit_from_tray() {
  local tray X Y WIDTH HEIGHT seconds=${1:-15}
  wait_until 15 eval 'tray=$(xdotool search --name "^Wine System Tray" 2>/dev/null | tail -n1); [ -n "$tray" ]' ||
    { problem "no tray icon"; return 1; }
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$tray")"
  xdotool mousemove $((X + 10)) $((Y + 9)) click 3  # the first icon of Wine's tray
  sleep 1
  # The menu opens below the pointer; "退出程序" is its last item.
  xdotool mousemove $((X + 53)) $((Y + 110)) click 1
  wait_until "$seconds" eval '! quillo_running' ||
    { problem "Quillo.exe still runs $seconds s after 退出程序"; return 1; }
  wait "$quillo_pid" 2>/dev/null
  local status=$?
  quillo_pid=""
  [ "$status" = 0 ] || { problem "exit code $status, expected 0"; return 1; }
}
journey_tray_exit() {
  local ok=0 held
  quillo_running || { problem "Quillo.exe is not running"; return 1; }
  exit_from_tray || ok=1
  no_window "$title" || { problem "the window is still shown"; ok=1; }
  # Again with F1-F10 on: held while Quillo runs, free once it has ended.
  add_setting 快捷键 快捷启用 开启
  start_quillo
  wait_until 30 has_window "$title" || { problem "no window after starting again"; return 1; }
  sleep 1
  held=$(win "$helpers/hotkey_probe.exe" | tr -d '\r')
  [ "$held" = 0000000000 ] || { problem "F1-F10 free states while running: $held"; ok=1; }
  exit_from_tray || ok=1
  held=$(win "$helpers/hotkey_probe.exe" | tr -d '\r')
  [ "$held" = 1111111111 ] || { problem "F1-F10 free states after the exit: $held"; ok=1; }
  return $ok
}

# When the session ends (or an installer's restart manager closes programs), the system ends
# the process without destroying its window: the tray icon must go first, or a dead icon stays
# in the tray until the pointer passes over it.
journey_tray_session_end() {
  local ok=0
  quillo_running || { problem "Quillo.exe is not running"; return 1; }
  wait_until 15 win "$helpers/tray_icon.exe" held || { problem "the shell holds no icon of Quillo's"; return 1; }
  win "$helpers/tray_icon.exe" end-session || { problem "the window did not answer the session's end"; ok=1; }
  ! win "$helpers/tray_icon.exe" held || { problem "the icon is still in the tray"; ok=1; }
  # Wine ends nothing: Quillo starts again for the journeys that follow.
  stop_quillo
  start_quillo
  wait_until 30 has_window "$title" || { problem "no Quillo window after starting again"; ok=1; }
  return $ok
}

# The help file is opened only when the data folder is created: a restart opens no help
# window, neither while the window is created nor at the start-up timer's tick about 1 s later.
journey_restart() {
  local ok=0 folder_before folder_after
  quillo_running && stop_quillo  # run without the tray journey that exits it
  no_window '使用说明' || { problem "a help window is open before the restart"; return 1; }
  folder_before=$(file_state "$data_folder")
  start_quillo
  wait_until 30 has_window "$title" || { problem "no Quillo window after a restart"; ok=1; }
  # Past the start-up timer, with time for Notepad to show a window (here about 0.5 s).
  sleep 4
  [ "$(registry_value "$config_key" "$config_value")" = "$data_folder_windows" ] ||
    { problem "the registry data folder changed"; ok=1; }
  folder_after=$(file_state "$data_folder")
  [ "$folder_before" = "$folder_after" ] || { problem "the existing data folder was changed"; ok=1; }
  no_window '使用说明' || { problem "the help file was opened again"; ok=1; }
  screenshot restart
  stop_quillo
  return $ok
}

# chat_with_entries LOG-NAME [SECTION KEY VALUE]...: Quillo with sample entries ($entries: a
# count, 5 by default, or "kinds") and the given settings, beside a fake chat program in front that logs to C:\LOG-NAME.
# FAKE_CHAT_PASTE=late|never before the call reaches the fake chat (fake_chat.cpp).
# Sets chat (its process) and log (its log file).
chat_with_entries() {
  local stores=${QUILLO_NATIVE_BUILD:-}/tests/make_sample_stores name=$1
  shift
  [ -x "$stores" ] || { problem "no native build (QUILLO_NATIVE_BUILD) to make entries with"; return 1; }
  quillo_running && stop_quillo
  mkdir -p "$data_folder"  # when no earlier journey has started Quillo
  "$stores" "$data_folder" "${entries:-5}" || { problem "could not make the sample stores"; return 1; }
  while [ $# -ge 3 ]; do
    add_setting "$1" "$2" "$3"
    shift 3
  done
  start_quillo
  wait_until 30 has_window "$title" || { problem "no Quillo window"; return 1; }
  log="$WINEPREFIX/drive_c/$name"
  rm -f "$log"
  wine "$helpers/fake_chat.exe" "C:\\$name" 'Fake chat' >>"$logs/chat.log" 2>&1 &
  chat=$!
  wait_until 15 has_window 'Fake chat' || { problem "the fake chat did not appear"; return 1; }
  sleep 1.5
}

# A click on a text entry puts exactly its text into the chat input, then Enter sends it, and
# the user's own clipboard (text and "HTML Format") is back afterwards.
journey_deliver_text() {
  local ok=0 log chat X Y WIDTH HEIGHT expected
  chat_with_entries chat.log 基本配置 发送规则 1 || return 1
  win "$helpers/clipboard_tool.exe" set "用户自己的文字" || { problem "could not set the clipboard"; ok=1; }
  window_geometry "$title"
  xdotool mousemove $((X + 150)) $((Y + 77)) click 1  # the first row of group one
  sleep 2
  [ "$(win "$helpers/clipboard_tool.exe" get | tr -d '\r' | paste -sd' ')" = "用户自己的文字 html" ] ||
    { problem "the user's clipboard is not back: $(win "$helpers/clipboard_tool.exe" get | tr -d '\r' | paste -sd' ')"; ok=1; }
  expected='您好，这是第1组的第1条回复。\r\n请稍等，马上为您处理～'
  grep -qF "pasted-text $expected" "$log" || { problem "the chat did not get the entry's text"; ok=1; }
  grep -qF "sent $expected" "$log" || { problem "Enter did not send the entry"; ok=1; }
  [ "$ok" = 0 ] || sed 's/^/    chat: /' "$log" 2>/dev/null | head -n 12
  kill "$chat" 2>/dev/null
  stop_quillo
  return $ok
}

# A reply that greets the person in the chat by name, clicked with a chat titled 张三 in front
# (the fake chat saved as QQ.exe): the hover tip shows it filled, the chat receives
# "张三您好，今天是" and today's date, and the editor lists the placeholders under the reply.
journey_placeholders() {
  local ok=0 X Y WIDTH HEIGHT chat log="$WINEPREFIX/drive_c/qq.log" expected
  quillo_running && stop_quillo
  mkdir -p "$data_folder"  # also when this journey runs first
  "$QUILLO_NATIVE_BUILD/tests/make_sample_stores" "$data_folder" placeholders || { problem "no sample stores"; return 1; }
  start_quillo
  wait_until 30 has_window "$title" || { problem "no Quillo window"; return 1; }
  mkdir -p "$scratch/named_chat"
  cp "$helpers/fake_chat.exe" "$scratch/named_chat/QQ.exe"
  rm -f "$log"
  wine "$scratch/named_chat/QQ.exe" 'C:\qq.log' 张三 >>"$logs/chat.log" 2>&1 &
  chat=$!
  wait_until 15 has_window '^张三$' || { problem "the chat titled 张三 did not appear"; return 1; }
  sleep 1.5
  expected="张三您好，今天是$(date +%F)"
  window_geometry "$title"
  # Off the list first: a pointer left over the row by an earlier journey shows no new tip.
  xdotool mousemove $((X + 150)) $((Y + 250)) && sleep 0.3
  xdotool mousemove $((X + 150)) $((Y + 77))  # over the first row
  wait_until 3 eval '[[ "$(panel balloon)" == *"$expected" ]]' ||
    { problem "hovering the row shows '$(panel balloon)'"; ok=1; }
  xdotool click 1
  sleep 2
  grep -qxF "pasted-text $expected" "$log" || { problem "the chat did not get '$expected'"; ok=1; }
  [ "$ok" = 0 ] || sed 's/^/    chat: /' "$log" 2>/dev/null | head -n 12
  xdotool mousemove $((X + 281)) $((Y + 528)) click 1  # "＋": the editor
  sleep 1
  panel texts | grep -qF '可插入 {对方|亲} {日期} {时间} {星期} {剪贴板}' ||
    { problem "the editor does not list the placeholders"; ok=1; }
  screenshot editor_placeholders
  kill "$chat" 2>/dev/null
  stop_quillo
  return $ok
}

# A click on the first row of group one while the user's own text is on the clipboard, and
# what the chat's log then shows.
first_entry='您好，这是第1组的第1条回复。\r\n请稍等，马上为您处理～'
user_text='用户自己的文字'
click_first_row_with_users_clipboard() {
  win "$helpers/clipboard_tool.exe" set "$user_text" || { problem "could not set the clipboard"; return 1; }
  window_geometry "$title"
  xdotool mousemove $((X + 150)) $((Y + 77)) click 1
}
users_text_reached_chat() { grep -E "^(pasted-text|sent( ctrl)?) .*$user_text" "$log"; }
# The number of the first line of the log that matches the regular expression; 0 when none does.
first_line() { awk -v re="$1" '$0 ~ re { print NR; found = 1; exit } END { if (!found) print 0 }' "$log"; }

# A chat busy for 400 ms when Ctrl+V arrives reads the clipboard late: it still gets the entry,
# Enter comes only after the paste, and the user's clipboard is back afterwards.
journey_late_reader() {
  local ok=0 log chat X Y WIDTH HEIGHT pasted enter
  FAKE_CHAT_PASTE=late chat_with_entries late.log 基本配置 发送规则 1 || return 1
  click_first_row_with_users_clipboard || ok=1
  sleep 3
  grep -qF "pasted-text $first_entry" "$log" || { problem "the chat did not get the entry's text"; ok=1; }
  grep -qF "sent $first_entry" "$log" || { problem "Enter did not send the entry"; ok=1; }
  ! users_text_reached_chat >/dev/null || { problem "the user's own clipboard reached the chat"; ok=1; }
  pasted=$(first_line '^pasted-text ') enter=$(first_line '^key 13( |$)')
  [ "$pasted" -gt 0 ] && [ "$enter" -gt "$pasted" ] ||
    { problem "Enter (log line $enter) did not come after the paste (log line $pasted)"; ok=1; }
  [ "$(clipboard)" = "$user_text html" ] || { problem "the user's clipboard is not back: $(clipboard)"; ok=1; }
  [ "$ok" = 0 ] || grep -E '^(key|pasted-text|sent)' "$log" | sed 's/^/    chat: /' | head -n 12
  kill "$chat" 2>/dev/null
  stop_quillo
  return $ok
}

# A chat that never takes the paste: after the wait for it the user's clipboard is back,
# nothing is sent and the panel's tip says so.
journey_never_reader() {
  local ok=0 log chat X Y WIDTH HEIGHT tip='聊天窗口没有接收粘贴，未发送任何内容~'
  FAKE_CHAT_PASTE=never chat_with_entries never.log 基本配置 发送规则 1 || return 1
  click_first_row_with_users_clipboard || ok=1
  wait_until 5 tip_shows "$tip" || { problem "no tip '$tip'"; ok=1; }
  screenshot paste_not_read
  grep -qx paste-ignored "$log" || { problem "the chat did not drop a Ctrl+V"; ok=1; }
  ! grep -qE '^(sent|key 13( ctrl)?$)' "$log" || { problem "Enter was pressed or something was sent"; ok=1; }
  [ "$(clipboard)" = "$user_text html" ] || { problem "the user's clipboard is not back: $(clipboard)"; ok=1; }
  [ "$ok" = 0 ] || grep -E '^(key|paste|sent)' "$log" | sed 's/^/    chat: /' | head -n 12
  kill "$chat" 2>/dev/null
  stop_quillo
  return $ok
}

# Chat programs that read the paste elsewhere than in their window's process: having opened the
# clipboard without a window, and in a helper process they started. Each still gets exactly the
# reply, then Enter, and the user's clipboard is back afterwards.
journey_readers_elsewhere() {
  local ok=0 log chat X Y WIDTH HEIGHT mode
  for mode in nowindow helper; do
    FAKE_CHAT_PASTE=$mode chat_with_entries "$mode.log" 基本配置 发送规则 1 || return 1
    click_first_row_with_users_clipboard || ok=1
    sleep 3
    grep -qF "pasted-text $first_entry" "$log" || { problem "$mode: the chat did not get the entry's text"; ok=1; }
    grep -qF "sent $first_entry" "$log" || { problem "$mode: Enter did not send the entry"; ok=1; }
    [ "$mode" != helper ] || grep -q '^helper-started ' "$log" || { problem "no helper process read the paste"; ok=1; }
    [ "$(clipboard)" = "$user_text html" ] || { problem "$mode: the user's clipboard is not back: $(clipboard)"; ok=1; }
    [ "$ok" = 0 ] || grep -E '^(key|pasted-text|sent|helper)' "$log" | sed "s/^/    $mode: /" | head -n 12
    kill "$chat" 2>/dev/null
  done
  stop_quillo
  return $ok
}

# start_real_program NAME: Wine's notepad or wordpad in front, beside the panel and not over
# it; sets pid. Fails when its window does not appear.
real_program_title='写字板|WordPad|记事本|Notepad'
start_real_program() {
  local program=notepad.exe
  [ "$1" = wordpad ] && program='C:\Program Files\Windows NT\Accessories\wordpad.exe'
  wine "$program" >>"$logs/$1.log" 2>&1 &
  pid=$!
  wait_until 20 has_window "$real_program_title" || { problem "$1 did not appear"; return 1; }
  xdotool windowsize "$(windows_named "$real_program_title" | head -n1)" 440 400 \
    windowmove "$(windows_named "$real_program_title" | head -n1)" 0 0
  sleep 1.5
}
stop_real_program() {
  win taskkill /f /im "$1.exe" >/dev/null
  kill "$pid" 2>/dev/null
  wait_until 10 no_window "$real_program_title" || true
}

# Real programs as the chat: Wine's WordPad (a RichEdit box) and Notepad (an EDIT box) each
# receive the reply, then Enter (a line break), and the user's clipboard is back.
journey_real_programs() {
  local ok=0 log chat X Y WIDTH HEIGHT name pid received expected
  expected="${first_entry//'\r\n'/'\n'}"'\n'  # line breaks as \n; Enter adds one
  mkdir -p "$data_folder" && touch "$data_folder/Set up.ini"  # also when this journey runs alone
  chat_with_entries unused.log 基本配置 发送规则 1 || return 1
  kill "$chat" 2>/dev/null
  for name in wordpad notepad; do
    start_real_program "$name" || { ok=1; continue; }
    click_first_row_with_users_clipboard || ok=1
    sleep 2.5
    received=$(win "$helpers/focused_text.exe" | tr -d '\r' | head -n 1)
    [ "$received" = "$expected" ] || { problem "$name holds '$received', expected '$expected'"; ok=1; }
    [ "$(clipboard)" = "$user_text html" ] || { problem "$name: the user's clipboard is not back: $(clipboard)"; ok=1; }
    screenshot "delivered_into_$name"
    stop_real_program "$name"
  done
  ! grep -q '聊天窗口读取粘贴' "$data_folder/诊断日志.txt" 2>/dev/null ||
    { problem "the log says a paste was not read: $(grep '聊天窗口读取粘贴' "$data_folder/诊断日志.txt")"; ok=1; }
  stop_quillo
  return $ok
}

# "退出程序" while a delivery waits for a chat that never reads its paste: once Quillo has ended,
# the clipboard holds the user's own copy again, not the delivery's promises.
journey_exit_during_delivery() {
  local ok=0 log chat X Y WIDTH HEIGHT
  FAKE_CHAT_PASTE=never chat_with_entries exit.log 基本配置 粘贴读取时限 60000 || return 1
  click_first_row_with_users_clipboard || ok=1
  wait_until 5 grep -qx paste-ignored "$log" || { problem "the chat got no Ctrl+V"; ok=1; }
  exit_from_tray || ok=1
  [ "$(clipboard)" = "$user_text html" ] || { problem "the user's clipboard is not back: $(clipboard)"; ok=1; }
  kill "$chat" 2>/dev/null
  return $ok
}

# F3 delivers the third entry of group one while another page is shown; the batch button sends
# the first group's five entries in order.
journey_hotkey_and_batch() {
  local ok=0 log chat X Y WIDTH HEIGHT sent
  chat_with_entries chat2.log 分组配置 妙语连珠 1 快捷键 快捷启用 开启 基本配置 发送规则 1 || return 1
  window_geometry "$title"
  xdotool mousemove $((X + 123)) $((Y + 50)) click 1  # the settings page
  sleep 0.5
  xdotool key F3
  sleep 2
  sent=$(grep -o '^sent 您好，这是第1组的第[0-9]条' "$log" 2>/dev/null | grep -o '第[0-9]条' | tr -d '第条' | paste -sd' ')
  [ "$sent" = 3 ] || { problem "F3 sent entries '$sent', expected 3"; ok=1; }
  xdotool mousemove $((X + 27)) $((Y + 50)) click 1  # group one, with its batch button
  sleep 0.5
  xdotool mousemove $((X + 281)) $((Y + 456)) click 1  # "连"
  sleep 6
  sent=$(grep -o '^sent 您好，这是第1组的第[0-9]条' "$log" 2>/dev/null | grep -o '第[0-9]条' | tr -d '第条' | paste -sd' ')
  [ "$ok" = 0 ] || sed "s/^/    chat: /" "$log" 2>/dev/null | head -n 8
  [ "$sent" = "3 1 2 3 4 5" ] || { problem "sent entries '$sent', expected 3 then 1 2 3 4 5"; ok=1; }
  kill "$chat" 2>/dev/null
  stop_quillo
  return $ok
}

# The shown search window is kept from the X window manager: Wine hides a window it has handed
# to one only after waiting two seconds for the manager's answer, which a display without one
# never gives.
search_window_kept_from_manager() {
  xwininfo -id "$(windows_named '^Quillo 查找$' | head -n1)" | grep -q 'Override Redirect State: yes'
}

# Ctrl+Alt+F with the fake chat in front opens the search window with the keys; typing finds
# the reply whose comment is 您好, and Enter puts exactly that reply into the chat, then the
# send key, with the chat in front again.
journey_search_and_deliver() {
  local ok=0 log chat expected front
  # Run alone, the settings file the send mode is added to may not exist yet.
  mkdir -p "$data_folder" && touch "$data_folder/Set up.ini"
  entries=kinds chat_with_entries search.log 基本配置 发送规则 1 || return 1
  xdotool key ctrl+alt+f
  wait_until 10 has_window '^Quillo 查找$' || { problem "Ctrl+Alt+F opened no search window"; ok=1; }
  front=$(panel foreground)
  [ "$front" = Quillo.Window ] || { problem "the search window does not have the keys ('$front' in front)"; ok=1; }
  search_window_kept_from_manager || { problem "the search window is handed to the window manager"; ok=1; }
  win "$helpers/type_text.exe" 'nh'  # pinyin initials of 您好
  sleep 1
  screenshot search_results
  expected='您好，请问有什么可以帮您？😊'
  xdotool key Return
  wait_until 10 grep -qxF "sent $expected" "$log" || { problem "the send key did not follow the reply"; ok=1; }
  grep -qxF "pasted-text $expected" "$log" || { problem "the chat did not get exactly the reply of 您好"; ok=1; }
  no_window '^Quillo 查找$' || { problem "the search window stayed open"; ok=1; }
  front=$(panel foreground)
  [ "$front" = QuilloFakeChat ] || { problem "the chat is not in front again ('$front' is)"; ok=1; }
  [ "$ok" = 0 ] || sed 's/^/    chat: /' "$log" 2>/dev/null | head -n 12
  kill "$chat" 2>/dev/null
  stop_quillo
  return $ok
}

# Real programs in front of the search: Wine's Notepad (an EDIT box) and WordPad (a RichEdit
# box). Ctrl+Alt+F, the pinyin initials of 您好 and Enter put exactly that reply into the
# program, then the send key (a line break), and the program is in front again.
journey_search_into_real_programs() {
  local ok=0 log chat name class pid received front expected='您好，请问有什么可以帮您？😊\n'
  mkdir -p "$data_folder" && touch "$data_folder/Set up.ini"  # also when this journey runs alone
  entries=kinds chat_with_entries unused.log 基本配置 发送规则 1 || return 1
  kill "$chat" 2>/dev/null
  for name in notepad wordpad; do
    class=Notepad
    [ "$name" = wordpad ] && class=WORDPADTOP
    start_real_program "$name" || { ok=1; continue; }
    xdotool key ctrl+alt+f
    wait_until 10 has_window '^Quillo 查找$' || { problem "$name: Ctrl+Alt+F opened no search window"; ok=1; }
    win "$helpers/type_text.exe" 'nh'
    sleep 1
    xdotool key Return
    wait_until 10 no_window '^Quillo 查找$' || { problem "$name: the search window stayed open"; ok=1; }
    sleep 2.5
    received=$(win "$helpers/focused_text.exe" | tr -d '\r' | head -n 1)
    [ "$received" = "$expected" ] || { problem "$name holds '$received', expected '$expected'"; ok=1; }
    front=$(panel foreground)
    [ "$front" = "$class" ] || { problem "$name is not in front again ('$front' is)"; ok=1; }
    screenshot "searched_into_$name"
    stop_real_program "$name"
  done
  stop_quillo
  return $ok
}

# Enter after the program that was in front has closed: the tip refuses as for a click, none of
# Quillo's own windows is left in front, and the search window is still kept from the window
# manager when it opens again (Wine hands it to one when it is hidden while it has the front).
journey_search_after_the_front_closed() {
  local ok=0 log chat pid front
  mkdir -p "$data_folder" && touch "$data_folder/Set up.ini"  # also when this journey runs alone
  entries=kinds chat_with_entries unused.log 基本配置 发送规则 1 || return 1
  kill "$chat" 2>/dev/null
  start_real_program notepad || return 1
  xdotool key ctrl+alt+f
  wait_until 10 has_window '^Quillo 查找$' || { problem "Ctrl+Alt+F opened no search window"; ok=1; }
  win "$helpers/type_text.exe" 'nh'
  stop_real_program notepad
  xdotool key Return
  wait_until 10 no_window '^Quillo 查找$' || { problem "the search window stayed open"; ok=1; }
  wait_until 3 tip_shows '请选择输入窗口~' || { problem "no refusal in the tip"; ok=1; }
  front=$(panel foreground)
  [[ "$front" != Quillo.* ]] || { problem "Quillo's own window $front is in front"; ok=1; }
  xdotool key ctrl+alt+f
  wait_until 10 has_window '^Quillo 查找$' || { problem "Ctrl+Alt+F opened no search window again"; ok=1; }
  search_window_kept_from_manager || { problem "the search window is handed to the window manager"; ok=1; }
  xdotool key Escape
  stop_quillo
  return $ok
}

# With 100,000 entries in each group: from Ctrl+Alt+F to the search window shown, and from a
# keystroke in the query to the result list redrawn. A measurement, not a pass/fail on time.
journey_search_time() {
  local figures
  start_on_sample_stores 100000 || return 1
  sleep 5  # the index is built off the window's thread after the start
  figures=$(win "$helpers/search_timing.exe" 9) || { problem "incomplete: $figures"; stop_quillo; return 1; }
  tr -d '\r' <<<"$figures" | sed 's/^/  /'
  stop_quillo
}

# In the Ctrl+Enter send mode, a reply with an emoji arrives whole and Ctrl+Enter sends it; a
# send-file entry pastes its file as a file list; a password entry types its characters, each
# as itself, and nothing sends them.
journey_file_and_password() {
  local ok=0 log chat X Y WIDTH HEIGHT chars
  printf 'attachment' >"$WINEPREFIX/drive_c/发送测试.txt"
  entries=kinds chat_with_entries chat3.log 基本配置 发送规则 2 || return 1
  window_geometry "$title"
  xdotool mousemove $((X + 150)) $((Y + 77)) click 1  # row 1: the reply
  sleep 2
  grep -qxF 'sent ctrl 您好，请问有什么可以帮您？😊' "$log" || { problem "Ctrl+Enter did not send the reply whole"; ok=1; }
  xdotool mousemove $((X + 150)) $((Y + 104)) click 1  # row 2: the file
  sleep 2
  grep -qF 'pasted-files C:\发送测试.txt' "$log" || { problem "the chat did not get the file"; ok=1; }
  xdotool mousemove $((X + 150)) $((Y + 131)) click 1  # row 3: the password
  sleep 2
  # Ctrl+V arrives as U+0016, Enter as U+000D and Ctrl+Enter as U+000A.
  chars=$(awk '/^sent/ { seen = "" } /^char U\+/ && $2 != "U+0016" && $2 != "U+000D" && $2 != "U+000A" { seen = seen " " $2 } END { print seen }' "$log")
  [ "$chars" = " U+0050 U+0077 U+002B U+005E U+0025 U+007E U+0028 U+8BCD U+0029 U+0031" ] ||
    { problem "typed after the last send: '$chars'"; ok=1; }
  [ -n "$(mapped_dlls "$(quillo_process)" crypt32)" ] || { problem "crypt32 is not mapped after a password"; ok=1; }
  # The sample store held the password in the clear, as an earlier version wrote it: the first
  # start protected it, and neither it nor the comment showing its characters is left.
  if grep -qaF 'Pw+^%~(' "$data_folder/Data.edb" || grep -qaF 'P******1' "$data_folder/Data.edb"; then
    problem "the store still holds the password in the clear"; ok=1
  fi
  [ "$ok" = 0 ] || sed 's/^/    chat: /' "$log" 2>/dev/null | tail -n 16
  kill "$chat" 2>/dev/null
  stop_quillo
  return $ok
}

# A web-page entry whose address leads to a program (www.\..\notepad.exe) opens nothing and
# says so; the shell never sees the stored text.
journey_web_entry_names_a_program() {
  local ok=0 log chat X Y WIDTH HEIGHT pid
  entries=kinds chat_with_entries chat_web.log || return 1
  window_geometry "$title"
  xdotool mousemove $((X + 150)) $((Y + 158)) click 1  # row 4: www.\..\notepad.exe
  wait_until 3 eval 'panel texts | grep -qx "网址无效，打开失败！"' ||
    { problem "no \"网址无效，打开失败！\" after the click"; ok=1; }
  sleep 2
  for pid in $(pgrep -i notepad); do
    grep -qz "^WINEPREFIX=$WINEPREFIX\$" "/proc/$pid/environ" 2>/dev/null &&
      { problem "a Notepad started (process $pid)"; kill "$pid"; ok=1; }
  done
  kill "$chat" 2>/dev/null
  stop_quillo
  return $ok
}

# A group-one store crafted to claim four million records: the panel starts and answers, and
# the other pages open at a click.
journey_crafted_store() {
  local ok=0 X Y WIDTH HEIGHT rows second
  start_on_sample_stores crafted || return 1
  window_geometry "$title"
  # The list fill runs beside the window; what it hands back must not hold the window up.
  for second in 2 4 6 8 10 12; do
    sleep 2
    rows=$(timeout 5 wine "$helpers/panel_probe.exe" rows 2>/dev/null | tr -d '\r' | head -n1) ||
      { problem "the panel did not answer within 5 s, ${second} s after the start"; ok=1; break; }
  done
  echo "  group one shows '$rows'"
  xdotool mousemove $((X + 123)) $((Y + 50)) click 1  # the settings page
  wait_until 3 eval 'panel texts | grep -qx "聊天设置"' || { problem "the settings page did not open"; ok=1; }
  back_to_group_one
  screenshot crafted_store
  stop_quillo
  return $ok
}

# A reply typed into the editor with the keyboard and saved is there after a restart: its row
# shows the comment made from it and hovering the row shows its text.
journey_type_and_save_reply() {
  local ok=0 X Y WIDTH HEIGHT rows expected='Thanks 谢谢您的耐心\nBye 😊'
  local row_text='Thanks 谢谢您的耐心 Bye 😊'  # a row shows the line break as a space
  quillo_running && stop_quillo
  "$QUILLO_NATIVE_BUILD/tests/make_sample_stores" "$data_folder" 2 || { problem "no sample stores"; return 1; }
  win "$helpers/clipboard_tool.exe" set ""  # the editor starts with the clipboard's text
  start_quillo
  wait_until 30 has_window "$title" || { problem "no Quillo window"; return 1; }
  sleep 1
  window_geometry "$title"
  xdotool mousemove $((X + 281)) $((Y + 528)) click 1  # "＋": a new entry
  sleep 1
  [ "$(panel foreground)" = Quillo.MainWindow ] || { problem "the editor did not take the keyboard"; ok=1; }
  win "$helpers/type_text.exe" 'Thanks 谢谢您的耐心'
  xdotool key Return
  win "$helpers/type_text.exe" 'Bye 😊'
  sleep 0.5
  xdotool mousemove $((X + 110)) $((Y + 500)) click 1  # "保 存"
  sleep 0.8
  panel texts | grep -qx '保存成功！' || { problem "no \"保存成功！\" after saving"; ok=1; }
  screenshot editor_saved
  xdotool mousemove $((X + 229)) $((Y + 524)) click 1  # "返 回"
  sleep 0.5
  stop_quillo
  start_quillo
  wait_until 30 has_window "$title" || { problem "no Quillo window after the restart"; return 1; }
  wait_until 10 eval '[ "$(panel rows | head -n1)" = "count 3" ]' || { problem "the group does not hold 3 entries"; ok=1; }
  rows=$(panel rows)
  grep -qxF "row 2 $row_text" <<<"$rows" || { problem "row 3 shows: $(sed -n 4p <<<"$rows")"; ok=1; }
  xdotool mousemove $((X + 150)) $((Y + 131))  # over row 3
  # (after the hotkey line when F1-F10 are on)
  wait_until 3 eval '[[ "$(panel balloon)" == *"$expected" ]]' ||
    { problem "hovering row 3 shows '$(panel balloon)'"; ok=1; }
  screenshot reply_after_restart
  stop_quillo
  return $ok
}

# A right click on a row opens its action bar over the row; the pointer moves onto "↓" and
# the click moves the entry down.
journey_row_action_bar() {
  local ok=0 X Y WIDTH HEIGHT dx rows
  start_on_sample_stores 5 || return 1
  sleep 1
  window_geometry "$title"
  xdotool mousemove $((X + 150)) $((Y + 104))  # row 2
  sleep 0.3
  xdotool click 3
  sleep 0.5
  for dx in 170 185 200 207; do  # across the bar to "↓"
    xdotool mousemove $((X + dx)) $((Y + 104))
    sleep 0.1
  done
  sleep 0.3
  screenshot row_action_bar
  xdotool click 1
  sleep 0.5
  rows=$(panel rows)
  grep -q '^row 1 您好，这是第1组的第3条' <<<"$rows" && grep -q '^row 2 您好，这是第1组的第2条' <<<"$rows" ||
    { problem "rows 2 and 3 were not swapped: $(sed -n 2,4p <<<"$rows" | paste -sd'|')"; ok=1; }
  stop_quillo
  return $ok
}

# With the panel itself or the desktop in front, a click on an entry only says to choose the
# input window: nothing reaches the window in front and the clipboard stays the user's.
journey_refusals() {
  local ok=0 log chat X Y WIDTH HEIGHT before
  chat_with_entries refused.log || return 1
  window_geometry "$title"
  win "$helpers/clipboard_tool.exe" set "我的剪贴板"
  before=$(clipboard)
  # Wine without a window manager now and then drops the foreground to no window at all
  # around a click on the panel; such a click finds no panel in front, so it is tried again.
  local attempt refused=""
  for attempt in 1 2 3; do
    xdotool mousemove $((X + 281)) $((Y + 528)) click 1  # the editor takes the keyboard
    sleep 0.7
    xdotool mousemove $((X + 229)) $((Y + 524)) click 1  # "返 回": the panel stays in front
    sleep 0.7
    [ "$(panel foreground)" = Quillo.MainWindow ] || continue
    xdotool mousemove $((X + 150)) $((Y + 77)) click 1
    if wait_until 2 eval 'panel texts | grep -qx "请选择输入窗口~"'; then
      refused=yes
      break
    fi
    echo "  attempt $attempt: no refusal (in front now: '$(panel foreground)')"
  done
  [ -n "$refused" ] || { problem "no refusal with the panel in front"; ok=1; }
  kill "$chat" 2>/dev/null
  # A window of the desktop's class in front.
  wine "$helpers/fake_chat.exe" 'C:\desktop.log' 'Fake desktop' WorkerW >>"$logs/chat.log" 2>&1 &
  chat=$!
  wait_until 15 eval '[ "$(panel foreground)" = WorkerW ]' || { problem "the fake desktop is not in front"; ok=1; }
  sleep 4.5  # the first refusal's tip has gone
  xdotool mousemove $((X + 150)) $((Y + 77)) click 1
  wait_until 2 eval 'panel texts | grep -qx "请选择输入窗口~"' ||
    { problem "no refusal with the desktop in front"; ok=1; }
  sleep 1
  ! grep -qE '^(key|char|pasted|offered)' "$log" "$WINEPREFIX/drive_c/desktop.log" ||
    { problem "something reached the window in front"; ok=1; }
  [ "$(clipboard)" = "$before" ] || { problem "the clipboard changed to '$(clipboard)'"; ok=1; }
  kill "$chat" 2>/dev/null
  stop_quillo
  return $ok
}

# 100,000 entries in each group: start-up to the full list shown, paging through it and the
# hover tip following the pointer. A measurement, not a pass/fail on time.
journey_large_group() {
  local figures
  quillo_running && stop_quillo
  "$QUILLO_NATIVE_BUILD/tests/make_sample_stores" "$data_folder" 100000 || { problem "no sample stores"; return 1; }
  figures=$(win "$helpers/list_timing.exe" "$quillo" 100000) || { problem "incomplete: $figures"; return 1; }
  tr -d '\r' <<<"$figures" | sed 's/^/  /'
}

# Start-up to the window shown and peak memory, with 10,000 entries in each group, beside Wine's
# own regedit and a bare window program started the same way. A measurement, not a pass/fail on
# time or memory.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a > 0 && b > 0) printf "%.2f", a / b; else print "?" }'; }
peak_kb() { awk '/^VmHWM/ { print $2 }' "/proc/$1/status" 2>/dev/null; }
startup_runs=7
regedit='C:\windows\regedit.exe'
# Quillo, regedit and the bare window started in turn, $startup_runs times each: sets quillo_ms,
# regedit_ms and bare_ms to the medians of their times to a visible window. False when a start
# was not measured.
time_starts() {
  local ok=0 i name
  for name in quillo regedit bare; do : >"$scratch/$name.ms"; done
  for i in $(seq "$startup_runs"); do
    win "$helpers/time_to_window.exe" "$quillo" >>"$scratch/quillo.ms" || ok=1
    win "$helpers/time_to_window.exe" "$regedit" >>"$scratch/regedit.ms" || ok=1
    win "$helpers/time_to_window.exe" "$helpers/bare_window.exe" >>"$scratch/bare.ms" || ok=1
  done
  quillo_ms=$(tr -d '\r' <"$scratch/quillo.ms" | median)
  regedit_ms=$(tr -d '\r' <"$scratch/regedit.ms" | median)
  bare_ms=$(tr -d '\r' <"$scratch/bare.ms" | median)
  return $ok
}
# settled_peak_kb REGEX TITLE PROGRAM: the peak memory in kB of PROGRAM 3 s after its window
# titled TITLE showed (before that regedit holds half of it), read from the largest Wine process
# whose command line matches REGEX; the program ends after.
settled_peak_kb() {
  local pid kb
  wine "$3" >/dev/null 2>&1 &
  pid=$!
  wait_until 30 has_window "$2" || problem "no window '$2'"
  sleep 3
  kb=$(peak_kb "$(largest_process "$1")")
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  echo "$kb"
}
# Quillo's peak memory and its windows ("ALL VISIBLE") 3 s after its start (start_kb,
# start_windows) and, when given "emoticons", 3 s after its emoticon page showed (page_kb,
# page_windows); regedit's and the bare window's peak memory (regedit_kb, bare_kb).
measure_peaks() {
  local process X Y WIDTH HEIGHT start_dlls sideways
  page_kb="" page_windows=""
  start_quillo
  wait_until 30 has_window "$title" || { problem "no Quillo window"; return 1; }
  sleep 3
  process=$(quillo_process)
  start_kb=$(peak_kb "$process")
  start_windows=$(panel windows)
  # The network's and the vault's DLLs wait for their first use (delay_loaded_dll.h), GDI+ and
  # the image decoder for a picture not the program's own (picture_image.h).
  start_dlls=$(mapped_dlls "$process" 'winhttp|wininet|crypt32|windowscodecs|gdiplus')
  [ -z "$start_dlls" ] || problem "mapped at start: $start_dlls"
  # The group's 10,000 rows scroll up and down only.
  sideways=$(panel sideways)
  [ "$sideways" = no ] || problem "the group list scrolls sideways: '$sideways'"
  if [ "${1:-}" = emoticons ]; then
    window_geometry "$title"
    click_scaled 75 50  # 表 情
    sleep 3
    page_kb=$(peak_kb "$process")
    page_windows=$(panel windows)
  fi
  stop_quillo
  regedit_kb=$(settled_peak_kb 'regedit\.exe' '^(注册表编辑器|Registry Editor)$' "$regedit")
  bare_kb=$(settled_peak_kb 'bare_window\.exe' '^Bare window$' "$helpers/bare_window.exe")
  [ -z "$start_dlls" ] && [ "$sideways" = no ]
}
# Prints the figures of time_starts and measure_peaks, with Quillo's ratios to regedit beside
# the targets (1.2 times regedit's start to window, twice its peak memory).
report_startup() {
  echo "  at ${dpi:-96} DPI, start to window (median of $startup_runs): Quillo $quillo_ms ms," \
    "regedit $regedit_ms ms, bare window $bare_ms ms; Quillo/regedit $(ratio "$quillo_ms" "$regedit_ms")" \
    "(target 1.2 at most), Quillo/bare $(ratio "$quillo_ms" "$bare_ms")"
  echo "  peak memory: Quillo $start_kb kB${page_kb:+ ($page_kb kB once the emoticon page showed)}," \
    "regedit $regedit_kb kB, bare window $bare_kb kB; Quillo/regedit $(ratio "$start_kb" "$regedit_kb")" \
    "(target 2 at most)${page_kb:+, $(ratio "$page_kb" "$regedit_kb") with the emoticon page}"
  set -- $start_windows $page_windows
  echo "  Quillo's windows 3 s after start: $1, $2 of them visible${3:+; with the emoticon page: $3, $4 visible}"
}
# stores_of_10000: the sample stores, or empty groups when there is no native build to make them.
stores_of_10000() {
  local stores=${QUILLO_NATIVE_BUILD:-}/tests/make_sample_stores
  mkdir -p "$data_folder"
  if [ -x "$stores" ]; then
    "$stores" "$data_folder" 10000 || { problem "could not make the sample stores"; return 1; }
  else
    problem "no native build (QUILLO_NATIVE_BUILD): measuring with empty groups"
  fi
}
journey_startup_time() {
  local ok=0 dpi=96
  quillo_running && stop_quillo
  stores_of_10000 || return 1
  time_starts || { problem "a start was not measured"; ok=1; }
  measure_peaks || ok=1
  report_startup
  return $ok
}

# --- network: the loopback web server (fake_web.py) and the journeys that use it -------------
e2e_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
web_pid=""
web_port=""
web_state="$scratch/web_state.json"
web_log="$scratch/web_log.jsonl"
# web_state KEY=VALUE...: what the loopback service serves (see fake_web.py).
web_state() {
  python3 -c 'import json, sys; print(json.dumps(dict(a.split("=", 1) for a in sys.argv[1:]), ensure_ascii=False))' \
    "$@" >"$web_state"
}
start_fake_web() {
  rm -f "$scratch/web_port"
  : >"$web_log"
  python3 "$e2e_dir/fake_web.py" "$scratch/web_port" "$web_state" "$web_log" >>"$logs/web.log" 2>&1 &
  web_pid=$!
  wait_until 10 test -s "$scratch/web_port" || { problem "the loopback web server did not start"; return 1; }
  web_port=$(cat "$scratch/web_port")
}
stop_fake_web() {
  [ -n "$web_pid" ] && kill "$web_pid" 2>/dev/null && wait "$web_pid" 2>/dev/null
  web_pid=""
}
# The requests the server saw whose path starts with PREFIX, one JSON object a line.
web_requests() { grep -F "\"path\": \"$1" "$web_log"; }
# Sets PX and PY to the centre of the panel's visible control whose whole text is TEXT.
control_centre() {
  local line x y w h
  line=$(panel places | awk -v t="$1" '{ n = $1 " " $2 " " $3 " " $4 " "; if (substr($0, length(n) + 1) == t) { print; exit } }')
  [ -n "$line" ] || return 1
  read -r x y w h _ <<<"$line"
  PX=$((x + w / 2)) PY=$((y + h / 2))
}
tip_shows() { panel texts | grep -qxF -- "$1"; }
# Quillo started anew with the services at SITE, the loopback server by default.
quillo_on_fake_web() {
  local site=${1:-http://127.0.0.1:$web_port}
  quillo_running && stop_quillo
  add_setting 网络服务 发布页地址 "$site/home/"
  add_setting 网络服务 文件列表地址 "$site"
  add_setting 网络服务 留言板地址 "$site"
  start_quillo
  wait_until 30 has_window "$title" || { problem "no Quillo window"; return 1; }
  sleep 1
}

journey_http_transports() {
  local output status
  start_fake_web || return 1
  output=$(win "$helpers/http_checks.exe" "$web_port")
  status=$?
  sed 's/^/  /' <<<"$output"
  stop_fake_web
  return $status
}

# A release published with scripts/publish-release.sh, served by a stock static server on the
# loopback address. Sets site to its address; its requests go to $scratch/static.log.
static_pid=""
site=""
serve_published() {
  : >"$scratch/static.out"
  : >"$scratch/static.log"
  python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$1" \
    >"$scratch/static.out" 2>"$scratch/static.log" &
  static_pid=$!
  wait_until 10 grep -q 'port [0-9]' "$scratch/static.out" || { problem "the static server did not start"; return 1; }
  site="http://127.0.0.1:$(grep -o 'port [0-9]*' "$scratch/static.out" | cut -d' ' -f2)"
}
stop_serving() {
  [ -n "$static_pid" ] && kill "$static_pid" 2>/dev/null && wait "$static_pid" 2>/dev/null
  static_pid=""
}

journey_update_check() {
  local ok=0 X Y WIDTH HEIGHT PX PY desktop_dir published="$scratch/published" program zone
  desktop_dir="$WINEPREFIX/drive_c/users/$USER/Desktop"
  program="$desktop_dir/QuilloV19.9.14/Quillo.exe"
  "$e2e_dir/../../scripts/publish-release.sh" 19.9.14 "$helpers/bare_window.exe" "$published" >/dev/null ||
    { problem "publish-release.sh failed"; return 1; }
  serve_published "$published" || return 1
  quillo_running && stop_quillo
  if [ ! -f "$data_folder/Set up.ini" ]; then  # a first start writes the settings file
    start_quillo
    wait_until 30 test -f "$data_folder/Set up.ini" || problem "no settings file after a first start"
    sleep 1
    stop_quillo
  fi
  add_setting 网络服务 发布页地址 "$site/"
  add_setting 网络服务 文件列表地址 "$site"
  start_quillo
  wait_until 30 has_window "$title" || { problem "no Quillo window"; stop_serving; return 1; }
  sleep 1
  open_program_settings
  wait_until 5 control_centre "V19.9.13.  检查更新" || { problem "no update button"; stop_serving; return 1; }
  xdotool mousemove $((X + PX)) $((Y + PY)) click 1
  wait_until 15 test -f "$program" || { problem "no QuilloV19.9.14\\Quillo.exe on the desktop"; ok=1; }
  cmp -s "$helpers/bare_window.exe" "$program" || { problem "the written Quillo.exe differs from the release"; ok=1; }
  # Wine keeps no alternate data streams: the stream the program opens is a file of that name.
  zone=$(tr -d '\r' <"$program:Zone.Identifier" 2>/dev/null)
  [ "$zone" = "$(printf '[ZoneTransfer]\nZoneId=3\nHostUrl=%s/release/19.9.14/Quillo.exe' "$site")" ] ||
    { problem "the zone mark is \"$zone\""; ok=1; }
  wait_until 5 tip_shows "已更新到桌面文件夹" || { problem "no 已更新到桌面文件夹"; ok=1; }
  screenshot update_done

  # Nothing but the program the notice's digest names is written; a failed download leaves no
  # folder, and a notice without a digest asks for no program at all.
  local version=19.9.14 what
  for what in "no hash" "hash" "html" "status"; do
    version=19.9.$((${version##*.} + 1))
    "$e2e_dir/../../scripts/publish-release.sh" "$version" "$helpers/bare_window.exe" "$published" >/dev/null
    case $what in
      "no hash") sed -i 's/|SHA-256 [0-9a-f]*】/|说明】/' "$published/index.html" ;;
      hash) sed -i "s/|SHA-256 [0-9a-f]*】/|SHA-256 $(printf '0%.0s' $(seq 64))】/" "$published/index.html" ;;
      html) printf '<html>%09000d</html>' 0 >"$published/release/$version/Quillo.exe" ;;
      status) rm "$published/release/$version/Quillo.exe" ;;
    esac
    : >"$scratch/static.log"
    wait_until 10 eval '! tip_shows "已更新到桌面文件夹" && ! tip_shows "更新失败！"'
    xdotool mousemove $((X + PX)) $((Y + PY)) click 1
    wait_until 15 tip_shows "更新失败！" || { problem "$what: no 更新失败！"; ok=1; }
    [ ! -e "$desktop_dir/QuilloV$version" ] || { problem "$what: QuilloV$version was written"; ok=1; }
    if [ "$what" = "no hash" ] && grep -q 'GET /release/' "$scratch/static.log"; then
      problem "no hash: the program was asked for"; ok=1
    fi
  done
  screenshot update_failed

  # An older notice: up to date, and the caption says so.
  wait_until 10 eval '! tip_shows "更新失败！"'
  "$e2e_dir/../../scripts/publish-release.sh" 19.9.12 "$helpers/bare_window.exe" "$published" >/dev/null
  xdotool mousemove $((X + PX)) $((Y + PY)) click 1
  wait_until 10 tip_shows "已是最新版本" || { problem "the caption did not become 已是最新版本"; ok=1; }
  tip_shows "当前已是最新版本~" || { problem "no 当前已是最新版本~"; ok=1; }
  screenshot update_up_to_date
  stop_serving
  return $ok
}

# While a slow release is on its way the panel answers at once.
journey_update_while_downloading() {
  local ok=0 X Y WIDTH HEIGHT PX PY release="$helpers/bare_window.exe"
  web_state notice="19.9.14|Quillo发布|SHA-256 $(sha256sum "$release" | cut -d' ' -f1)" release="$release" releaseDelay=3
  start_fake_web || return 1
  quillo_on_fake_web || { stop_fake_web; return 1; }
  open_program_settings
  wait_until 5 control_centre "V19.9.13.  检查更新" || { problem "no update button"; stop_fake_web; return 1; }
  xdotool mousemove $((X + PX)) $((Y + PY)) click 1
  wait_until 3 eval 'timeout 2 wine "$helpers/panel_probe.exe" texts 2>/dev/null | tr -d "\r" | grep -qxF "更新中，请稍后...."' ||
    { problem "the panel did not show 更新中 while the download ran"; ok=1; }
  screenshot update_running
  wait_until 15 tip_shows "已更新到桌面文件夹" || { problem "no 已更新到桌面文件夹"; ok=1; }
  stop_fake_web
  return $ok
}

# user_proxy [HOST:PORT]: the proxy of the user's Internet settings, or none. Windows keeps
# it twice, as values and in the connection settings block, and Wine's WinINet reads the one,
# its WinHTTP the other.
user_proxy() {
  local settings='HKCU\Software\Microsoft\Windows\CurrentVersion\Internet Settings'
  if [ -z "${1:-}" ]; then
    win reg add "$settings" /v ProxyEnable /t REG_DWORD /d 0 /f >/dev/null
    win reg delete "$settings\Connections" /v DefaultConnectionSettings /f >/dev/null
    return 0
  fi
  win reg add "$settings" /v ProxyEnable /t REG_DWORD /d 1 /f >/dev/null &&
    win reg add "$settings" /v ProxyServer /d "$1" /f >/dev/null &&
    win reg add "$settings\Connections" /v DefaultConnectionSettings /t REG_BINARY /f /d "$(python3 -c '
import struct, sys
proxy = sys.argv[1].encode()
# Version, change count, flags (direct and proxy), the proxy, an empty bypass list and script URL.
block = struct.pack("<IIII", 0x46, 1, 3, len(proxy)) + proxy + struct.pack("<II", 0, 0) + bytes(32)
print(block.hex())' "$1")" >/dev/null
}

# With a proxy in the user's Internet settings, the update check's requests go through it: the
# services are named by a host that resolves nowhere, so only the proxy can reach them. The
# listing links the release over plain http to that host, which is not this computer: the
# program is never asked for.
journey_update_through_user_proxy() {
  local ok=0 X Y WIDTH HEIGHT PX PY desktop_dir proxy_pid proxy_log="$scratch/proxy_log.jsonl" path
  desktop_dir="$WINEPREFIX/drive_c/users/$USER/Desktop"
  web_state notice="19.9.30|Quillo发布|SHA-256 $(sha256sum "$helpers/bare_window.exe" | cut -d' ' -f1)" \
    release="$helpers/bare_window.exe"
  start_fake_web || return 1
  rm -f "$scratch/proxy_port"
  : >"$proxy_log"
  python3 "$e2e_dir/fake_proxy.py" "$scratch/proxy_port" "$proxy_log" "$web_port" >>"$logs/proxy.log" 2>&1 &
  proxy_pid=$!
  wait_until 10 test -s "$scratch/proxy_port" || { problem "the loopback proxy did not start"; ok=1; }
  user_proxy "127.0.0.1:$(cat "$scratch/proxy_port")" || { problem "could not set the user's proxy"; ok=1; }
  if quillo_on_fake_web "http://quillo.test:$web_port"; then
    open_program_settings
    wait_until 5 control_centre "V19.9.13.  检查更新" || problem "no update button"
    xdotool mousemove $((X + PX)) $((Y + PY)) click 1
    wait_until 20 tip_shows "更新失败！" || { problem "no 更新失败！ for a plain http release"; ok=1; }
    [ ! -e "$desktop_dir/QuilloV19.9.30" ] || { problem "QuilloV19.9.30 was written"; ok=1; }
  else
    ok=1
  fi
  for path in /home/ /f_ht/ajcx/ml.aspx /f_ht/ajcx/wj.aspx; do
    grep -qF "\"url\": \"http://quillo.test:$web_port$path" "$proxy_log" ||
      { problem "$path did not pass through the proxy"; ok=1; }
  done
  ! grep -qF /release/ "$proxy_log" || { problem "the plain http release was asked for"; ok=1; }
  user_proxy
  stop_quillo
  kill "$proxy_pid" 2>/dev/null && wait "$proxy_pid" 2>/dev/null
  stop_fake_web
  return $ok
}

# A quit while the update check or the feedback form waits for a server that never answers
# ends the process at once, and the next start is not taken for a second instance.
journey_quit_during_requests() {
  local ok=0 X Y WIDTH HEIGHT PX PY FX FY
  start_fake_web || return 1
  quillo_on_fake_web "http://127.0.0.1:$web_port/never" || { stop_fake_web; return 1; }
  open_program_settings
  wait_until 5 control_centre "V19.9.13.  检查更新" || { problem "no update button"; stop_fake_web; return 1; }
  xdotool mousemove $((X + PX)) $((Y + PY)) click 1
  wait_until 10 eval 'web_requests /never/home/ >/dev/null' || { problem "the release page was not asked for"; ok=1; }
  exit_from_tray 3 || { problem "during the update check"; ok=1; }
  stop_quillo  # when it lingered

  start_quillo
  wait_until 30 has_window "$title" || { problem "no window at the next start"; stop_fake_web; return 1; }
  sleep 1
  open_feedback_form || { stop_fake_web; return 1; }
  submit_feedback 'waiting' qq123456
  wait_until 10 eval 'web_requests /never/f_ht/ajcx/lyd.aspx >/dev/null' || { problem "the board was not asked"; ok=1; }
  exit_from_tray 3 || { problem "during the feedback send"; ok=1; }
  stop_quillo
  stop_fake_web
  return $ok
}

# The feedback form on the about page, in a window made tall enough to show it (on an
# 800-pixel screen the window is 552 pixels high and the form lies below it). Sets FX and FY
# to the submit button's place in the window.
open_feedback_form() {
  win "$helpers/place_window.exe" Quillo.MainWindow 488 40 304 713 || problem "could not make the window taller"
  sleep 0.5
  window_geometry "$title"
  xdotool mousemove $((X + 123)) $((Y + 50)) click 1  # 设 置
  sleep 0.5
  xdotool mousemove $((X + 248)) $((Y + 87)) click 1  # 打赏/联系作者
  wait_until 5 control_centre "提交" || { problem "no 提交 button"; return 1; }
  FX=$PX FY=$PY
}
# submit_feedback MESSAGE CONTACT [SCREENSHOT]: types both (a newline in MESSAGE is Return),
# takes the screenshot when named, and submits.
submit_feedback() {
  # The message edit lies above the button, the contact edit left of it.
  xdotool mousemove $((X + FX - 100)) $((Y + FY - 62)) click 1
  sleep 0.5
  xdotool type --delay 40 "$1"
  xdotool mousemove $((X + FX - 68)) $((Y + FY)) click 1
  sleep 0.5
  xdotool type --delay 40 "$2"
  sleep 0.3
  [ -z "${3:-}" ] || screenshot "$3"
  xdotool mousemove $((X + FX)) $((Y + FY)) click 1
}

journey_feedback() {
  local ok=0 X Y WIDTH HEIGHT PX PY FX FY arrived
  web_state notice=""
  start_fake_web || return 1
  quillo_on_fake_web || { stop_fake_web; return 1; }
  open_feedback_form || { stop_fake_web; return 1; }
  submit_feedback $'a&b=c\nx%y#z' qq123456 feedback_typed
  wait_until 10 eval 'web_requests /f_ht/ajcx/lyd.aspx >/dev/null' || { problem "the board got no request"; ok=1; }
  arrived=$(web_requests /f_ht/ajcx/lyd.aspx | tail -n1 | python3 -c '
import json, sys, urllib.parse
query = urllib.parse.parse_qs(urllib.parse.urlsplit(json.loads(sys.stdin.read())["path"]).query)
print(repr(query["nr"][0]))')
  [ "$arrived" = "'a&b=c\\r\\nx%y#z\\r\\n联系我:qq123456'" ] || { problem "the board got the message $arrived"; ok=1; }
  wait_until 5 tip_shows "已提交，感谢您的支持" || { problem "no 已提交，感谢您的支持"; ok=1; }
  [ -n "$(mapped_dlls "$(quillo_process)" winhttp)" ] || { problem "WinHTTP is not mapped after a request"; ok=1; }
  ! tip_shows "qq123456" || { problem "the contact edit was not emptied"; ok=1; }
  screenshot feedback_sent

  # With the board down the user is told, and the texts stay.
  stop_fake_web
  wait_until 10 eval '! tip_shows "已提交，感谢您的支持"'
  submit_feedback 'still here' qq654321
  wait_until 10 tip_shows "提交失败，请检查网络后再试~" || { problem "no 提交失败 with the board down"; ok=1; }
  tip_shows "still here" && tip_shows "qq654321" || { problem "the texts did not stay in the edits"; ok=1; }
  screenshot feedback_not_sent
  stop_quillo
  return $ok
}

# --- maintenance: backup and restore, moving the data folder, auto-start ----------------------
# The program-settings page: "设 置", then "软件设置"; its controls sit 109 pixels down.
open_program_settings() {
  window_geometry "$title"
  xdotool mousemove $((X + 123)) $((Y + 50)) click 1
  sleep 0.5
  xdotool mousemove $((X + 165)) $((Y + 87)) click 1
  sleep 0.5
}
back_to_group_one() { xdotool mousemove $((X + 27)) $((Y + 50)) click 1; sleep 0.5; }
desktop_backups() { find -L "$WINEPREFIX/drive_c/users/$USER/Desktop" "$HOME/Desktop" -path '*Quillo备份*' -name "$1" 2>/dev/null | head -n1; }

# Backup, then the entries change, then restore brings the old ones back into group one's list
# and its hover text.
journey_backup_and_restore() {
  local ok=0 X Y WIDTH HEIGHT archive rows_before expected='您好，这是第1组的第1条回复。'
  start_on_sample_stores 5 || return 1
  sleep 1.5
  rows_before=$(panel rows)
  open_program_settings
  xdotool mousemove $((X + 122)) $((Y + 477)) click 1  # "备 份"
  wait_until 15 eval '[ -n "$(desktop_backups "备份*.oO")" ]' || { problem "no archive on the desktop"; return 1; }
  archive=$(desktop_backups "备份*.oO")
  echo "  wrote $(basename "$archive")"
  panel texts | grep -qx '已备份到桌面!' || { problem "no \"已备份到桌面!\""; ok=1; }
  [ -n "$(desktop_backups Quillo.exe)" ] || { problem "no Quillo.exe beside the archive"; ok=1; }
  unzip -tq "$archive" >/dev/null || { problem "unzip -t finds the archive damaged"; ok=1; }
  screenshot backup_done
  back_to_group_one
  stop_quillo

  "$QUILLO_NATIVE_BUILD/tests/make_sample_stores" "$data_folder" kinds || { problem "no changed stores"; return 1; }
  cp "$archive" "$WINEPREFIX/drive_c/restore.oO"
  start_quillo
  wait_until 30 has_window "$title" || { problem "no Quillo window"; return 1; }
  sleep 1.5
  [ "$(panel rows)" != "$rows_before" ] || { problem "the entries did not change before the restore"; ok=1; }
  open_program_settings
  xdotool mousemove $((X + 191)) $((Y + 477)) click 1  # "还 原"
  wait_until 15 has_window '打开|Open' || { problem "no open-file dialog"; return 1; }
  sleep 1
  screenshot restore_dialog
  xdotool key ctrl+a
  xdotool type --delay 30 'C:\restore.oO'
  xdotool key Return
  wait_until 15 eval 'panel texts | grep -qx "数据已还原~"' || { problem "no \"数据已还原~\": $(panel texts | grep -m1 还原)"; ok=1; }
  screenshot restore_done
  back_to_group_one
  wait_until 5 eval '[ "$(panel rows)" = "$rows_before" ]' ||
    { problem "group one after the restore shows $(panel rows | head -n2 | paste -sd' ')"; ok=1; }
  xdotool mousemove $((X + 150)) $((Y + 77))  # over row 1
  wait_until 3 eval '[[ "$(panel balloon)" == *"$expected"* ]]' ||
    { problem "hovering row 1 shows '$(panel balloon)'"; ok=1; }
  stop_quillo
  return $ok
}

# --- group transfer: a group exported to a CSV file and imported into another ---------------
# Groups one and two on, in the settings Quillo reads at its next start.
enable_groups_one_and_two() {
  local ini="$data_folder/Set up.ini"
  touch "$ini"
  iconv -f GB18030 -t UTF-8 "$ini" | grep -v '^分组[一二]=' | iconv -f UTF-8 -t GB18030 >"$ini.new" && mv "$ini.new" "$ini"
  add_setting 分组配置 分组二 '1|售 前|'
  add_setting 分组配置 分组一 '1|聊 天|'
}
# with_settings_put_back COMMAND...: runs a journey's steps, then stops Quillo and puts its
# settings file back as it was: later journeys click where one group puts the tabs.
with_settings_put_back() {
  local ini="$data_folder/Set up.ini" kept="$scratch/settings_kept.ini" status
  quillo_running && stop_quillo
  rm -f "$kept"
  [ -f "$ini" ] && cp "$ini" "$kept"
  "$@"
  status=$?
  stop_quillo
  rm -f "$ini"
  [ -f "$kept" ] && mv "$kept" "$ini"
  return $status
}
# hover_texts: the hover tip of each of the first three rows of the list shown.
hover_texts() {
  local row
  for row in 0 1 2; do
    xdotool mousemove $((X + 150)) $((Y + 250)) && sleep 0.3
    xdotool mousemove $((X + 150)) $((Y + 77 + row * 27))
    sleep 0.8
    # Without the hotkey line group one's rows show when F1-F10 are on.
    echo "row $row: $(panel balloon | sed 's/^快捷键：F[0-9]*\\n\\n//' | paste -sd'|')"
  done
}

# "导出" on the chat-settings page writes group one to a CSV file; "导入" of group two reads it
# back, and after "否" (replace) group two shows the same rows and hover texts as group one.
journey_group_transfer() { with_settings_put_back transfer_a_group; }
transfer_a_group() {
  local ok=0 X Y WIDTH HEIGHT rows_one hovers_one csv="$WINEPREFIX/drive_c/group1.csv"
  quillo_running && stop_quillo
  mkdir -p "$data_folder"  # when this journey runs first
  "$QUILLO_NATIVE_BUILD/tests/make_sample_stores" "$data_folder" 5 || { problem "no sample stores"; return 1; }
  enable_groups_one_and_two
  rm -f "$csv"
  start_quillo
  wait_until 30 has_window "$title" || { problem "no Quillo window"; return 1; }
  sleep 1.5
  window_geometry "$title"
  rows_one=$(panel rows)
  hovers_one=$(hover_texts)
  xdotool mousemove $((X + 171)) $((Y + 50)) click 1  # "设 置" after two groups: the chat settings
  sleep 0.8
  screenshot group_transfer_settings
  xdotool mousemove $((X + 198)) $((Y + 170)) click 1  # group one's "导出"
  wait_until 15 has_window '^(另存为|Save As)$' || { problem "no save-file dialog"; return 1; }
  sleep 0.8
  xdotool key ctrl+a
  xdotool type --delay 40 'C:\group1'  # the dialog adds the filter's ".csv"
  xdotool key Return
  wait_until 10 test -s "$csv" || { problem "no C:\group1.csv"; return 1; }
  wait_until 5 tip_shows "已导出 5 条" || { problem "no 已导出 5 条"; ok=1; }
  [ "$(head -c3 "$csv" | od -An -tx1 | tr -d ' ')" = efbbbf ] || { problem "the file has no UTF-8 mark"; ok=1; }
  head -n1 "$csv" | grep -q '^.分组,类型,备注,内容' || { problem "the header is $(head -n1 "$csv")"; ok=1; }

  xdotool mousemove $((X + 239)) $((Y + 199)) click 1  # group two's "导入"
  choose_in_dialog 'C:\group1.csv' || return 1
  wait_until 10 has_window '^导入语录$' || { problem "no question whether to add or replace"; return 1; }
  screenshot group_transfer_question
  xdotool key n  # "否": replace
  wait_until 10 tip_shows "已替换为 5 条" || { problem "no 已替换为 5 条"; ok=1; }
  screenshot group_transfer_imported
  xdotool mousemove $((X + 75)) $((Y + 50)) click 1  # group two
  sleep 0.8
  [ "$(panel rows)" = "$rows_one" ] ||
    { problem "group two shows $(panel rows | head -n3 | paste -sd' '), group one $(head -n3 <<<"$rows_one" | paste -sd' ')"; ok=1; }
  [ "$(hover_texts)" = "$hovers_one" ] || { problem "hover texts differ: $(hover_texts | head -n1) / $(head -n1 <<<"$hovers_one")"; ok=1; }
  echo "  $(head -n1 <<<"$hovers_one")"
  back_to_group_one
  return $ok
}

# "跟随" makes group one follow C:\team.csv, with the refresh period shortened to 3 seconds: the
# group shows the file's rows, then a row added to the file within one refresh; a second click
# stops following.
journey_group_follow() { with_settings_put_back follow_a_file; }
follow_a_file() {
  local ok=0 X Y WIDTH HEIGHT csv="$WINEPREFIX/drive_c/team.csv"
  quillo_running && stop_quillo
  mkdir -p "$data_folder"
  "$QUILLO_NATIVE_BUILD/tests/make_sample_stores" "$data_folder" 5 || { problem "no sample stores"; return 1; }
  enable_groups_one_and_two
  add_setting 分组配置 跟随刷新秒 3
  printf '\xEF\xBB\xBF类型,备注,内容\r\n,团队一,第一条\r\n,团队二,第二条\r\n' >"$csv"
  start_quillo
  wait_until 30 has_window "$title" || { problem "no Quillo window"; return 1; }
  sleep 1.5
  window_geometry "$title"
  xdotool mousemove $((X + 171)) $((Y + 50)) click 1  # "设 置" after two groups: the chat settings
  sleep 0.8
  xdotool mousemove $((X + 280)) $((Y + 170)) click 1  # group one's "跟随"
  wait_until 10 has_window '^跟随文件$' || { problem "no question: a file or an address, and the entries replaced"; return 1; }
  xdotool key y
  wait_until 10 no_window '^跟随文件$' || { problem "the question stayed open"; ok=1; }
  choose_in_dialog 'C:\team.csv' || return 1
  sleep 1
  screenshot group_follow_settings
  back_to_group_one
  wait_until 10 eval '[ "$(panel rows | head -n1)" = "count 2" ]' || { problem "group one shows $(panel rows | head -n1), not the file's 2 rows"; ok=1; }
  printf ',团队三,第三条\r\n' >>"$csv"
  wait_until 8 eval 'panel rows | grep -q 团队三' || { problem "the row added to the file is not shown: $(panel rows | paste -sd' ')"; ok=1; }
  screenshot group_follow_refreshed
  xdotool mousemove $((X + 171)) $((Y + 50)) click 1
  sleep 0.8
  xdotool mousemove $((X + 280)) $((Y + 170)) click 1  # "跟随中": stop following
  wait_until 10 has_window '^停止跟随$' || { problem "no question whether to stop following"; ok=1; }
  xdotool key y
  wait_until 5 tip_shows "已停止跟随" || { problem "no 已停止跟随"; ok=1; }
  follow_an_address || ok=1
  back_to_group_one
  return $ok
}

# "跟随" again, answered "否": the address box takes an https address only. A plain http one is
# refused; an https one is followed (the server cannot be reached here, so the group keeps its
# copy and says so), and following stops again.
follow_an_address() {
  local ok=0 address
  for address in 'http://team.test/a.csv' 'https://team.invalid/a.csv'; do
    xdotool mousemove $((X + 280)) $((Y + 170)) click 1
    wait_until 10 has_window '^跟随文件$' || { problem "no question before following $address"; return 1; }
    xdotool key n
    wait_until 10 has_window '^跟随网址$' || { problem "no address box"; return 1; }
    xdotool type --delay 20 "$address"
    sleep 0.3
    screenshot group_follow_address
    xdotool key Return
    wait_until 10 no_window '^跟随网址$' || { problem "the address box stayed open"; return 1; }
    case $address in
      http:*) wait_until 5 tip_shows "网址要以 https:// 开头" || { problem "plain http was not refused"; ok=1; } ;;
      *) wait_until 30 tip_shows "跟随文件读取失败，未更新" || { problem "no tip that the address could not be read"; ok=1; } ;;
    esac
  done
  grep -q '^跟随一=https://team.invalid/a.csv' <(iconv -f GB18030 -t UTF-8 "$data_folder/Set up.ini" | tr -d '\r') ||
    { problem "the https address is not in the settings"; ok=1; }
  xdotool mousemove $((X + 280)) $((Y + 170)) click 1
  wait_until 10 has_window '^停止跟随$' || { problem "no question whether to stop following the address"; return 1; }
  xdotool key y
  wait_until 5 tip_shows "已停止跟随" || { problem "following the address did not stop"; ok=1; }
  return $ok
}

# "浏览" moves the data folder, here to the folder the dialog offers first (the desktop); after
# a restart every entry is there and the registry names the new folder.
journey_move_data_folder() {
  local ok=0 X Y WIDTH HEIGHT rows_before target="$WINEPREFIX/drive_c/users/$USER/Desktop/Quillo数据"
  local moved_windows="C:\\users\\$USER\\Desktop\\Quillo数据"
  start_on_sample_stores 5 || return 1
  sleep 1.5
  rows_before=$(panel rows)
  open_program_settings
  xdotool mousemove $((X + 267)) $((Y + 421)) click 1  # "浏览"
  wait_until 15 has_window '^选择文件夹$' || { problem "no folder dialog"; return 1; }
  sleep 1
  screenshot folder_dialog
  xdotool key Return  # "确定" on the desktop
  wait_until 20 test -f "$target/Data.edb" || { problem "nothing arrived in $target"; ok=1; }
  sleep 1
  [ "$(registry_value "$config_key" "$config_value")" = "$moved_windows" ] ||
    { problem "the registry names '$(registry_value "$config_key" "$config_value")'"; ok=1; }
  [ ! -e "$data_folder" ] || { problem "the old folder is still there"; ok=1; }
  panel texts | grep -qxF "$moved_windows" || { problem "the data path edit does not show the new folder"; ok=1; }
  screenshot data_folder_moved
  back_to_group_one
  stop_quillo
  start_quillo
  wait_until 30 has_window "$title" || { problem "no Quillo window after the restart"; return 1; }
  sleep 1.5
  [ "$(panel rows)" = "$rows_before" ] || { problem "after the restart group one shows $(panel rows | head -n2 | paste -sd' ')"; ok=1; }
  stop_quillo
  # Later journeys use the default folder again.
  win reg add 'HKCU\Software\Quillo\配置' /v "$config_value" /d "$data_folder_windows" /f >/dev/null
  mkdir -p "$data_folder" && cp -r "$target/." "$data_folder/" && rm -rf "$target"
  return $ok
}

# The auto-start box writes the quoted program path under the Run key and removes it again.
journey_auto_start() {
  local ok=0 X Y WIDTH HEIGHT run_key='Software\Microsoft\Windows\CurrentVersion\Run' value
  quillo_running || start_quillo
  wait_until 30 has_window "$title" || { problem "no Quillo window"; return 1; }
  sleep 1.5
  open_program_settings
  xdotool mousemove $((X + 142)) $((Y + 137)) click 1  # "开启"
  wait_until 5 eval 'value=$(registry_value "$run_key" Quillo); [ -n "$value" ]' || { problem "no Run value after ticking"; ok=1; }
  [[ "$value" == '"'*'\Quillo.exe"' ]] || { problem "the Run value is '$value'"; ok=1; }
  echo "  Run value: $value"
  screenshot auto_start_on
  xdotool mousemove $((X + 142)) $((Y + 137)) click 1
  wait_until 5 eval '! registry_value "$run_key" Quillo >/dev/null' || { problem "the Run value stayed after unticking"; ok=1; }
  back_to_group_one
  stop_quillo
  return $ok
}

# largest_process REGEX: the Wine process that runs the program whose command line matches,
# the largest of those named so in this run's prefix (other runs may go on beside this one).
largest_process() {
  local pid best=0 best_pid="" rss
  for pid in $(pgrep -f "$1"); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
    rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
    [ -n "$rss" ] && [ "$rss" -gt "$best" ] && best=$rss best_pid=$pid
  done
  echo "$best_pid"
}
# Emoticons: the Wine process that runs Quillo.exe.
quillo_process() { largest_process 'Quillo\.exe'; }
# mapped_dlls PROCESS REGEX: the DLLs named by REGEX that the Wine process PROCESS has mapped.
mapped_dlls() { grep -oiE "/($2)\.dll\$" "/proc/$1/maps" 2>/dev/null | tr -d / | sort -u | paste -sd' '; }
# Its resident memory in kB, and the processor time it has used in clock ticks.
quillo_rss_kb() { awk '/^VmRSS/ { print $2 }' "/proc/$1/status" 2>/dev/null; }
quillo_cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null; }
# choose_in_dialog PATH: types PATH into the open-file dialog that a right click opened.
choose_in_dialog() {
  wait_until 15 has_window '^(打开|Open)$' || { problem "no open-file dialog"; return 1; }
  sleep 0.8
  xdotool type --delay 40 "$1"
  xdotool key Return
  wait_until 10 no_window '^(打开|Open)$' || { problem "the open-file dialog stayed open"; return 1; }
  sleep 1
}
# The places of the enlarged emoticons (52x52), one per line.
enlarged() { panel pictures | grep ' 52 52$' | paste -sd'|'; }
last_offered() { grep '^offered' "$log" | tail -n1 | tr -d '\r'; }
# The user clicks into the chat input again: a file dialog left Quillo in front.
click_into_chat() {
  local X Y WIDTH HEIGHT
  window_geometry 'Fake chat'
  xdotool mousemove $((X + 60)) $((Y + 60)) click 1
  sleep 0.5
}
temporary_copy() { find "$WINEPREFIX/drive_c/users" -name "$1" 2>/dev/null | head -n1; }

# A built-in emoticon is pasted as a bitmap and sent; a GIF chosen for a slot through the right
# click's dialog is pasted as HTML naming its temporary copy beside a bitmap, a PNG as a
# bitmap; the user's clipboard is back after each; the slots are filled again after a restart.
journey_emoticons() {
  local ok=0 log chat X Y WIDTH HEIGHT before after offered copy ticks process seven eight left top
  chat_with_entries emo.log 基本配置 发送规则 1 || return 1
  cp "$build/emoticons/emoticon02.gif" "$WINEPREFIX/drive_c/cat.gif"
  cp "$(dirname "$0")/../../src/win32/row_images.png" "$WINEPREFIX/drive_c/dog.png"
  win "$helpers/clipboard_tool.exe" set "用户自己的文字" || { problem "could not set the clipboard"; ok=1; }
  window_geometry "$title"
  xdotool mousemove $((X + 150)) $((Y + 20))  # the title area, over no picture and no list
  sleep 1
  process=$(quillo_process)
  ticks=$(quillo_cpu_ticks "$process")
  sleep 5
  echo "  processor time over 5 s idle on the first group: $(($(quillo_cpu_ticks "$process") - ticks)) ticks of 10 ms"
  before=$(quillo_rss_kb "$process")
  xdotool mousemove $((X + 75)) $((Y + 50)) click 1  # 表 情
  sleep 2
  after=$(quillo_rss_kb "$process")
  echo "  resident memory: $before kB before the emoticon page, $after kB with it shown"
  [ $((after - before)) -lt 8192 ] || { problem "the page added more than 8 MB"; ok=1; }
  xdotool mousemove $((X + 150)) $((Y + 20))
  sleep 1
  ticks=$(quillo_cpu_ticks "$process")
  sleep 5
  echo "  processor time over 5 s idle on the emoticon page: $(($(quillo_cpu_ticks "$process") - ticks)) ticks of 10 ms"

  # Growth under the pointer: picture 7 slowly, one jump to picture 8, then out of the window
  # across picture 12 at the right border; one picture at most is enlarged (52x52).
  xdotool mousemove $((X + 20)) $((Y + 150)); sleep 0.3
  xdotool mousemove $((X + 26)) $((Y + 143)); sleep 0.3
  xdotool mousemove $((X + 27)) $((Y + 144)); sleep 0.8
  seven=$(enlarged)
  [[ "$seven" =~ ^[0-9]+\ [0-9]+\ 52\ 52$ ]] || { problem "picture 7 under the pointer: '$seven'"; ok=1; }
  xdotool mousemove $((X + 77)) $((Y + 144)); sleep 0.3
  xdotool mousemove $((X + 78)) $((Y + 145)); sleep 0.8
  eight=$(enlarged)
  read -r left top _ <<<"$seven"
  [ "$eight" = "$((left + 50)) $top 52 52" ] || { problem "after a jump to picture 8: '$eight'"; ok=1; }
  xdotool mousemove $((X + 277)) $((Y + 144)); sleep 0.3
  xdotool mousemove $((X + 278)) $((Y + 145)); sleep 0.5
  xdotool mousemove $((X + 340)) $((Y + 145)); sleep 0.8
  [ -z "$(enlarged)" ] || { problem "after leaving across picture 12: '$(enlarged)'"; ok=1; }

  xdotool mousemove $((X + 227)) $((Y + 93))  # built-in picture 5
  sleep 1
  screenshot emoticon_under_pointer
  xdotool click 1
  sleep 1.5
  offered=$(last_offered)
  [[ " $offered " == *" 8 "* ]] || { problem "a built-in picture offered '$offered', no CF_DIB"; ok=1; }
  grep -q '^pasted-bitmap 56x56' "$log" || { problem "the chat got no 56x56 bitmap"; ok=1; }
  grep -q '^sent' "$log" || { problem "Enter did not send the picture"; ok=1; }
  [ "$(clipboard)" = "用户自己的文字 html" ] || { problem "the user's clipboard is not back: $(clipboard)"; ok=1; }

  xdotool mousemove $((X + 39)) $((Y + 518)) click 3  # slot 1
  choose_in_dialog 'C:\cat.gif' || ok=1
  copy=$(temporary_copy Quillo43.gif)
  cmp -s "$copy" "$WINEPREFIX/drive_c/cat.gif" || { problem "no temporary copy Quillo43.gif of cat.gif"; ok=1; }
  click_into_chat
  xdotool mousemove $((X + 39)) $((Y + 518)) click 1
  sleep 1.5
  offered=$(last_offered)
  [[ "$offered" == *"=HTML Format"* && " $offered " == *" 8 "* ]] ||
    { problem "a user GIF offered '$offered'"; ok=1; }
  grep -q '^pasted-html .*Quillo43.gif' "$log" || { problem "the HTML did not name Quillo43.gif"; ok=1; }
  [ "$(clipboard)" = "用户自己的文字 html" ] || { problem "the user's clipboard is not back: $(clipboard)"; ok=1; }

  xdotool mousemove $((X + 114)) $((Y + 518)) click 3  # slot 2
  choose_in_dialog 'C:\dog.png' || ok=1
  click_into_chat
  xdotool mousemove $((X + 114)) $((Y + 518)) click 1
  sleep 1.5
  offered=$(last_offered)
  [[ "$offered" != *"HTML Format"* && " $offered " == *" 8 "* ]] ||
    { problem "a user PNG offered '$offered'"; ok=1; }
  xdotool mousemove $((X + 189)) $((Y + 518)) click 3  # slot 3
  choose_in_dialog 'C:\cat.gif' || ok=1
  xdotool mousemove $((X + 150)) $((Y + 20))
  sleep 0.5
  screenshot emoticons_filled

  stop_quillo
  rm -f "$(temporary_copy Quillo43.gif)"
  start_quillo
  wait_until 30 has_window "$title" || { problem "no Quillo window after a restart"; ok=1; }
  sleep 3
  [ -n "$(temporary_copy Quillo43.gif)" ] || { problem "the temporary copy was not written again"; ok=1; }
  window_geometry "$title"
  xdotool mousemove $((X + 75)) $((Y + 50)) click 1
  sleep 1
  xdotool mousemove $((X + 150)) $((Y + 20))
  screenshot emoticons_after_restart
  [ "$ok" = 0 ] || sed 's/^/    chat: /' "$log" 2>/dev/null | head -n 12
  kill "$chat" 2>/dev/null
  stop_quillo
  return $ok
}

# --- run -------------------------------------------------------------------------------------
# --- placement journeys -----------------------------------------------------------------------
# click_control TEXT: clicks the centre of Quillo's visible control with that text.
click_control() {
  local place
  place=$(win "$helpers/control_place.exe" "$1" | tr -d '\r') || { problem "no control '$1' shown"; return 1; }
  set -- $place
  xdotool mousemove "$1" "$2" click 1
  sleep 0.5
}
# Sets X, Y, WIDTH and HEIGHT of Quillo's window as Wine has it (also when off the screen).
quillo_geometry() {
  local place
  place=$(win "$helpers/control_place.exe" window | tr -d '\r') || return 1
  read -r X Y WIDTH HEIGHT <<<"$place"
}
# quillo_at LEFT [TOP [HEIGHT]]: the panel's window is there.
quillo_at() {
  local X Y WIDTH HEIGHT
  quillo_geometry || return 1
  [ "$X" = "$1" ] && { [ -z "${2:-}" ] || [ "$Y" = "$2" ]; } && { [ -z "${3:-}" ] || [ "$HEIGHT" = "$3" ]; }
}
quillo_width() {
  local X Y WIDTH HEIGHT
  quillo_geometry && [ "$WIDTH" = "$1" ]
}
where_quillo() {
  local X Y WIDTH HEIGHT
  quillo_geometry && echo "$X,$Y ${WIDTH}x$HEIGHT"
}
# Shows the settings page with the run modes (the panel must be on the screen).
show_program_settings() {
  local X Y WIDTH HEIGHT
  quillo_geometry || return 1
  xdotool mousemove $((X + 123)) $((Y + 50)) click 1
  sleep 0.5
  xdotool mousemove $((X + 165)) $((Y + 87)) click 1
  sleep 0.5
}
# start_chat NAME.exe TITLE CLASS X Y WIDTH HEIGHT [MOVE_MS NEW_X NEW_Y]: a window program
# saved under a chat program's file name.
start_chat() {
  local file=$1
  shift
  mkdir -p "$scratch/chat_$file"
  cp "$helpers/chat_window.exe" "$scratch/chat_$file/$file"
  wine "$scratch/chat_$file/$file" "$@" >>"$logs/chat.log" 2>&1 &
  chat_pid=$!
  wait_until 15 has_window "^$1\$" || problem "the window '$1' of $file did not appear"
}
stop_chat() {
  kill "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}

# Attach mode: docks beside an accepted QQ window and follows it, parks for WeChat's settings
# and for a window too low to be a chat, and docks again at the next start.
journey_attach() {
  local ok=0 X Y WIDTH HEIGHT chat_pid qq settings low
  quillo_running || { start_quillo; wait_until 30 has_window "$title"; sleep 2; }
  quillo_geometry
  xdotool mousemove $((X + 123)) $((Y + 50)) click 1  # settings: chat programs
  sleep 0.5
  click_control 腾讯QQ || ok=1
  show_program_settings
  click_control 吸附窗口 || ok=1
  wait_until 5 quillo_at -800 || { problem "not parked after choosing attach: $(where_quillo)"; ok=1; }

  start_chat QQ.exe 张三 TXGuiFoundation 100 60 600 600 6000 200 80
  qq=$chat_pid
  wait_until 5 quillo_at 700 60 600 ||
    { problem "not docked beside the QQ window at 700,60 600 high: $(where_quillo)"; ok=1; }
  sleep 0.5
  screenshot attach_docked
  wait_until 10 quillo_at 800 80 600 ||
    { problem "did not follow the QQ window to 800,80: $(where_quillo)"; ok=1; }

  start_chat WeChat.exe 设置 WeChatSettings 300 100 500 500
  settings=$chat_pid
  wait_until 5 quillo_at -800 || { problem "not parked for WeChat's 设置: $(where_quillo)"; ok=1; }
  stop_chat "$settings"
  start_chat QQ.exe 王五 TXGuiFoundation 150 100 600 449
  low=$chat_pid
  sleep 1
  wait_until 5 quillo_at -800 || { problem "not parked for a 449-pixel window: $(where_quillo)"; ok=1; }
  stop_chat "$low"
  xdotool mousemove 400 300 click 1  # the QQ window in front again
  wait_until 5 quillo_at 800 80 600 || { problem "not docked again: $(where_quillo)"; ok=1; }

  # Stored in the settings file: the next start docks.
  stop_quillo
  start_quillo
  wait_until 30 has_window "$title" || { problem "no window after the restart"; ok=1; }
  xdotool mousemove 400 300 click 1
  wait_until 10 quillo_at 800 80 600 || { problem "not docked after the restart: $(where_quillo)"; ok=1; }
  show_program_settings
  click_control 悬浮显示 || ok=1
  stop_chat "$qq"
  return $ok
}

# The attach timer's processor time with the panel docked, against the same time floating.
journey_attach_cost() {
  local ok=0 qq chat_pid X Y WIDTH HEIGHT docked floating pid seconds=${QUILLO_CPU_SECONDS:-30}
  quillo_running || { problem "Quillo.exe is not running"; return 1; }
  # Attach mode first, so that the chat window never covers the panel's controls.
  show_program_settings
  click_control 吸附窗口 || ok=1
  start_chat QQ.exe 张三 TXGuiFoundation 100 60 600 600
  qq=$chat_pid
  wait_until 5 quillo_at 700 60 600 || { problem "not docked: $(where_quillo)"; stop_chat "$qq"; return 1; }
  # This journey's own processes: other Wine sessions may run beside it.
  own_process() {
    local candidate
    for candidate in $(pgrep -x "$1"); do
      grep -qz "^WINEPREFIX=$WINEPREFIX\$" "/proc/$candidate/environ" 2>/dev/null && { echo "$candidate"; return; }
    done
    return 1
  }
  pid=$(own_process Quillo.exe) || { problem "no process Quillo.exe of this session"; stop_chat "$qq"; return 1; }
  cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
  server_ticks() { local s; s=$(own_process wineserver64 || own_process wineserver) && cpu_ticks "$s"; }
  local a b sa sb
  a=$(cpu_ticks "$pid"); sa=$(server_ticks); sleep "$seconds"; b=$(cpu_ticks "$pid"); sb=$(server_ticks)
  docked=$((b - a)); docked_server=$((sb - sa))
  show_program_settings
  click_control 悬浮显示 || ok=1
  sleep 1
  a=$(cpu_ticks "$pid"); sa=$(server_ticks); sleep "$seconds"; b=$(cpu_ticks "$pid"); sb=$(server_ticks)
  floating=$((b - a)); floating_server=$((sb - sa))
  local hz
  hz=$(getconf CLK_TCK)
  echo "  over $seconds s: Quillo.exe $docked ticks docked, $floating floating; wineserver $docked_server and $floating_server (at $hz ticks a second)"
  awk -v d="$docked" -v f="$floating" -v s="$seconds" -v hz="$hz" 'BEGIN {
    printf "  attach mode costs %.3f%% of one core more\n", (d - f) * 100 / (s * hz) }'
  stop_chat "$qq"
  return $ok
}

# Edge hiding: the panel dragged against the left edge shrinks to a 2-pixel strip once the
# pointer leaves it, and opens again when the pointer touches the strip.
journey_edge_hide() {
  local ok=0 X Y WIDTH HEIGHT first_start=0
  # Run on its own, it starts Quillo itself; a first start's help window is closed again.
  if ! quillo_running; then
    [ -d "$data_folder" ] || first_start=1
    start_quillo
    wait_until 30 has_window "$title" || { problem "no Quillo window"; return 1; }
    if [ "$first_start" = 1 ]; then
      wait_until 15 has_window '使用说明' && win taskkill /f /im notepad.exe >/dev/null
    fi
    sleep 1
  fi
  show_program_settings
  click_control 靠边隐藏 || ok=1
  quillo_geometry
  # Dragged by its title area until its left is past the screen's edge (again when a busy
  # machine dropped some of the moves).
  for attempt in 1 2 3; do
    quillo_geometry
    [ "$X" -le 0 ] && break
    xdotool mousemove $((X + 200)) $((Y + 15)) mousedown 1
    sleep 0.3
    for step in 1 2 3 4 5; do xdotool mousemove $((X + 200 - step * (X + 30) / 5)) $((Y + 15)); sleep 0.2; done
    sleep 0.3
    xdotool mouseup 1
    sleep 0.5
  done
  xdotool mousemove 700 400
  wait_until 4 quillo_width 2 || { problem "no 2-pixel strip after the pointer left: $(where_quillo)"; ok=1; }
  quillo_geometry
  [ "$X" = 0 ] || { problem "the strip is at $X, not at the left edge"; ok=1; }
  import -window root -crop 40x${HEIGHT}+0+$Y "$shots/edge_strip.png" && echo "  screenshot $shots/edge_strip.png"
  screenshot edge_collapsed
  xdotool mousemove 0 $((Y + 300)); sleep 0.2; xdotool mousemove 1 $((Y + 301))
  wait_until 3 quillo_width 304 || { problem "not opened when the pointer touched the strip: $(where_quillo)"; ok=1; }
  quillo_at 0 || { problem "opened at $(where_quillo), not at the left edge"; ok=1; }
  xdotool mousemove 700 400
  wait_until 4 quillo_width 2 || { problem "did not shrink again: $(where_quillo)"; ok=1; }
  xdotool mousemove 1 $((Y + 300)); sleep 0.2; xdotool mousemove 0 $((Y + 301))
  wait_until 3 quillo_width 304 || { problem "not opened the second time: $(where_quillo)"; ok=1; }
  show_program_settings
  click_control 悬浮显示 || ok=1
  return $ok
}

# The grip along the bottom edge: dragged down by 100 pixels, the window and the lists grow.
journey_height_grip() {
  local ok=0 X Y WIDTH HEIGHT before after list
  quillo_running || { problem "Quillo.exe is not running"; return 1; }
  quillo_geometry
  xdotool mousemove $((X + 27)) $((Y + 50)) click 1  # the first group's list
  sleep 0.5
  list=$(win "$helpers/control_place.exe" class:SysListView32 | tr -d '\r') || { problem "no list shown"; return 1; }
  set -- $list; before=$4
  quillo_geometry
  local height=$HEIGHT
  xdotool mousemove $((X + 150)) $((Y + HEIGHT - 1)) mousedown 1
  for step in 1 2 3 4 5; do xdotool mousemove $((X + 150)) $((Y + HEIGHT - 1 + step * 20)); sleep 0.1; done
  xdotool mouseup 1
  sleep 0.5
  quillo_geometry
  [ "$HEIGHT" = $((height + 100)) ] || { problem "window $height high became $HEIGHT, expected $((height + 100))"; ok=1; }
  list=$(win "$helpers/control_place.exe" class:SysListView32 | tr -d '\r')
  set -- $list; after=$4
  [ "$after" = $((before + 100)) ] || { problem "list $before high became $after"; ok=1; }
  screenshot height_grip
  return $ok
}

# A left-handed user swaps the buttons: Quillo hears its left button while the physical left
# one stays up. The grip follows the pointer until the button it heard comes up, and the window
# keeps the height where it came up.
journey_height_grip_swapped() {
  local ok=0 X Y WIDTH HEIGHT height
  quillo_running || { problem "Quillo.exe is not running"; return 1; }
  quillo_geometry
  height=$HEIGHT
  xdotool mousemove $((X + 150)) $((Y + HEIGHT - 1))
  win "$helpers/left_button.exe" down || { problem "no window under the pointer"; return 1; }
  for step in 1 2 3 4 5; do xdotool mousemove $((X + 150)) $((Y + HEIGHT - 1 - step * 10)); sleep 0.1; done
  win "$helpers/left_button.exe" up
  sleep 0.5
  xdotool mousemove $((X + 150)) $((Y + HEIGHT - 200))
  sleep 0.5
  quillo_geometry
  [ "$HEIGHT" = $((height - 50)) ] || { problem "window $height high became $HEIGHT, expected $((height - 50))"; ok=1; }
  return $ok
}

# --- short screens: a 1366x768 display of its own -------------------------------------------
# The custom slots, 73x72 pictures, each "left top" wholly inside a window HEIGHT high.
slots_in_view() {
  local slots
  # 73 wide, or 65 in the column that ends where the page's scroll bar begins.
  slots=$(panel pictures | awk -v h="$HEIGHT" '($3 == 73 || $3 == 65) && $4 == 72 && $2 >= 0 && $2 + 72 <= h' | wc -l)
  [ "$slots" = 12 ]
}
# Sets BX, BY to the middle of the shown page's scroll bar (10 pixels wide), BH to its height.
scroll_bar_place() {
  local line
  line=$(panel pictures | awk '$3 == 10 { print; exit }')
  [ -n "$line" ] || return 1
  read -r BX BY _ BH <<<"$line"
  BX=$((BX + 5))
}
# On a 1366x768 screen the window opens 552 pixels high; the pages taller than that scroll.
# The feedback form's 提交 comes into view with the wheel and sends; the last row of custom
# slots comes into view with the scroll bar and takes a picture; every page is photographed.
short_screen_steps() {
  local ok=0 X Y WIDTH HEIGHT PX PY FX FY BX BY BH id first_start=0
  web_state notice=""
  start_fake_web || return 1
  mkdir -p "$data_folder"
  [ -f "$data_folder/使用说明.TXT" ] || first_start=1
  touch "$data_folder/Set up.ini"  # for the services' addresses, also when this journey runs alone
  quillo_on_fake_web || return 1
  if [ "$first_start" = 1 ]; then  # the help text opens in Notepad, which would take the keys
    wait_until 15 has_window '使用说明'
    win taskkill /f /im notepad.exe >/dev/null
  fi
  window_geometry "$title"
  id=$(windows_named "$title" | head -n1)
  [ "$WIDTH" = 304 ] && [ "$HEIGHT" = 552 ] || { problem "window ${WIDTH}x$HEIGHT, expected 304x552"; ok=1; }
  [ $((Y + HEIGHT)) -le 768 ] || { problem "window reaches below the screen: $Y+$HEIGHT"; ok=1; }
  visit_page short_group_one 27 50 list "聊 天" "表 情" "设 置" || ok=1
  visit_page short_editor 281 528 no-list "新 增" "保 存" "返 回" || ok=1
  visit_page short_settings_chat 123 50 no-list "聊天设置" "腾讯QQ" "阿里旺旺" || ok=1
  visit_page short_settings_program 165 87 no-list "开启" "备 份" "V19.9.13.  检查更新" || ok=1

  # The about page: 提交 lies below the window until the wheel turns over the page.
  visit_page short_settings_about 248 87 no-list "使用说明" "提交" || ok=1
  control_centre "提交" || { problem "no 提交 button"; ok=1; }
  [ "$PY" -gt "$HEIGHT" ] || problem "提交 already in view at $PY (the page may not need to scroll)"
  xdotool mousemove $((X + 150)) $((Y + 250))
  for _ in 1 2 3 4; do xdotool click 5; sleep 0.2; done
  sleep 0.5
  control_centre "提交" && [ $((PY + 12)) -le "$HEIGHT" ] ||
    { problem "提交 not in view after the wheel: at $PY in a window $HEIGHT high"; ok=1; }
  import -window "$id" "$shots/page_short_settings_about_scrolled.png"
  FX=$PX FY=$PY
  submit_feedback 'short screen' qq1366 short_feedback_typed
  wait_until 10 eval 'web_requests /f_ht/ajcx/lyd.aspx >/dev/null' || { problem "the board got no request"; ok=1; }
  wait_until 5 tip_shows "已提交，感谢您的支持" || { problem "no 已提交，感谢您的支持"; ok=1; }
  screenshot short_feedback_sent

  # The emoticon page: the third row of slots lies below the window until the bar moves.
  visit_page short_emoticons 75 50 no-list "以下12个图片可以自定义设置  → " "编 辑" || ok=1
  ! slots_in_view || { problem "all 12 slots in view before scrolling"; ok=1; }
  if scroll_bar_place; then
    xdotool mousemove $((X + BX)) $((Y + BY + BH - 30)) click 1  # the trough below the thumb
    sleep 0.5
  else
    problem "no scroll bar on the emoticon page"
    ok=1
  fi
  wait_until 3 slots_in_view || { problem "the slots are not all in view after the scroll bar"; ok=1; }
  cp "$build/emoticons/emoticon02.gif" "$WINEPREFIX/drive_c/cat.gif"
  xdotool mousemove $((X + 40)) $((Y + HEIGHT - 45)) click 3  # slot 9, the last row's first
  choose_in_dialog 'C:\cat.gif' || ok=1
  cmp -s "$(temporary_copy Quillo51.gif)" "$WINEPREFIX/drive_c/cat.gif" ||
    { problem "slot 9 took no picture (no Quillo51.gif)"; ok=1; }
  xdotool mousemove $((X + 150)) $((Y + 20))
  sleep 0.5
  import -window "$id" "$shots/page_short_emoticons_scrolled.png"
  echo "  screenshots $shots/page_short_*.png"
  stop_fake_web
  return $ok
}
journey_short_screen() {
  quillo_running && stop_quillo
  wineserver -k >/dev/null 2>&1; wineserver -w >/dev/null 2>&1
  # In a subshell: the display, its server and Wine on it end with it.
  (
    virtual_display_pid=""
    start_virtual_display 1366x768 || { problem "no 1366x768 display"; exit 1; }
    with_settings_put_back short_screen_steps
    status=$?
    stop_fake_web
    wineserver -k >/dev/null 2>&1; wineserver -w >/dev/null 2>&1
    stop_virtual_display
    exit $status
  )
}

# --- scale: the panel at other DPIs ------------------------------------------------------------
# set_dpi DPI: Wine tells the programs started from now on that the display has DPI (the
# desktop's LogPixels); the running Wine processes end, so that none keeps the old value.
set_dpi() {
  quillo_running && stop_quillo
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  wineserver -k >/dev/null 2>&1
  wineserver -w >/dev/null 2>&1
}
# with_dpi DPI COMMAND...: runs COMMAND with $dpi set to DPI on a display of its own as large
# as a screen of that DPI would be (2560x1600), then puts 96 and the usual display back.
with_dpi() {
  local status usual_display=$DISPLAY usual_pid=${virtual_display_pid:-}
  dpi=$1
  shift
  set_dpi "$dpi"
  virtual_display_pid=""
  if Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp 3>"$scratch/dpi_display" >/dev/null 2>&1 &
  then
    virtual_display_pid=$!
    wait_until 10 test -s "$scratch/dpi_display" && export DISPLAY=":$(head -n1 "$scratch/dpi_display")"
  fi
  "$@"
  status=$?
  set_dpi 96
  stop_virtual_display
  export DISPLAY=$usual_display
  virtual_display_pid=$usual_pid
  return $status
}
# scaled UNITS: the pixels at $dpi of a length in 96-DPI units, halves up as the panel rounds.
scaled() { echo $(((2 * $1 * dpi + 96) / 192)); }
# click_scaled X Y: clicks the panel at X,Y in units of its window ($X and $Y are its place).
click_scaled() { xdotool mousemove $((X + $(scaled "$1"))) $((Y + $(scaled "$2"))) click 1; }

# The panel 304 units wide at $dpi; at 144 and above, screenshots of three pages.
panel_at_dpi() {
  local ok=0 id X Y WIDTH HEIGHT page wrong
  start_on_sample_stores 5 || return 1
  sleep 1
  quillo_geometry
  [ "$WIDTH" = "$(scaled 304)" ] ||
    { problem "at $dpi DPI the panel is $WIDTH pixels wide, expected $(scaled 304)"; ok=1; }
  echo "  at $dpi DPI: ${WIDTH}x$HEIGHT pixels"
  if [ "$dpi" -ge 144 ]; then
    window_geometry "$title"
    id=$(windows_named "$title" | head -n1)
    for page in "group 27 50 ＋" "emoticons 75 50 编 辑" "settings 123 50 聊天设置"; do
      set -- $page
      click_scaled "$2" "$3"
      wait_until 3 page_shows "${*:4}" || { problem "$1 page at $dpi DPI: wrong texts:$wrong"; ok=1; }
      sleep 0.5
      import -window "$id" "$shots/dpi${dpi}_$1.png" && echo "  screenshot $shots/dpi${dpi}_$1.png"
    done
  fi
  stop_quillo
  return $ok
}
journey_panel_at_dpis() {
  local ok=0 dpi
  for dpi in 120 144 192; do with_dpi "$dpi" panel_at_dpi || ok=1; done
  return $ok
}

# At $dpi: a click on the second row, at its scaled place, delivers that entry; on the emoticon
# page the picture under the pointer grows, to 52 units.
row_and_emoticon_at_dpi() {
  local ok=0 log chat X Y WIDTH HEIGHT grown
  chat_with_entries dpi.log 基本配置 发送规则 1 || return 1
  window_geometry "$title"
  click_scaled 150 104  # the second row of group one
  sleep 2
  grep -qF 'pasted-text 您好，这是第1组的第2条回复。' "$log" ||
    { problem "the chat did not get the second entry: $(head -n3 "$log" | paste -sd'|')"; ok=1; }
  click_scaled 75 50  # 表 情
  sleep 1
  xdotool mousemove $((X + $(scaled 20))) $((Y + $(scaled 150))); sleep 0.3
  xdotool mousemove $((X + $(scaled 26))) $((Y + $(scaled 143))); sleep 0.3
  xdotool mousemove $((X + $(scaled 27))) $((Y + $(scaled 144))); sleep 0.8
  grown=$(panel pictures | grep " $(scaled 52) $(scaled 52)\$" | paste -sd'|')
  [[ "$grown" =~ ^[0-9]+\ [0-9]+\ $(scaled 52)\ $(scaled 52)$ ]] ||
    { problem "no picture grown to $(scaled 52) pixels under the pointer: '$grown'"; ok=1; }
  screenshot "dpi${dpi}_emoticon_under_pointer"
  kill "$chat" 2>/dev/null
  stop_quillo
  return $ok
}
# At $dpi: the start-up figures beside regedit and the bare window, and Quillo's peak memory
# once the emoticon page showed. A measurement, not a pass/fail on time or memory.
startup_at_dpi() {
  local ok=0
  stores_of_10000 || return 1
  time_starts || { problem "a start was not measured"; ok=1; }
  measure_peaks emoticons || ok=1
  report_startup
  return $ok
}
journey_startup_at_dpis() {
  local ok=0
  with_dpi 96 startup_at_dpi || ok=1
  with_dpi 192 startup_at_dpi || ok=1
  return $ok
}

journey_backend_checks_at_144() {
  local dpi
  with_dpi 144 journey_backend_checks
}

journey_row_and_emoticon_at_144() {
  local dpi
  with_dpi 144 row_and_emoticon_at_dpi
}

passed=0
failed=0
# QUILLO_JOURNEYS, a regular expression, runs only the journeys whose names match it.
journey() {
  local name=$1
  shift
  [[ -z "${QUILLO_JOURNEYS:-}" || "$name" =~ $QUILLO_JOURNEYS ]] || return 0
  echo "--- $name"
  if "$@"; then
    echo "PASS $name"
    passed=$((passed + 1))
  else
    echo "FAIL $name"
    failed=$((failed + 1))
  fi
}

echo "Wine prefix $WINEPREFIX on display $DISPLAY"
wait_until 10 xdotool getdisplaygeometry >/dev/null 2>&1 || { echo "display $DISPLAY is not usable"; exit 2; }
prepare_wine_prefix "$logs/wineboot.log" ||
  { echo "preparing the Wine prefix failed"; cat "$logs/wineboot.log"; exit 2; }
echo "prefix ready after $(($(date +%s) - started)) s"

journey "Win32 backend checks" journey_backend_checks
journey "first start" journey_first_start
journey "second instance" journey_second_instance
journey "a click leaves the typing program in front" journey_click_keeps_focus
journey "every page, clicked" journey_pages
journey "the tray icon goes before the session ends" journey_tray_session_end
journey "退出程序 from the tray menu" journey_tray_exit
journey "restart with an existing data folder" journey_restart
journey "a click delivers a text entry into the chat" journey_deliver_text
journey "a reply greets the person in the chat by name" journey_placeholders
journey "a chat that reads the paste late gets the reply, then the send key" journey_late_reader
journey "a chat that never reads the paste: nothing is sent, and the tip says so" journey_never_reader
journey "chats that read the paste without a window or through a helper process" journey_readers_elsewhere
journey "WordPad and Notepad receive a reply, then Enter" journey_real_programs
journey "退出程序 during a delivery gives the user's clipboard back" journey_exit_during_delivery
journey "F3 and a batch of five" journey_hotkey_and_batch
journey "Ctrl+Alt+F, a query and Enter deliver into the chat in front" journey_search_and_deliver
journey "Ctrl+Alt+F, a query and Enter deliver into Notepad and WordPad" journey_search_into_real_programs
journey "Enter after the program in front has closed refuses, and the search stays quick to hide" journey_search_after_the_front_closed
journey "an emoji reply, a file entry and a password entry" journey_file_and_password
journey "search time under Wine at 100,000 entries per group" journey_search_time
journey "a web-page entry that names a program starts nothing" journey_web_entry_names_a_program
journey "a reply typed in the editor is there after a restart" journey_type_and_save_reply
journey "the row action bar moves an entry down" journey_row_action_bar
journey "refusals with the panel or the desktop in front" journey_refusals
journey "100,000 entries in a group" journey_large_group
journey "a store claiming four million records leaves the panel answering" journey_crafted_store
journey "start-up time" journey_startup_time
# Network
journey "HTTP transports against a loopback server" journey_http_transports
journey "the update check downloads only a verified release" journey_update_check
journey "the panel answers while the release downloads" journey_update_while_downloading
journey "feedback reaches the board, or says it did not" journey_feedback
journey "the update check goes through the proxy of the user's Internet settings" journey_update_through_user_proxy
journey "a quit while a request waits ends the process at once" journey_quit_during_requests
# Maintenance.
journey "backup, a change, and restore bring the old entries back" journey_backup_and_restore
journey "moving the data folder keeps every entry" journey_move_data_folder
journey "the auto-start box writes and removes the Run value" journey_auto_start
journey "a group exported to CSV and imported into another shows the same rows" journey_group_transfer
journey "a group following a file on disk shows a row added to the file within one refresh" journey_group_follow
# Placement.
journey "attach mode docks beside a QQ window and parks for others" journey_attach
journey "edge hiding collapses to a strip and opens on a touch" journey_edge_hide
journey "the height grip grows the window and the lists" journey_height_grip
journey "the height grip follows a left-handed user's button" journey_height_grip_swapped
journey "attach mode's processor time" journey_attach_cost
# Emoticons.
journey "emoticons: built-in, a GIF and a PNG of the user's, after a restart" journey_emoticons
# Scale.
journey "the panel at 120, 144 and 192 DPI is 380, 456 and 608 pixels wide" journey_panel_at_dpis
journey "at 144 DPI a row clicked at its scaled place is delivered, a hovered emoticon grows" journey_row_and_emoticon_at_144
journey "Win32 backend checks at 144 DPI" journey_backend_checks_at_144
journey "start-up time and memory at 96 and 192 DPI" journey_startup_at_dpis
# Short screens.
journey "a 1366x768 screen: every page reachable, 提交 and the last slots work" journey_short_screen

echo "took $(($(date +%s) - started)) s"
echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
