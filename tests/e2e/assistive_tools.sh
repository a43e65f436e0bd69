#!/usr/bin/env bash
# What an assistive tool hears of the user's edits in 编辑框3: each edit as the text it inserted or removed and
# where, as the toolkit's own box tells it, never the whole old text removed and the whole new one inserted. A
# private session bus with its accessibility bus and registry, and a listener registered for text changes
# (tools/text_changes.py) hear the program, which keeps its accessibility on.
#   assistive_tools.sh BINARY CONTROL_RECTS
set -euo pipefail
source "$(dirname "$0")/lib.sh"

[ $# -eq 2 ] || fail "usage: assistive_tools.sh BINARY CONTROL_RECTS"
source "$E2E_DIR/../../tools/a11y-session.sh"
read -r _ left top width height _ < <("$2" | grep '^编辑框3 ') || fail "the layout table has no 编辑框3"

xsession_start 1024x768 "$E2E_DIR/../../tools/openbox-rc.xml" || fail "could not start Xvfb with openbox"
trap 'a11y_stop; xsession_stop' EXIT
a11y_start || fail "could not start the accessibility buses and the listener"
heard=$A11Y_HEARD

E2E_PROGRAM_ENV=(DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
launch_program "$1"
read -r client_x client_y _ _ < <(client_geometry "$E2E_WINDOW")
limited 5 "clicking 编辑框3" xdotool mousemove "$((client_x + left + width / 2))" "$((client_y + top + height / 2))" click 1

# keys typed into "4", and the lines a listener hears of them
rows=(
  "End 0|insert 1 1 '0'"
  "BackSpace|delete 1 1 '0'"
  "Home 1|insert 0 1 '1'"
  "Home Delete|delete 0 1 '1'"
  "ctrl+a 9|delete 0 1 '4';insert 0 1 '9'"
  "ctrl+z|delete 0 1 '9';insert 0 1 '4'"
)
for row in "${rows[@]}"; do
  IFS='|' read -r keys expected <<<"$row"
  : >"$heard"
  read -r -a words <<<"$keys"
  limited 5 "pressing $keys" xdotool key --delay 50 "${words[@]}"
  want=$(tr ';' '\n' <<<"$expected")
  heard_all() { [ "$(sed 's/^ *//' "$heard")" = "$want" ]; }
  xsession_poll 3 heard_all ||
    fail "after $keys the listener heard:"$'\n'"$(cat "$heard")"$'\n'"expected:"$'\n'"$want"
  step "$keys: heard $(tr '\n' ';' <<<"$want")"
done
press_key Escape
wait_program_exit 5
[ "$E2E_STATUS" -eq 0 ] || fail "Esc ended the program with status $E2E_STATUS"
