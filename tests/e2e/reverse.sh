#!/usr/bin/env bash
# The window is a fixed drawing: started with Qt's -reverse it is the same picture as without, while Qt's
# -display and -platform, which users rely on, still take effect (here with DISPLAY and QT_QPA_PLATFORM unset).
#   reverse.sh BINARY
set -euo pipefail
source "$(dirname "$0")/lib.sh"

[ $# -eq 1 ] || fail "usage: reverse.sh BINARY"
command -v compare >/dev/null || fail "compare is not installed (tools/install-deps.sh installs imagemagick)"

# Grabs the client area into FILE with the focus on the button, whose focus frame does not blink, and closes.
grab_and_close() {
  press_key shift+Tab
  sleep 0.5
  limited 5 "grabbing the window" import -window "$E2E_WINDOW" "$1"
  press_key Escape
  wait_program_exit 5
  [ "$E2E_STATUS" -eq 0 ] || fail "Esc ended the program with status $E2E_STATUS"
}

start_program "$1" 1024x768
plain="$XSESSION_DIR/plain.png"
grab_and_close "$plain"

display=$DISPLAY
E2E_PROGRAM_ENV=(-u DISPLAY -u QT_QPA_PLATFORM)
launch_program "$1" -reverse -display "$display" -platform xcb
reversed="$XSESSION_DIR/reverse.png"
grab_and_close "$reversed"

# The count of differing pixels: ImageMagick 6 prints "N", ImageMagick 7 "N (N normalised)"; anything else is an error.
differing=$(compare -metric AE "$plain" "$reversed" null: 2>&1) || true
[ "${differing%% (*}" = 0 ] || fail "with -reverse $differing pixels differ from the window without it"
step "with -reverse, -display and -platform: the same picture as without"
