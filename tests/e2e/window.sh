#!/usr/bin/env bash
# The real window under a window manager: placement, title, fixed frame, allowed actions, state, icon, closing.
#   window.sh BINARY SCREEN(WxH) LEFT TOP CLOSE(escape|closebox)
set -euo pipefail
source "$(dirname "$0")/lib.sh"

[ $# -eq 5 ] || fail "usage: window.sh BINARY WxH LEFT TOP escape|closebox"
binary=$1 size=$2 want_left=$3 want_top=$4 close=$5
title='OrvantaV1.23版 by Pelmar'

start_program "$binary" "$size"
w=$E2E_WINDOW

# The outer top-left corner, read twice: the frame window's own position and the client's minus the frame
# extents; the window may still be settling just after it maps.
deadline=$((SECONDS + 3))
while :; do
  read -r fx fy fw fh < <(frame_geometry "$w")
  read -r cx cy cw ch < <(client_geometry "$w")
  extents=$(property "$w" _NET_FRAME_EXTENTS)
  IFS=', ' read -r el er et eb <<<"$extents"
  [ "$fx $fy" != "$want_left $want_top" ] || break
  [ "$SECONDS" -lt "$deadline" ] || break
  sleep 0.1
done
step "frame $fw x $fh at ($fx, $fy); client $cw x $ch at ($cx, $cy); extents l=$el r=$er t=$et b=$eb"
[ "$fx $fy" = "$want_left $want_top" ] ||
  fail "outer top-left on $size is ($fx, $fy), expected ($want_left, $want_top)"
[ "$((cx - el)) $((cy - et))" = "$want_left $want_top" ] ||
  fail "client ($cx, $cy) less frame extents ($el, $et) is not ($want_left, $want_top)"
[ "$cw" -ge 322 ] && [ "$ch" -ge 257 ] || fail "client area $cw x $ch is smaller than 322 x 257"

name=$(property "$w" _NET_WM_NAME)
[ "$name" = "\"$title\"" ] || fail "_NET_WM_NAME is $name, expected \"$title\""

hints=$(xprop -id "$w" WM_NORMAL_HINTS)
min=$(sed -n 's/.*minimum size: \([0-9]*\) by \([0-9]*\).*/\1x\2/p' <<<"$hints")
max=$(sed -n 's/.*maximum size: \([0-9]*\) by \([0-9]*\).*/\1x\2/p' <<<"$hints")
[ -n "$min" ] && [ "$min" = "$max" ] || fail "size hints do not fix the size: min '$min', max '$max'"$'\n'"$hints"
[ "$min" = "${cw}x${ch}" ] || fail "fixed size $min differs from the client area ${cw}x${ch}"

actions=$(property "$w" _NET_WM_ALLOWED_ACTIONS)
for a in _NET_WM_ACTION_RESIZE _NET_WM_ACTION_MAXIMIZE_HORZ _NET_WM_ACTION_MAXIMIZE_VERT; do
  [[ ", $actions," != *", $a,"* ]] || fail "the window manager offers $a: $actions"
done
for a in _NET_WM_ACTION_MINIMIZE _NET_WM_ACTION_CLOSE _NET_WM_ACTION_MOVE; do
  [[ ", $actions," == *", $a,"* ]] || fail "the window manager does not offer $a: $actions"
done

state=$(property "$w" _NET_WM_STATE)
for s in _NET_WM_STATE_HIDDEN _NET_WM_STATE_MAXIMIZED_HORZ _NET_WM_STATE_MAXIMIZED_VERT _NET_WM_STATE_ABOVE \
  _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_FULLSCREEN _NET_WM_STATE_MODAL; do
  [[ "$state" != *"$s"* ]] || fail "the window is shown in state $s: $state"
done
[[ "$(property "$w" _NET_WM_WINDOW_TYPE)" =~ ^(_NET_WM_WINDOW_TYPE_NORMAL)?$ ]] ||
  fail "window type is $(property "$w" _NET_WM_WINDOW_TYPE), expected a normal window"

icons=$(xprop -id "$w" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ' || true)
for s in 16 32 48 64 128; do
  [[ "$icons" == *"Icon ($s x $s)"* ]] || fail "_NET_WM_ICON has no $s x $s image: '${icons:-not set}'"
done
step "title, fixed size $min, actions, state and icons ($icons) as expected"

# The title bar buttons, NLIMC from the right: close, maximise, minimise, 17 pixels apart in this theme.
button_x() { echo $((fx + fw - er - 8 - 17 * $1)); }
button_y=$((fy + et / 2))
limited 5 "clicking the maximise button" xdotool mousemove "$(button_x 1)" "$button_y" click 1
sleep 0.5
read -r gx gy gw gh < <(frame_geometry "$w")
state=$(property "$w" _NET_WM_STATE)
[ "$gx $gy $gw $gh" = "$fx $fy $fw $fh" ] && [[ "$state" != *MAXIMIZED* ]] ||
  fail "the maximise button changed the frame from $fw x $fh at ($fx, $fy) to $gw x $gh at ($gx, $gy); state '$state'"
limited 5 "clicking the minimise button" xdotool mousemove "$(button_x 2)" "$button_y" click 1
minimised() { [[ "$(property "$w" _NET_WM_STATE)" == *_NET_WM_STATE_HIDDEN* ]]; }
xsession_poll 3 minimised || fail "the minimise button did not minimise the window: '$(property "$w" _NET_WM_STATE)'"
# (xdotool notes on stderr that no window is active while it restores one)
timeout -k 2 5 xdotool windowactivate --sync "$w" 2>/dev/null || fail "could not restore the window (status $?)"
xsession_poll 3 eval '! minimised' || fail "the window did not come back from minimised"
step "maximise button does nothing, minimise minimises"

case $close in
  escape)
    press_key Escape
    ;;
  closebox)
    limited 5 "clicking the close button" xdotool mousemove "$(button_x 0)" "$button_y" click 1
    ;;
  *) fail "unknown way of closing '$close'" ;;
esac
wait_program_exit 5
[ "$E2E_STATUS" -eq 0 ] || fail "closing by $close ended the program with status $E2E_STATUS, expected 0"
step "closed by $close: status 0"
