#!/usr/bin/env bash
# The program in a Wayland session under Weston. With XWayland beside the compositor (headless) it goes through
# X11 by default and centres its window; a platform that the user names wins; with Wayland alone (Weston nested in
# Xvfb, so that XTEST can type) it runs natively with its fixed size, title, app id, frame, button and keys. The
# frame is the program's own: its decoration plugin's where that was built (own), else the window's (drawn).
#   wayland.sh BINARY SCREEN_FACTS SHOTS_DIR xwayland|native own|drawn
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/weston.sh"

[ $# -eq 5 ] || fail "usage: wayland.sh BINARY SCREEN_FACTS SHOTS_DIR xwayland|native own|drawn"
binary=$1 facts=$2 shots=$3 mode=$4 decoration=$5
title='OrvantaV1.23版 by Pelmar'
mkdir -p "$shots"

# Starts the program with the environment ENV... and arguments after --; sets E2E_PID. Its stderr, with the
# Wayland requests and events that it logs, goes to $protocol, which a failure does not print.
start() {
  local env=()
  while [ "$1" != -- ]; do
    [ "$1" = - ] || env+=("$1")
    shift
  done
  shift
  [ "${1:-}" != - ] || shift
  protocol="$WESTON_DIR/program.$RANDOM.stderr"
  env "${env[@]}" WAYLAND_DEBUG=client "$binary" "$@" 2>"$protocol" &
  E2E_PID=$!
  xsession_track "$E2E_PID"
}
stop() { xsession_end_pid "$E2E_PID"; xsession_untrack "$E2E_PID"; }
# True once the program has mapped a native Wayland toplevel with its title.
native_window() {
  grep -q "$(object xdg_toplevel)\.set_title(\"$title\")" "$protocol" && grep -q "$(object wl_surface)\.commit()" "$protocol"
}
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
        ! grep -q 'xdg_toplevel' "$protocol" || fail "$what: the program made a Wayland toplevel too"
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
an_unreachable_X_display wayland DISPLAY=:65534 -
ROWS
    ;;
  native)
    xsession_start 1024x768 || fail "could not start Xvfb"
    weston_start 1000x740 nested || fail "could not start weston"
    step "weston on $WAYLAND_DISPLAY, its output a window of $WESTON_X_DISPLAY; no X server for the program"
    # The Qt Wayland platform loads Mesa for EGL and unloads it at exit, after which the sanitizer build reports a
    # leak that it cannot attribute to any library; leaks stay checked in every other run of the program.
    start "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" -- -
    xsession_poll 20 native_window || fail "no native Wayland window within 20 s"
    grep -q "$(object xdg_toplevel)\.set_app_id(\"example.orvanta.Orvanta\")" "$protocol" ||
      fail "the toplevel's app id is not the desktop entry's name: $(grep -o 'set_app_id([^)]*)' "$protocol")"
    min=$(grep -o "$(object xdg_toplevel)\.set_min_size([0-9]*, [0-9]*)" "$protocol" | tail -n 1 | sed 's/.*(//; s/)//')
    max=$(grep -o "$(object xdg_toplevel)\.set_max_size([0-9]*, [0-9]*)" "$protocol" | tail -n 1 | sed 's/.*(//; s/)//')
    [ -n "$min" ] && [ "$min" = "$max" ] || fail "the toplevel's size is not fixed: min '$min', max '$max'"
    sleep 1
    DISPLAY=$WESTON_X_DISPLAY timeout 10 import -window root "$shots/wayland-native.png" || fail "could not take a screenshot"
    read -r x y w h < <("$facts" rect "$shots/wayland-native.png" 0088ff) || fail "the window is not in the screenshot"
    [ "$w $h" = "196 24" ] || fail "标签8 is $w x $h in the screenshot, expected 196 x 24"
    step "native Wayland: title, app id, fixed size $min, 标签8 $w x $h; $shots/wayland-native.png"
    # the button's click opens the message box; Esc closes it, and Esc again the window: status 0
    # weston follows the pointer only once it has entered weston's window: from outside it, into it
    DISPLAY=$WESTON_X_DISPLAY limited 5 "moving the pointer" xdotool mousemove 1015 760
    sleep 0.2
    DISPLAY=$WESTON_X_DISPLAY limited 5 "moving the pointer" xdotool mousemove $((x - 11 + 100)) $((y - 32 + 100))
    sleep 0.2
    # The frame is the program's own: drawn by its decoration plugin where that was built (own), else by the window
    # itself, frameless to Qt (drawn); Qt's would draw a maximise button, and Weston ends the connection of a
    # client that answers maximising at its fixed size. The title bar's buttons by their ink, right of the title:
    # minimise and close; the client area 3 pixels in from the frame's left and 30 below its top, as under Qt's.
    # A click where a maximise button would be, between the two or beside minimise, and a double click on the
    # title leave the window in its normal state, in its place.
    case $decoration in
      own) ;;
      drawn)
        grep -q "$(object xdg_surface)\.set_window_geometry(0, 0, $min)" "$protocol" ||
          fail "the window's surface is not its frame and client area alone: $(grep -o 'set_window_geometry([^)]*)' "$protocol" | tail -n 1)" ;;
      *) fail "unknown decoration '$decoration'" ;;
    esac
    read -r count centres < <("$facts" buttons "$shots/wayland-native.png" $((x - 11)) $((y - 32))) ||
      fail "no title bar above the window in $shots/wayland-native.png"
    read -r -a centre <<<"$centres"
    [ "$count" -eq 2 ] || fail "the title bar has $count buttons at x ${centres}, expected minimise and close"
    read -r left top < <(outer_top_left "$shots/wayland-native.png") || fail "no frame around the window"
    [ "$((x - 11 - left)) $((y - 32 - top))" = "3 30" ] ||
      fail "the client area lies at ($((x - 11 - left)), $((y - 32 - top))) in the frame, expected (3, 30)"
    button_y=$((y - 32 - 15))
    where=($(((centre[0] + centre[1]) / 2)) $((2 * centre[0] - centre[1])))
    for at in "${where[@]}"; do
      DISPLAY=$WESTON_X_DISPLAY limited 5 "clicking the title bar at x $at" xdotool mousemove "$at" "$button_y" click 1
      sleep 0.5
    done
    DISPLAY=$WESTON_X_DISPLAY limited 5 "double-clicking the title" xdotool mousemove $((x - 11 + 160)) "$button_y" click --repeat 2 --delay 80 1
    sleep 0.5
    DISPLAY=$WESTON_X_DISPLAY timeout 10 import -window root "$shots/wayland-native-title-clicked.png" || fail "could not take a screenshot"
    [ "$("$facts" rect "$shots/wayland-native-title-clicked.png" 0088ff)" = "$x $y $w $h" ] ||
      fail "a click on the title bar where maximise would be moved or resized the window: 标签8 at $("$facts" rect "$shots/wayland-native-title-clicked.png" 0088ff)"
    ! grep -q "$(object xdg_toplevel)\.set_maximized()" "$protocol" || fail "a click on the title bar asked to maximise the window"
    kill -0 "$E2E_PID" 2>/dev/null || fail "the program ended after the clicks on its title bar"
    step "the program's own frame ($decoration): $count buttons (minimise, close) right of the title, the client area at (3, 30); clicks at x ${where[*]} and a double click change nothing"
    # a drag of the title bar moves the window by as much
    DISPLAY=$WESTON_X_DISPLAY limited 5 "moving the pointer to the title bar" xdotool mousemove $((x - 11 + 40)) "$button_y"
    sleep 0.2
    DISPLAY=$WESTON_X_DISPLAY limited 5 "pressing on the title bar" xdotool mousedown 1
    for i in 1 2 3 4 5; do
      sleep 0.1
      DISPLAY=$WESTON_X_DISPLAY limited 5 "dragging the window" xdotool mousemove $((x - 11 + 40 - 20 * i)) $((button_y - 16 * i))
    done
    DISPLAY=$WESTON_X_DISPLAY limited 5 "releasing the title bar" xdotool mouseup 1
    sleep 0.5
    DISPLAY=$WESTON_X_DISPLAY timeout 10 import -window root "$shots/wayland-native-moved.png" || fail "could not take a screenshot"
    moved=$("$facts" rect "$shots/wayland-native-moved.png" 0088ff) || fail "the window is not in the screenshot after the drag"
    [ "$moved" = "$((x - 100)) $((y - 80)) $w $h" ] ||
      fail "a drag of the title bar by (-100, -80) put 标签8 from ($x, $y) at ($moved)"
    step "a drag of the title bar by (-100, -80) moved the window; $shots/wayland-native-moved.png"
    x=$((x - 100)) y=$((y - 80)) button_y=$((button_y - 80)) centre=($((centre[0] - 100)) $((centre[1] - 100)))
    DISPLAY=$WESTON_X_DISPLAY limited 5 "moving the pointer to 按钮1" xdotool mousemove $((x - 11 + 165)) $((y - 32 + 236))
    sleep 0.2
    DISPLAY=$WESTON_X_DISPLAY timeout 10 import -window root "$WESTON_DIR/before-box.png" || fail "could not take a screenshot"
    DISPLAY=$WESTON_X_DISPLAY limited 5 "clicking 按钮1" xdotool click 1
    box_shown() { grep -q "$(object xdg_toplevel)\.set_title(\"信息：\")" "$protocol"; }
    xsession_poll 5 box_shown || fail "no message box within 5 s of clicking 按钮1"
    sleep 0.5
    # The box is the window's transient child, which the compositor keeps in front of it: dragged over 标签8 by its
    # title bar, it stays there when the window is clicked.
    toplevel_of() { grep -o "$(object xdg_toplevel)\.set_title(\"$1\")" "$protocol" | head -n 1 | sed 's/\..*//'; }
    main_toplevel=$(toplevel_of "$title") box_toplevel=$(toplevel_of 信息：)
    grep -q "$box_toplevel\.set_parent($main_toplevel)" "$protocol" ||
      fail "the message box is not the window's transient child: $(grep -o "$box_toplevel\.set_parent([^)]*)" "$protocol")"
    box_surface=$(grep -o "$(object xdg_surface)\.get_toplevel(new id $box_toplevel)" "$protocol" | sed 's/\..*//')
    read -r bw bh < <(grep -o "$box_surface\.set_window_geometry([^)]*)" "$protocol" | tail -n 1 |
      sed 's/.*(\(.*\))/\1/; s/,//g' | awk '{ print $3, $4 }')
    DISPLAY=$WESTON_X_DISPLAY timeout 10 import -window root "$WESTON_DIR/box.png" || fail "could not take a screenshot"
    # where the box appeared outside the window's frame (3 pixels a side, 30 above), grown to its size toward the
    # window where it lies partly over it; or, wholly over the window (Weston 10 puts a child over its parent), its
    # changed pixels below the window's title bar, whose right and top edges are the box's to a few pixels (where
    # its frame meets the window's background, of the same colour): the focused field's caret, which stops
    # blinking, lies left of it and below its top
    cx=$((x - 11)) cy=$((y - 32))
    if read -r bx by seen_w seen_h < <("$facts" changed "$WESTON_DIR/before-box.png" "$WESTON_DIR/box.png" \
      $((cx - 3)) $((cy - 30)) 329 293 2>/dev/null); then
      [ "$seen_w" -eq "$bw" ] || [ "$bx" -lt "$((cx - 3))" ] || bx=$((bx + seen_w - bw))
      [ "$seen_h" -eq "$bh" ] || [ "$by" -lt "$((cy - 30))" ] || by=$((by + seen_h - bh))
    else
      read -r bx by seen_w seen_h < <("$facts" changed "$WESTON_DIR/before-box.png" "$WESTON_DIR/box.png" \
        $((cx - 3)) $((cy - 30)) 329 30) || fail "the message box is not in the screenshot"
      bx=$((bx + seen_w - bw))
    fi
    # its client area from (cx + 60, cy + 20): over the middle of 标签8
    sx=$((bx + 40)) sy=$((by + 15)) dx=$((cx + 60 - bx - 3)) dy=$((cy + 20 - by - 30))
    DISPLAY=$WESTON_X_DISPLAY limited 5 "moving the pointer to the box's title bar" xdotool mousemove $sx $sy
    sleep 0.2
    DISPLAY=$WESTON_X_DISPLAY limited 5 "pressing on the box's title bar" xdotool mousedown 1
    for i in 1 2 3 4 5; do
      sleep 0.1
      DISPLAY=$WESTON_X_DISPLAY limited 5 "dragging the box" xdotool mousemove $((sx + dx * i / 5)) $((sy + dy * i / 5))
    done
    DISPLAY=$WESTON_X_DISPLAY limited 5 "releasing the box" xdotool mouseup 1
    sleep 0.5
    pixel() { convert "$1" -format "%[hex:p{$((cx + 109)),$((cy + 44))}]" info:; }
    DISPLAY=$WESTON_X_DISPLAY timeout 10 import -window root "$WESTON_DIR/dragged.png" || fail "could not take a screenshot"
    over=$(pixel "$WESTON_DIR/dragged.png")
    [[ "$over" != 0088FF* && "$over" != FFFF00* ]] || fail "the box, dragged from ($bx, $by), does not cover 标签8"
    DISPLAY=$WESTON_X_DISPLAY limited 5 "clicking the window beside the box" xdotool mousemove $((cx + 250)) $((cy + 200)) click 1
    sleep 0.5
    DISPLAY=$WESTON_X_DISPLAY timeout 10 import -window root "$shots/wayland-native-box.png" || fail "could not take a screenshot"
    [ "$(pixel "$shots/wayland-native-box.png")" = "$over" ] ||
      fail "a click on the window lifted it above the message box; $shots/wayland-native-box.png"
    step "the message box, $bw x $bh, the window's transient child, stays in front of it; $shots/wayland-native-box.png"
    DISPLAY=$WESTON_X_DISPLAY limited 5 "pressing Escape" xdotool key Escape
    sleep 0.5
    DISPLAY=$WESTON_X_DISPLAY limited 5 "clicking the close button" xdotool mousemove "${centre[1]}" "$button_y" click 1
    wait_program_exit 5
    [ "$E2E_STATUS" -eq 0 ] ||
      fail "the program ended with status $E2E_STATUS; its stderr less the protocol:"$'\n'"$(grep -v '^\[' "$protocol" | tail -n 80)"
    step "按钮1 showed the message box, Esc closed it, the close button closed the window: status 0"
    ;;
  *) fail "unknown mode '$mode'" ;;
esac
