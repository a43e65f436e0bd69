#!/usr/bin/env bash
# A whole session driven as a user would, through XTEST: read the defaults, press the button before and after
# choosing a resolution from the list by keyboard and by mouse, type an objective and an item's text, dismiss
# the message box by each means, read the boxes back through the clipboard, and close with Esc.
#   calculation.sh BINARY CONTROL_RECTS
set -euo pipefail
source "$(dirname "$0")/lib.sh"

[ $# -eq 2 ] || fail "usage: calculation.sh BINARY CONTROL_RECTS"

# centres of the controls in client-area pixels, from the program's own layout table (CONTROL_RECTS prints it);
# the drop-down's arrow lies at its right end
declare -A at=()
rects=$("$2") || fail "$2 did not print the layout's rectangles"
while read -r name left top width height _; do
  at[$name]="$((left + width / 2)) $((top + height / 2))"
  [ "$name" != 组合框1 ] || at[$name.arrow]="$((left + width - 8)) $((top + height / 2))"
done <<<"$rects"
for name in 按钮1 编辑框1 编辑框2 编辑框3 编辑框4 编辑框5 组合框1; do
  [ -n "${at[$name]:-}" ] || fail "the layout table has no control $name"
done

# in the C locale, whose encoding must not change the legacy title properties
LANG=C LC_ALL=C start_program "$1" 1024x768
read -r client_x client_y _ _ < <(client_geometry "$E2E_WINDOW")

# Prints the width of the text that the window manager draws in the title bar of W: the columns of its label area
# (between the icon and the three buttons, NLIMC, 17 pixels apart in this theme) where some pixel stands out from
# that row's background at the area's left end. W must be active, for the colours.
title_text_width() {
  local w=$1 shot="$XSESSION_DIR/title.png" fx fy fw er et left right
  read -r fx fy fw _ < <(frame_geometry "$w")
  IFS=', ' read -r _ er et _ <<<"$(property "$w" _NET_FRAME_EXTENTS)"
  left=$((fx + 22)) right=$((fx + fw - er - 8 - 2 * 17 - 10))
  limited 10 "taking a picture of the title bar of $w" import -window root -crop "$((right - left))x$((et - 6))+$left+$((fy + 3))" "$shot"
  convert "$shot" -depth 8 txt:- |
    sed -n 's/^\([0-9]*\),\([0-9]*\): *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3 \4 \5/p' | awk '
      { lum = ($3 * 299 + $4 * 587 + $5 * 114) / 1000
        if ($1 == 0) { bg[$2] = lum; next }
        d = lum - bg[$2]; if (d < 0) d = -d
        if (d > 48) { if (first == "" || $1 < first) first = $1; if ($1 > last) last = $1 } }
      END { print (first == "" ? 0 : last - first + 1) }'
}

# The width of the message box's caption as the window manager draws it where there is room: the main window's
# title bar showing that caption for a moment.
xprop -id "$E2E_WINDOW" -f _NET_WM_NAME 8u -set _NET_WM_NAME "信息："
sleep 0.3
caption_width=$(title_text_width "$E2E_WINDOW")
xprop -id "$E2E_WINDOW" -f _NET_WM_NAME 8u -set _NET_WM_NAME "OrvantaV1.23版 by Pelmar"
[ "$caption_width" -gt 10 ] || fail "no caption seen in a title bar with room for it (width $caption_width)"
step "the caption 信息： is $caption_width pixels wide in the window manager's title bar"

click() {
  local x y
  read -r x y <<<"${at[$1]}"
  limited 5 "moving the pointer to $1" xdotool mousemove "$((client_x + x))" "$((client_y + y))"
  limited 5 "clicking $1" xdotool click 1
}

keys() { limited 5 "pressing $*" xdotool key --delay 20 "$@"; }

# Puts a marker into SELECTION (clipboard or primary), so a read can tell a copy from what was there before.
marker=""
marker_pid=""
mark_selection() {
  marker="e2e-marker-$RANDOM$RANDOM"
  printf '%s' "$marker" | xclip -quiet -selection "$1" -i >/dev/null 2>&1 &
  marker_pid=$!
  xsession_track "$marker_pid"
  xsession_poll 3 test_selection "$1" "$marker" || fail "could not set the $1 selection"
}
test_selection() { [ "$(xclip -o -selection "$1" 2>/dev/null)" = "$2" ]; }
changed_selection() { local t; t=$(xclip -o -selection "$1" 2>/dev/null) && [ "$t" != "$marker" ]; }

# Reads SELECTION into the variable named VAR once the program has replaced the marker in it.
read_selection() {
  local selection=$1 what=$2 var=$3 copied
  xsession_poll 3 changed_selection "$selection" ||
    fail "$what: nothing was copied to the $selection selection (is it empty?)"
  copied=$(xclip -o -selection "$selection")
  printf -v "$var" '%s' "$copied"
  xsession_end_pid "$marker_pid"
  xsession_untrack "$marker_pid"
}

# Checks the text of edit box NAME: select all, copy, read the clipboard.
expect_box() {
  local name=$1 want=$2 got
  mark_selection clipboard
  click "$name"
  keys ctrl+a ctrl+c
  read_selection clipboard "$name" got
  [ "$got" = "$want" ] || fail "$name shows '$got', expected '$want'"
}

type_into() {
  click "$1"
  keys ctrl+a
  limited 5 "typing '$2' into $1" xdotool type --delay 30 "$2"
}

# The program's other visible top-level window (the message box, the opened list) goes into the variable named.
top_windows() { xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null || true; }
find_other_window() {
  local w
  for w in $(top_windows); do
    if [ "$w" != "$E2E_WINDOW" ]; then printf -v "$1" '%s' "$w"; return 0; fi
  done
  return 1
}
box=""
box_gone() { ! grep -qx "$box" <<<"$(top_windows)"; }

# The first message box: its title bar shows the whole caption, as wide as where there is room for it; minimised, it
# comes back, restored and focused, on a click into the main window, and a key pressed then goes to the box.
boxes_seen=0
box_back() {
  [[ "$(property "$box" _NET_WM_STATE)" != *_NET_WM_STATE_HIDDEN* ]] &&
    [[ "$(xprop -root _NET_ACTIVE_WINDOW)" == *"$(printf '0x%x' "$box")"* ]]
}
first_box_checks() {
  local width fw
  width=$(title_text_width "$box")
  read -r _ _ fw _ < <(frame_geometry "$box")
  step "the message box, $fw pixels wide outside, shows $width pixels of its caption"
  [ "$width" -eq "$caption_width" ] ||
    fail "the message box's title bar ($fw pixels wide) shows $width pixels of its $caption_width-pixel caption"
  limited 5 "minimising the message box" xdotool windowminimize "$box"
  limited 5 "moving the pointer into the main window" \
    xdotool mousemove "$((client_x + ${at[编辑框3]% *}))" "$((client_y + ${at[编辑框3]#* }))"
  limited 5 "clicking into the blocked main window" xdotool click 1
  xsession_poll 3 box_back ||
    fail "the minimised message box did not come back on a click into the main window: state" \
      "'$(property "$box" _NET_WM_STATE)', $(xprop -root _NET_ACTIVE_WINDOW)"
  keys 7
  step "the minimised message box came back on a click into the main window"
}

# Presses the button, checks the message box (caption, text, modal, no parent), dismisses it by HOW (escape,
# return: keys to the box; ok: a click on its button; closebox: its title bar button) and checks both result
# boxes afterwards.
press_button() {
  click 按钮1
  expect_message_box "$@"
}

# The message box that a press raised: its caption, text and modality; dismissed by HOW, then both result boxes.
expect_message_box() {
  local want=$1 how=$2 unit=$3 name state owner text bx by bw bh
  xsession_poll 5 find_other_window box || fail "no message box within 5 s of pressing 按钮1"
  name=$(property "$box" _NET_WM_NAME)
  [ "$name" = '"信息："' ] || fail "the message box's caption is $name, expected \"信息：\""
  name=$(LC_ALL=C.UTF-8 xprop -id "$box" WM_NAME)
  [[ "$name" =~ ^WM_NAME\((UTF8_STRING|COMPOUND_TEXT)\)\ =\ \"信息：\"$ ]] ||
    fail "the message box's WM_NAME reads '$name', expected \"信息：\" as UTF8_STRING or COMPOUND_TEXT"
  state=$(property "$box" _NET_WM_STATE)
  [[ "$state" == *_NET_WM_STATE_MODAL* ]] || fail "the message box is not modal: _NET_WM_STATE '$state'"
  owner=$(property "$box" WM_TRANSIENT_FOR)
  [[ "$owner" != *"$(printf '0x%x' "$E2E_WINDOW")"* ]] || fail "the message box belongs to the main window"
  # its text is a label selectable by mouse: a triple click puts the line into the primary selection
  # (it lies above the OK button, in the upper half of the box)
  read -r bx by bw bh < <(client_geometry "$box")
  mark_selection primary
  local y
  for y in 19 14 24 10; do
    [ "$y" -lt "$((bh / 2))" ] || continue
    limited 5 "moving the pointer onto the message text" xdotool mousemove "$((bx + bw / 2))" "$((by + y))"
    limited 5 "selecting the message text" xdotool click --repeat 3 --delay 60 1
    ! xsession_poll 1 changed_selection primary || break
  done
  read_selection primary "the message box's text" text
  [ "$text" = "$want" ] || fail "the message box says '$text', expected '$want'"
  [ "$boxes_seen" -gt 0 ] || first_box_checks
  boxes_seen=$((boxes_seen + 1))
  case $how in
    escape | return)
      declare -A keysym=([escape]=Escape [return]=Return)
      limited 5 "activating the message box" xdotool windowactivate --sync "$box"
      keys "${keysym[$how]}"
      ;;
    ok)
      # the one button spans the bottom row of the box, centred
      limited 5 "clicking OK" xdotool mousemove "$((bx + bw / 2))" "$((by + bh - 23))" click 1
      ;;
    closebox)
      read -r bx by bw bh < <(frame_geometry "$box")
      local er et
      IFS=', ' read -r _ er et _ <<<"$(property "$box" _NET_FRAME_EXTENTS)"
      limited 5 "moving the pointer to the message box's close button" \
        xdotool mousemove "$((bx + bw - er - 8))" "$((by + et / 2))"
      limited 5 "clicking the message box's close button" xdotool click 1
      ;;
  esac
  xsession_poll 5 box_gone || fail "the message box did not close by $how"
  expect_box 编辑框1 "$unit"
  expect_box 编辑框2 "$want"
  step "按钮1: message '$want', dismissed by $how; 编辑框1 '$unit', 编辑框2 '$want'"
}

expect_box 编辑框5 1
expect_box 编辑框4 60
expect_box 编辑框3 4
expect_box 编辑框1 00.000
expect_box 编辑框2 00.000
step "defaults 1, 60, 4, 00.000, 00.000"

press_button 0 escape 1

# an item's text typed into the field, then leaving the field, chooses nothing
type_into 组合框1 800X600
press_button 0 return 1
expect_box 组合框1 800X600

# the list opened from the keyboard, the last item chosen with the arrow keys and Enter
click 组合框1
keys F4 Down Down Down Down Return
expect_box 组合框1 640X480
press_button 87.9442 closebox 4.06091

# a new objective, then the first item chosen with the mouse in the opened list
type_into 编辑框3 10
click 组合框1.arrow
popup=""
xsession_poll 5 find_other_window popup || fail "the list of 组合框1 did not open"
read -r px py pw _ < <(client_geometry "$popup")
# a few pixels under the list's top edge: inside the first item whatever the item height
limited 5 "moving the pointer to the first item" xdotool mousemove "$((px + pw / 2))" "$((py + 6))"
limited 5 "clicking the first item" xdotool click 1
expect_box 组合框1 1600X1200
press_button 14.0711 ok 4.06091

# A choice and a click made while the program is stalled count in the order in which they were made: Down takes
# 1280X960 before the button computes.
click 组合框1
kill -STOP "$E2E_PID"
keys Down
click 按钮1
sleep 0.3
kill -CONT "$E2E_PID"
expect_message_box 17.5888 return 4.06091
expect_box 组合框1 1280X960
step "Down and a click while stopped: the click computes with the item that Down chose"

# Keys typed while the program is stalled right after a click go where the focus is when each is handled: Return to
# the message box that the click opens, which it dismisses; the later ones, after the box is gone, to the main
# window in order: Shift+Tab three times from 按钮1 to 编辑框3, whose text "40" then replaces.
kill -STOP "$E2E_PID"
click 按钮1
keys Return shift+Tab shift+Tab shift+Tab 4 0
sleep 0.3
kill -CONT "$E2E_PID"
box=""
xsession_poll 2 find_other_window box || true
sleep 0.5
[ -z "$box" ] || box_gone || fail "the message box is still open: the Return typed while the program was stalled was lost"
expect_box 编辑框2 17.5888
expect_box 编辑框3 40
step "Return, Shift+Tab x3, 4, 0 typed while stalled after a click: the box closed, 编辑框3 took '40'"

click 编辑框3
keys Escape
wait_program_exit 5
[ "$E2E_STATUS" -eq 0 ] || fail "Esc ended the program with status $E2E_STATUS, expected 0"
step "Esc: status 0"
