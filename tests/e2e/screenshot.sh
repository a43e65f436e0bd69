#!/usr/bin/env bash
# A picture of the window under the fonts of the environment (one_face.sh sets them): saved to look at, with the
# window's blue caption band in its place and size, and closed by Esc with status 0.
#   screenshot.sh BINARY SCREEN_FACTS PICTURE
set -euo pipefail
source "$(dirname "$0")/lib.sh"

[ $# -eq 3 ] || fail "usage: screenshot.sh BINARY SCREEN_FACTS PICTURE"
binary=$1 facts=$2 picture=$3
mkdir -p "$(dirname "$picture")"
start_program "$binary" 1024x768
read -r cx cy _ _ < <(client_geometry "$E2E_WINDOW")
sleep 1
timeout 10 import -window root "$picture" || fail "could not take a screenshot"
read -r x y w h < <("$facts" rect "$picture" 0088ff) || fail "标签8 is not in the picture"
[ "$((x - cx)) $((y - cy)) $w $h" = "11 32 196 24" ] ||
  fail "标签8 is $w x $h at ($((x - cx)), $((y - cy))), expected 196 x 24 at (11, 32)"
press_key Escape
wait_program_exit 5
[ "$E2E_STATUS" -eq 0 ] || fail "Esc ended the program with status $E2E_STATUS"
step "${ORVANTA_TEST_FACE:-the installed fonts}: $picture"
