#!/usr/bin/env bash
# The drop-down's list and the message box placed from where the window really is, under window managers that
# may not set _NET_FRAME_EXTENTS: Weston's for XWayland (Weston nested in Xvfb, the program on XWayland; Weston 14
# sets them, earlier ones do not), which sends no synthetic ConfigureNotify either, and twm, which never does.
#   list_placement.sh BINARY CONTROL_RECTS SHOTS_DIR weston|twm
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/weston.sh"

[ $# -eq 4 ] || fail "usage: list_placement.sh BINARY CONTROL_RECTS SHOTS_DIR weston|twm"
binary=$1 rects_tool=$2 shots=$3 wm=$4
command -v twm >/dev/null || fail "twm is not installed (tools/install-deps.sh installs it)"
mkdir -p "$shots"
rects=$("$rects_tool") || fail "$rects_tool did not print the layout's rectangles"
read -r _ left top width height _ < <(grep '^组合框1 ' <<<"$rects") || fail "the layout table has no 组合框1"
read -r _ bleft btop bwidth bheight _ < <(grep '^按钮1 ' <<<"$rects") || fail "the layout table has no 按钮1"
reach=160  # how far the opened list reaches below the control's top

case $wm in
  weston)
    # the pointer enters weston's window from outside it
    xsession_start 1100x800 || fail "could not start Xvfb"
    weston_start 1024x768 nested-xwayland || fail "could not start weston with XWayland"
    pointer_display=$WESTON_X_DISPLAY
    export DISPLAY=$WESTON_XWAYLAND_DISPLAY
    shoot() { DISPLAY=$pointer_display timeout 10 import -window root "$1"; }
    ;;
  twm)
    xsession_start 1024x768 || fail "could not start Xvfb"
    # where the program asks, without asking the user to place the window; Xvfb's one core font
    printf '%s\n' 'UsePPosition "on"' RandomPlacement NoTitleFocus 'TitleFont "fixed"' 'ResizeFont "fixed"' \
      'MenuFont "fixed"' 'IconFont "fixed"' 'IconManagerFont "fixed"' >"$XSESSION_DIR/twmrc"
    HOME=$XSESSION_DIR LC_ALL=C twm -f "$XSESSION_DIR/twmrc" >"$XSESSION_DIR/twm.log" 2>&1 &
    xsession_track $!
    sleep 0.5
    pointer_display=$DISPLAY
    shoot() { timeout 10 import -window root "$1"; }
    ;;
  *) fail "unknown window manager '$wm'" ;;
esac
pointer() { DISPLAY=$pointer_display limited 5 "$1" xdotool "${@:2}"; }

launch_program "$binary"
sleep 1
# Weston up to 13 sets no frame extents, Weston 14 does; the list and the box must be right either way.
extents=$(property "$E2E_WINDOW" _NET_FRAME_EXTENTS)
[[ -z "$extents" || "$extents" == *"not found"* ]] && told="no frame extents" || told="frame extents $extents"
read -r cx cy _ _ < <(client_geometry "$E2E_WINDOW")
read -r fx fy _ _ < <(frame_geometry "$E2E_WINDOW")
[ "$fx $fy" != "$cx $cy" ] || fail "$wm did not frame the window (client and frame at ($cx, $cy))"
step "$wm: client at ($cx, $cy), its frame window at ($fx, $fy), $told"

if [ "$wm" = weston ]; then
  pointer "moving the pointer into weston's window" mousemove 1090 790
  sleep 0.2
fi
pointer "moving the pointer into the window" mousemove $((cx + 100)) $((cy + 100))
sleep 0.2
pointer "clicking the arrow of 组合框1" mousemove $((cx + left + width - 8)) $((cy + top + height / 2)) click 1
# Sets other to a visible window of the program that is not the main window.
other=""
find_other() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null); do
    [ "$w" = "$E2E_WINDOW" ] || { other=$w; return 0; }
  done
  return 1
}
xsession_poll 5 find_other || fail "the list of 组合框1 did not open"
list=$other
sleep 0.3
shoot "$shots/list-$wm.png" || fail "could not take a screenshot"
read -r lx ly lw lh < <(client_geometry "$list")
at="($((lx - cx)), $((ly - cy))) of the client area, reaching $((ly + lh - cy - top)) below the control's top"
step "the list at $at; $shots/list-$wm.png"
[ "$((lx - cx))" -eq "$left" ] || fail "the list is at $at: not under the control's left edge $left"
[ "$((ly - cy))" -ge "$top" ] && [ "$((ly - cy))" -le "$((top + height))" ] ||
  fail "the list is at $at: its top is not in the control's bottom ($top to $((top + height)))"
[ "$((ly + lh - cy - top))" -eq "$reach" ] || fail "the list is at $at, expected to reach $reach"
pointer "closing the list" key Escape
list_closed() { ! xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | grep -qx "$list"; }
xsession_poll 5 list_closed || fail "Esc did not close the list"

pointer "clicking 按钮1" mousemove $((cx + bleft + bwidth / 2)) $((cy + btop + bheight / 2)) click 1
xsession_poll 5 find_other || fail "no message box within 5 s of clicking 按钮1"
box=$other
sleep 0.5
shoot "$shots/box-$wm.png" || fail "could not take a screenshot"
read -r bx by bw bh < <(client_geometry "$box")
read -r _ _ mw mh < <(client_geometry "$E2E_WINDOW")
centre_x=$((bx + bw / 2 - cx)) centre_y=$((by + bh / 2 - cy))
step "the message box's middle at ($centre_x, $centre_y) of the window's client area; $shots/box-$wm.png"
[ "$centre_x" -ge 0 ] && [ "$centre_x" -lt "$mw" ] && [ "$centre_y" -ge 0 ] && [ "$centre_y" -lt "$mh" ] ||
  fail "the message box ($bw x $bh at ($bx, $by)) is not over the window ($mw x $mh at ($cx, $cy))"
