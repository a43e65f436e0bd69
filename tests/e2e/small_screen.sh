#!/usr/bin/env bash
# A window larger than the screen keeps its title bar and buttons on the screen: on 640 x 480 at scale factor 2
# the frame's top-left is inside the screen, where the centring rule alone would put it above and left of it.
#   small_screen.sh BINARY
set -euo pipefail
source "$(dirname "$0")/lib.sh"

[ $# -eq 1 ] || fail "usage: small_screen.sh BINARY"

E2E_PROGRAM_ENV=(QT_SCALE_FACTOR=2)
start_program "$1" 640x480
deadline=$((SECONDS + 3))
while :; do
  read -r fx fy fw fh < <(frame_geometry "$E2E_WINDOW")
  [ "$fx" -lt 0 ] || [ "$fy" -lt 0 ] || break
  [ "$SECONDS" -lt "$deadline" ] || break
  sleep 0.1
done
step "frame $fw x $fh at ($fx, $fy) on 640 x 480 at scale 2"
[ "$fx" -ge 0 ] && [ "$fy" -ge 0 ] || fail "the frame's top-left ($fx, $fy) is off the screen: the title bar is lost"
limited 5 "grabbing the screen" import -window root "$XSESSION_DIR/small-screen.png"
press_key Escape
wait_program_exit 5
[ "$E2E_STATUS" -eq 0 ] || fail "Esc ended the program with status $E2E_STATUS"
