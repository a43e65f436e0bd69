#!/usr/bin/env bash
# The program in a Wayland session under a headless Weston. With XWayland beside the compositor it goes through
# X11 by default and centres its window; a platform that the user names wins; with Wayland alone it runs natively
# with its fixed size, title and app id.
#   wayland.sh BINARY SCREEN_FACTS SHOTS_DIR xwayland|native
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/weston.sh"

[ $# -eq 4 ] || fail "usage: wayland.sh BINARY SCREEN_FACTS SHOTS_DIR xwayland|native"
binary=$1 facts=$2 shots=$3 mode=$4
title='OrvantaV1.23版 by Pelmar'
mkdir -p "$shots"

# Starts the program with the environment ENV... and arguments after --; sets E2E_PID and E2E_STDERR.
start() {
  local env=()
  while [ "$1" != -- ]; do
    [ "$1" = - ] || env+=("$1")
    shift
  done
  shift
  [ "${1:-}" != - ] || shift
  E2E_STDERR="$WESTON_DIR/program.$RANDOM.stderr"
  env "${env[@]}" WAYLAND_DEBUG=client "$binary" "$@" 2>"$E2E_STDERR" &
  E2E_PID=$!
  xsession_track "$E2E_PID"
}
stop() { xsession_end_pid "$E2E_PID"; xsession_untrack "$E2E_PID"; }
# True once the program has mapped a native Wayland toplevel with its title.
native_window() { grep -q "xdg_toplevel@[0-9]*\.set_title(\"$title\")" "$E2E_STDERR" && grep -q 'wl_surface@[0-9]*\.commit()' "$E2E_STDERR"; }
x11_window() { DISPLAY=$WESTON_X_DISPLAY xdotool search --onlyvisible --pid "$E2E_PID" >/dev/null 2>&1; }

# Prints the outer top-left corner of the window in a screenshot: the client area lies where 标签8's blue is,
# at (11, 32) of the client area, and the frame is the light area around it.
outer_top_left() {
  local x y
  read -r x y _ _ < <("$facts" rect "$1" 0088ff) || return 1
  "$facts" outer "$1" "$((x - 11 + 2))" "$((y - 32 + 2))"
}

case $mode in
  xwayland)
    weston_start 1024x768 xwayland || fail "could not start weston with XWayland"
    step "weston on $WAYLAND_DISPLAY, XWayland on $WESTON_X_DISPLAY"
    # the platform the session leads to, then the ones the user names
    while read -r what expect env args; do
      # shellcheck disable=SC2086
      start XDG_SESSION_TYPE=wayland DISPLAY="$WESTON_X_DISPLAY" $env -- $args
      if [ "$expect" = x11 ]; then
        xsession_poll 20 x11_window || fail "$what: no X11 window within 20 s"
        ! grep -q 'xdg_toplevel' "$E2E_STDERR" || fail "$what: the program made a Wayland toplevel too"
      else
        xsession_poll 20 native_window || fail "$what: no native Wayland window within 20 s"
        ! x11_window || fail "$what: the program showed an X11 window"
      fi
      if [ "$what" = default ]; then
        sleep 1
        weston_screenshot "$shots/xwayland.png" || fail "no screenshot from weston"
        read -r left top < <(outer_top_left "$shots/xwayland.png") || fail "the window is not in the screenshot"
        [ "$left $top" = "347 241" ] || fail "outer top-left under XWayland is ($left, $top), expected (347, 241)"
        step "default: X11 through XWayland, outer top-left ($left, $top); $shots/xwayland.png"
      else
        step "$what: $expect"
      fi
      stop
    done <<'ROWS'
default x11 - -
QT_QPA_PLATFORM=wayland wayland QT_QPA_PLATFORM=wayland -
-platform_wayland wayland - -platform wayland
--platform_wayland wayland - --platform wayland
QT_QPA_PLATFORM=xcb x11 QT_QPA_PLATFORM=xcb -
ROWS
    ;;
  native)
    weston_start 1024x768 || fail "could not start weston"
    step "weston on $WAYLAND_DISPLAY, no X server"
    start -- -
    xsession_poll 20 native_window || fail "no native Wayland window within 20 s"
    grep -q 'xdg_toplevel@[0-9]*\.set_app_id("example.orvanta.Orvanta")' "$E2E_STDERR" ||
      fail "the toplevel's app id is not the desktop entry's name: $(grep -o 'set_app_id([^)]*)' "$E2E_STDERR")"
    min=$(grep -o 'xdg_toplevel@[0-9]*\.set_min_size([0-9]*, [0-9]*)' "$E2E_STDERR" | tail -n 1 | sed 's/.*(//; s/)//')
    max=$(grep -o 'xdg_toplevel@[0-9]*\.set_max_size([0-9]*, [0-9]*)' "$E2E_STDERR" | tail -n 1 | sed 's/.*(//; s/)//')
    [ -n "$min" ] && [ "$min" = "$max" ] || fail "the toplevel's size is not fixed: min '$min', max '$max'"
    sleep 1
    weston_screenshot "$shots/wayland-native.png" || fail "no screenshot from weston"
    read -r _ _ w h < <("$facts" rect "$shots/wayland-native.png" 0088ff) || fail "the window is not in the screenshot"
    [ "$w $h" = "196 24" ] || fail "标签8 is $w x $h in the screenshot, expected 196 x 24"
    step "native Wayland: title, app id, fixed size $min, 标签8 $w x $h; $shots/wayland-native.png"
    stop
    ;;
  *) fail "unknown mode '$mode'" ;;
esac
