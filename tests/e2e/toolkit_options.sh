#!/usr/bin/env bash
# The window is a fixed drawing in a fixed place: started with any of the toolkit's own options that restyle or
# move a window (-reverse, -stylesheet FILE, -geometry, -qwindowgeometry, -style) it is the same picture at the same
# place as without, while -display and -platform, which users rely on, still take effect (here with DISPLAY and
# QT_QPA_PLATFORM unset).
#   toolkit_options.sh BINARY
set -euo pipefail
source "$(dirname "$0")/lib.sh"

[ $# -eq 1 ] || fail "usage: toolkit_options.sh BINARY"
command -v compare >/dev/null || fail "compare is not installed (tools/install-deps.sh installs imagemagick)"

# Grabs the client area into FILE with the focus on the button, whose focus frame does not blink, puts the frame's
# top-left corner into AT and closes.
grab_and_close() {
  press_key shift+Tab
  sleep 0.5
  limited 5 "grabbing the window" import -window "$E2E_WINDOW" "$1"
  local fx fy
  read -r fx fy _ < <(frame_geometry "$E2E_WINDOW")
  AT="$fx $fy"
  press_key Escape
  wait_program_exit 5
  [ "$E2E_STATUS" -eq 0 ] || fail "Esc ended the program with status $E2E_STATUS"
}

start_program "$1" 1024x768
plain="$XSESSION_DIR/plain.png"
grab_and_close "$plain"
plain_at=$AT
step "without options: frame at ($plain_at)"

sheet="$XSESSION_DIR/white.qss"
echo 'QWidget { background: white; color: white; } QLineEdit { background: white; color: black; }' >"$sheet"
display=$DISPLAY
E2E_PROGRAM_ENV=(-u DISPLAY -u QT_QPA_PLATFORM)
rows=(
  "-reverse"
  "-stylesheet $sheet"
  "-stylesheet=$sheet"
  "-geometry 800x600+0+0"
  "-qwindowgeometry 800x600+0+0"
  "-style windows"
)
for row in "${rows[@]}"; do
  read -r -a options <<<"$row"
  launch_program "$1" "${options[@]}" -display "$display" -platform xcb
  shot="$XSESSION_DIR/options.png"
  grab_and_close "$shot"
  # The count of differing pixels: ImageMagick 6 prints "N", ImageMagick 7 "N (N normalised)"; anything else is an error.
  differing=$(compare -metric AE "$plain" "$shot" null: 2>&1) || true
  [ "${differing%% *}" = 0 ] || fail "with $row $differing pixels differ from the window without it"
  [ "$AT" = "$plain_at" ] || fail "with $row the frame is at ($AT), without it at ($plain_at)"
  step "with $row, -display and -platform: the same picture at the same place as without"
done
