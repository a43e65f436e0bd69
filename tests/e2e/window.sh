#!/usr/bin/env bash
# The real window under a window manager: placement, title, fixed frame, allowed actions, state, icon, closing.
# The captions as drawn: each label's text reaches its colour somewhere on its strokes. The program runs in LOCALE,
# whose encoding must not change the legacy title property.
#   window.sh BINARY CONTROL_RECTS SCREEN(WxH) LEFT TOP CLOSE(escape|closebox) LOCALE
set -euo pipefail
source "$(dirname "$0")/lib.sh"

[ $# -eq 7 ] || fail "usage: window.sh BINARY CONTROL_RECTS WxH LEFT TOP escape|closebox LOCALE"
binary=$1 rects_tool=$2 size=$3 want_left=$4 want_top=$5 close=$6
export LANG=$7 LC_ALL=$7
rects=$("$rects_tool") || fail "$rects_tool did not print the layout's rectangles"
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
# WM_NAME, for the tools that read only it: in an encoding that says what it is, read back as the title
legacy=$(LC_ALL=C.UTF-8 xprop -id "$w" WM_NAME)
[[ "$legacy" =~ ^WM_NAME\((UTF8_STRING|COMPOUND_TEXT)\)\ =\ \"$title\"$ ]] ||
  fail "under LANG=$LANG WM_NAME reads '$legacy', expected \"$title\" as UTF8_STRING or COMPOUND_TEXT"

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

# Each caption's pixel nearest to its text colour (largest channel difference) is at most 8 away: a caption whose
# strokes never reach their colour is drawn too thin or too small. The background text, 标签11, lies under the
# others and is left out.
picture="$XSESSION_DIR/window.png"
limited 10 "taking a picture of the window" import -window "$w" "$picture"
nearest_to() {
  local colour=$1 geometry=$2
  convert "$picture" -crop "$geometry" +repage -depth 8 txt:- |
    sed -n 's/^[0-9]*,[0-9]*: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' | awk -v want="$colour" '
    BEGIN { split(want, c, ","); best = 999 }
    {
      d = 0
      for (i = 1; i <= 3; i++) { e = $i - c[i]; if (e < 0) e = -e; if (e > d) d = e }
      if (d < best) { best = d; at = $1 "," $2 "," $3 }
    }
    END { print best, at }'
}
while read -r name left top width height kind colour; do
  [ "$kind" = label ] && [ "$name" != 标签11 ] || continue
  read -r distance seen < <(nearest_to "$colour" "${width}x${height}+${left}+${top}")
  step "$name: nearest to ($colour) is ($seen), $distance away"
  [ "$distance" -le 8 ] || fail "$name never reaches its colour ($colour): nearest ($seen), $distance away"
done <<<"$rects"

# The title bar buttons, NLIMC from the right: close, maximise, minimise, 17 pixels apart in this theme.
button_x() { echo $((fx + fw - er - 8 - 17 * $1)); }
button_y=$((fy + et / 2))
limited 5 "clicking the maximise button" xdotool mousemove "$(button_x 1)" "$button_y" click 1
sleep 0.5
read -r gx gy gw gh < <(frame_geometry "$w")
state=$(property "$w" _NET_WM_STATE)
[ "$gx $gy $gw $gh" = "$fx $fy $fw $fh" ] && [[ "$state" != *MAXIMIZED* ]] ||
  fail "the maximise button changed the frame from $fw x $fh at ($fx, $fy) to $gw x $gh at ($gx, $gy); state '$state'"
# The states that a tool or a task bar can ask the window manager for, which the fixed frame refuses: each is
# undone, and the window is back in its frame, at its place and size.
back_in_frame() {
  read -r gx gy gw gh < <(frame_geometry "$w")
  state=$(property "$w" _NET_WM_STATE)
  [ "$gx $gy $gw $gh" = "$fx $fy $fw $fh" ] && [[ "$state" != *FULLSCREEN* && "$state" != *MAXIMIZED* ]] &&
    [ "$(property "$w" _NET_FRAME_EXTENTS)" = "$extents" ]
}
for request in fullscreen maximized_vert,maximized_horz; do
  limited 5 "asking for $request" wmctrl -i -r "$w" -b "add,$request"
  sleep 0.3
  xsession_poll 3 back_in_frame ||
    fail "after a request for $request the frame is $gw x $gh at ($gx, $gy), extents '$(property "$w" _NET_FRAME_EXTENTS)', state '$state'; expected $fw x $fh at ($fx, $fy), extents '$extents'"
done
step "requests for full screen and maximised undone: frame $fw x $fh at ($fx, $fy)"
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
