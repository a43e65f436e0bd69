#!/usr/bin/env bash
# The Windows program end to end under Wine in Xvfb with openbox, in a prefix of its own set to one Windows
# version: the window against the layout table (read back by the probe), the start texts, the focus order, the
# keys, the six events and the message box, the exit status; at the window's scale 2 the layout again. Screenshots
# go to the work folder.
#   e2e.sh ORVANTA.EXE PROBE.EXE WINVER(win7|win10) WORKDIR
set -uo pipefail
exe=$(realpath "$1") probe=$(realpath "$2") version=$3 work=$4
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tools/xsession.sh"
mkdir -p "$work"
export WINEPREFIX=$(realpath "$work")/prefix-$version WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
xsession_start 1024x768 "$root/tools/openbox-rc.xml" || exit 1
if [ ! -f "$WINEPREFIX/.made" ]; then
  WINEARCH=win64 wineboot --init >/dev/null 2>&1
  wine winecfg /v "$version" >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.made"
fi
wineserver -p
trap 'wineserver -k 2>/dev/null; xsession_stop' EXIT
wine reg query 'HKLM\Software\Microsoft\Windows NT\CurrentVersion' /v CurrentBuild 2>/dev/null | tr -d '\r' | grep CurrentBuild

failures=0
fail() { echo "FAIL [$version $(basename "$exe")] $*"; failures=$((failures + 1)); }
probeRun() { wine "$probe" "$@" 2>/dev/null | tr -d '\r'; }
field() { probeRun texts | sed -n "s/^$1=//p"; }
messageField() { probeRun message | sed -n "s/^$1=//p"; }
expectField() {  # NAME WANTED WHAT
  local got
  got=$(field "$1")
  [ "$got" = "$2" ] || fail "$3: $1 is '$got', wanted '$2'"
}
expectMessage() {
  local got
  got=$(messageField "$1")
  [ "$got" = "$2" ] || fail "$3: message $1 is '$got', wanted '$2'"
}
key() { xdotool key --clearmodifiers "$@"; sleep 0.4; }
waitFor() {  # COMMAND... until it succeeds, up to 20 s
  local deadline=$((SECONDS + 20))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}
messageShown() { [ "$(messageField text)" != "" ]; }
messageGone() { [ "$(probeRun message)" = "message=none" ]; }

start() {
  wine "$exe" >/dev/null 2>&1 &
  program=$!
  xsession_track "$program"
  local deadline=$((SECONDS + 30))
  wid=""
  # Wine's windows carry no process id of the program; the title finds it.
  until wid=$(xdotool search --onlyvisible --name 'OrvantaV1\.23' 2>/dev/null | head -n 1) && [ -n "$wid" ]; do
    [ "$SECONDS" -lt "$deadline" ] && kill -0 "$program" 2>/dev/null || { fail "no window"; return 1; }
    sleep 0.2
  done
  xdotool windowactivate --sync "$wid" 2>/dev/null || true
  sleep 1
}

# The program's status once it has ended, within 10 s.
endStatus() {
  local deadline=$((SECONDS + 10))
  while kill -0 "$program" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || { echo timeout; return; }
    sleep 0.1
  done
  wait "$program"
  echo $?
}

start || exit 1
focusSettled() { [ "$(field focus)" = 组合框1 ]; }
waitFor focusSettled || fail "no first focus"
import -frame -window "$wid" "$work/$version-scale1.png"
out=$(probeRun layout)
[ "$out" = "layout ok" ] || fail "layout: $out"
# The icon from the program's resources, as Wine hands it to the window manager.
xprop -id "$wid" _NET_WM_ICON 2>/dev/null | grep -q '_NET_WM_ICON(CARDINAL) = 16, 16' ||
  xprop -id "$wid" _NET_WM_ICON 2>/dev/null | grep -q '_NET_WM_ICON(CARDINAL) = ' || fail "no window icon"

# Right after start: the creation event's texts, no choice, the focus in the drop-down's field.
expectField 编辑框5 1 start
expectField 编辑框4 60 start
expectField 编辑框3 4 start
expectField 编辑框1 00.000 start
expectField 编辑框2 00.000 start
expectField 组合框1 "" start
expectField chosen -1 start
expectField focus 组合框1 "first focus"

# Tab walks the focus order and wraps; Shift+Tab goes back.
for next in 编辑框1 编辑框2 编辑框3 编辑框4 编辑框5 按钮1 组合框1; do
  key Tab
  expectField focus "$next" "Tab"
done
key shift+Tab
expectField focus 按钮1 "Shift+Tab"

# Enter and F1 do nothing: no message box, the focus stays.
key Return F1
messageGone || fail "Enter on the button showed a message box"
expectField focus 按钮1 "Enter and F1"

# The button before any choice: the box shows "0", task-modal without owner or icon; the result boxes change
# only once it is dismissed.
key space
waitFor messageShown || fail "no message box after the button"
expectMessage caption "信息：" "first press"
expectMessage text 0 "first press"
expectMessage owner none "first press"
expectMessage icon none "first press"
expectMessage buttons "1 ids=1" "first press"
expectMessage mainEnabled 0 "first press"
expectField 编辑框1 00.000 "while the box is open"
key Return
waitFor messageGone || fail "the message box stayed"
expectField 编辑框1 1 "after the first press"
expectField 编辑框2 0 "after the first press"

# "1600X1200" chosen from the opened list with the keys; Esc with the list open closes only the list.
key Tab
expectField focus 组合框1 "back to the drop-down"
key F4
expectField listOpen 1 "F4 opens the list"
key Escape
expectField listOpen 0 "Esc closes the list"
kill -0 "$program" 2>/dev/null || fail "Esc with the list open closed the window"
key F4 Down Return
expectField chosen 0 "the first item chosen"
expectField 组合框1 1600X1200 "the first item chosen"
key shift+Tab space
waitFor messageShown || fail "no message box after choosing"
expectMessage text 35.1777 "1600X1200 and objective 4"
key Return
waitFor messageGone || fail "the message box stayed"
expectField 编辑框1 4.06091 "1600X1200 and objective 4"
expectField 编辑框2 35.1777 "1600X1200 and objective 4"

# Typing an item's text into the field is no choice.
key Tab ctrl+a
xdotool type --delay 50 640X480
sleep 0.4
key shift+Tab space
waitFor messageShown || fail "no message box after typing"
expectMessage text 35.1777 "typed 640X480, not chosen"
key Return
waitFor messageGone || true

# The objective typed: each change sets it.
key Tab Tab Tab Tab
expectField focus 编辑框3 "to the objective"
xdotool type --delay 50 10
sleep 0.4
expectField 编辑框3 10 "typed objective"
key Tab Tab Tab space
waitFor messageShown || fail "no message box after the objective"
expectMessage text 14.0711 "objective 10"
key Return
waitFor messageGone || true
expectField 编辑框2 14.0711 "objective 10"

# Esc closes the window from an edit box; the program ends with status 0.
key shift+Tab
key Escape
status=$(endStatus)
[ "$status" = 0 ] || fail "Esc: exit status $status"
xsession_untrack "$program"

# The window at scale 2: the whole layout scaled as one.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1
wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' /v LogPixels /t REG_DWORD \
  /d 192 /f >/dev/null 2>&1
wineserver -k; sleep 1; wineserver -p
if start; then
  import -frame -window "$wid" "$work/$version-scale2.png"
  out=$(probeRun layout)
  [ "$out" = "layout ok" ] || fail "layout at scale 2: $out"
  wine taskkill /pid "$(wine tasklist 2>/dev/null | tr -d '\r' | awk 'tolower($1) ~ /orvanta/ {print $2; exit}')" \
    >/dev/null 2>&1 || true
  key Escape
  endStatus >/dev/null
fi
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' /v LogPixels /t REG_DWORD \
  /d 96 /f >/dev/null 2>&1

if [ "$failures" -ne 0 ]; then
  echo "$version $(basename "$exe"): $failures failures"
  exit 1
fi
echo "$version $(basename "$exe"): every check held"
