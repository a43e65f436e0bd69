#!/usr/bin/env bash
# The window under a dark desktop theme (Qt's GTK 3 platform theme with Adwaita's dark variant): the window keeps a
# light face, so every caption keeps a contrast of 3:1 or more against what is drawn behind it, while the
# message box, which is the theme's, comes up dark.
#   dark_theme.sh BINARY SCREEN_FACTS SHOTS_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"

[ $# -eq 3 ] || fail "usage: dark_theme.sh BINARY SCREEN_FACTS SHOTS_DIR"
binary=$1 facts=$2 shots=$3
ls /usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so >/dev/null 2>&1 ||
  needs_desktop_package "Qt's GTK 3 platform theme (qt6-gtk-platformtheme) is not installed"
mkdir -p "$shots"
shot="$shots/dark-theme.png"

xsession_start 1024x768 "$E2E_DIR/../../tools/openbox-rc.xml" || fail "could not start Xvfb with openbox"
export HOME=$XSESSION_DIR/home QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
E2E_STDERR="$XSESSION_DIR/program.stderr"
"$binary" 2>"$E2E_STDERR" &
E2E_PID=$!
xsession_track "$E2E_PID"
E2E_WINDOW=$(xsession_wait_window "$E2E_PID" 20) || fail "the program showed no window within 20 s"
read -r cx cy _ _ < <(client_geometry "$E2E_WINDOW")
sleep 1
timeout 10 import -window root "$shot" || fail "could not take a screenshot"

# each caption: its rectangle in the client area
while read -r name left top width height; do
  read -r background text ratio < <("$facts" contrast "$shot" $((cx + left)) $((cy + top)) "$width" "$height")
  awk -v r="$ratio" 'BEGIN { exit !(r >= 3) }' ||
    fail "$name: caption #$text on #$background has a contrast of $ratio, less than 3"
  step "$name: #$text on #$background, $ratio : 1"
done <<'CAPTIONS'
标签10 300 165 16 88
标签9 24 66 153 27
标签8 11 32 196 24
标签7 19 104 158 17
标签6 234 10 48 24
标签5 233 59 56 16
标签4 233 99 40 16
标签3 18 152 152 22
标签2 12 209 84 16
标签1 8 3 168 24
CAPTIONS

# the theme is dark indeed: the message box, which keeps it, has a dark face
limited 5 "clicking 按钮1" xdotool mousemove $((cx + 165)) $((cy + 236)) click 1
box=""
other() { local w; for w in $(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null); do [ "$w" = "$E2E_WINDOW" ] || { box=$w; return 0; }; done; return 1; }
xsession_poll 5 other || fail "no message box within 5 s of pressing 按钮1"
sleep 0.5
read -r bx by _ _ < <(client_geometry "$box")
timeout 10 import -window root "$XSESSION_DIR/box.png" || fail "could not take a screenshot"
read -r face _ _ < <("$facts" contrast "$XSESSION_DIR/box.png" $((bx + 2)) $((by + 2)) 8 8)
[ $((16#${face:0:2} + 16#${face:2:2} + 16#${face:4:2})) -lt 300 ] ||
  fail "the message box's face #$face is not dark: the dark theme is not in effect"
step "the theme's message box has the dark face #$face; $shot"
