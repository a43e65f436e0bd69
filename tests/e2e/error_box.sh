#!/usr/bin/env bash
# Where a display can show it, a main window that cannot be built is reported in a message box with the
# program's title as well as in the one line on stderr; dismissing the box ends the program with status 255.
#   error_box.sh BINARY (a build of the program whose QR picture does not decode)
set -euo pipefail
source "$(dirname "$0")/lib.sh"

[ $# -eq 1 ] || fail "usage: error_box.sh BINARY"
title='OrvantaV1.23版 by Pelmar'

start_program "$1" 1024x768
name=$(property "$E2E_WINDOW" _NET_WM_NAME)
[ "$name" = "\"$title\"" ] || fail "the error box's title is $name, expected \"$title\""
limited 5 "grabbing the error box" import -window "$E2E_WINDOW" "$XSESSION_DIR/error-box.png"
lines=$(grep -c '' "$E2E_STDERR" || true)
[ "$lines" -eq 1 ] && grep -q '^orvanta: cannot build the main window: the QR code picture: ' "$E2E_STDERR" ||
  fail "stderr holds $lines line(s), expected the one line on the picture"
step "error box '$title' shown; stderr: $(cat "$E2E_STDERR")"

press_key Return
wait_program_exit 5
[ "$E2E_STATUS" -eq 255 ] || fail "dismissing the error box ended the program with status $E2E_STATUS, expected 255"
step "dismissed: status 255"
