#!/usr/bin/env bash
# The window on a 2048 x 1536 screen at a scale factor: every rectangle scaled by the same factor and rounded the
# same way, the QR picture with sharp module edges at the device resolution, and at factor 2 the window centred in
# device-independent pixels; the bold captions, whose bold the default face synthesises, as bold per device pixel
# as at scale 1.
#   high_dpi.sh BINARY SCREEN_FACTS SHOTS_DIR QT_SCALE_FACTOR|xft-dpi-192
set -euo pipefail
source "$(dirname "$0")/lib.sh"

[ $# -eq 4 ] || fail "usage: high_dpi.sh BINARY SCREEN_FACTS SHOTS_DIR FACTOR|xft-dpi-192"
binary=$1 facts=$2 shots=$3 how=$4
source_picture="$(dirname "$0")/../../assets/qr.png"
mkdir -p "$shots"

xsession_start 2048x1536 "$E2E_DIR/../../tools/openbox-rc.xml" || fail "could not start Xvfb 2048x1536 with openbox"

# The bold captions' ink per device pixel (screen_facts ink) in SHOT, with the client area at CX CY, at FACTOR.
bold_ink() {
  local shot=$1 cx=$2 cy=$3 factor=$4 name left top right bottom colour
  while read -r name left top right bottom colour; do
    local l t r b
    read -r l t r b < <(awk -v f="$factor" -v a="$left" -v b="$top" -v c="$right" -v d="$bottom" \
      'BEGIN { printf "%d %d %d %d\n", int(a * f + 0.5), int(b * f + 0.5), int(c * f + 0.5), int(d * f + 0.5) }')
    printf '%s %s\n' "$name" "$("$facts" ink "$shot" $((cx + l)) $((cy + t)) $((r - l)) $((b - t)) "$colour")"
  done <<'LABELS'
标签8 11 32 207 56 ffff00
标签9 24 66 177 93 800000
LABELS
}

# the reference: the same window at scale 1
launch_program "$binary"
sleep 1
read -r cx cy _ _ < <(client_geometry "$E2E_WINDOW")
timeout 10 import -window root "$shots/scale-1-beside-$how.png" || fail "could not take a screenshot"
reference=$(bold_ink "$shots/scale-1-beside-$how.png" "$cx" "$cy" 1)
xsession_end_pid "$E2E_PID"
xsession_untrack "$E2E_PID"
if [ "$how" = xft-dpi-192 ]; then
  factor=2
  xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER $'Xft.dpi:\t192\n'
  shot="$shots/xft-dpi-192.png"
else
  factor=$how
  export QT_SCALE_FACTOR=$factor
  shot="$shots/scale-$factor.png"
fi
launch_program "$binary"
sleep 1
read -r cx cy cw ch < <(client_geometry "$E2E_WINDOW")
timeout 10 import -window root "$shot" || fail "could not take a screenshot"
step "client $cw x $ch at ($cx, $cy); $shot"

# A length of the layout in device pixels, rounded half up as Qt rounds geometry.
device() { awk -v v="$1" -v f="$factor" 'BEGIN { printf "%d\n", int(v * f + 0.5) }'; }
# Checks that the solid COLOUR spans the layout rectangle LEFT TOP RIGHT BOTTOM (client pixels) scaled.
expect_span() {
  local what=$1 colour=$2 left=$3 top=$4 right=$5 bottom=$6 x y w h want got
  read -r x y w h < <("$facts" rect "$shot" "$colour") || fail "$what: no #$colour in the screenshot"
  got="$((x - cx)) $((y - cy)) $((x - cx + w)) $((y - cy + h))"
  want="$(device "$left") $(device "$top") $(device "$right") $(device "$bottom")"
  [ "$got" = "$want" ] || fail "$what at factor $factor spans $got of the client area, expected $want"
}
expect_span "标签8's background" 0088ff 11 32 207 56
expect_span "the background of 编辑框1 and 编辑框2" ffa8ff 22 125 142 198
[ "$cw x $ch" = "$(device 323) x $(device 260)" ] || fail "client area $cw x $ch at factor $factor"
step "rectangles and client area scaled by $factor"

if [ "$factor" = 2 ]; then
  # 2048 x 1536 device pixels are 1024 x 768 device-independent ones: (347, 241) there
  read -r fx fy _ _ < <(frame_geometry "$E2E_WINDOW")
  [ "$fx $fy" = "694 482" ] || fail "outer top-left at factor 2 is ($fx, $fy), expected (694, 482)"
  result=$("$facts" qr-edges "$shot" $((cx + 400)) $((cy + 326)) 192 176 "$source_picture") ||
    fail "the QR picture at factor 2 is not sharp: $result"
  step "outer top-left ($fx, $fy); QR picture: $result"
fi

# FreeType emboldens by a share of the size it renders at: glyphs made at the logical size and scaled lose half
# their bold at factor 2.
while read -r name ink; do
  want=$(awk -v n="$name" '$1 == n { print $2 }' <<<"$reference")
  ratio=$(awk -v a="$ink" -v b="$want" 'BEGIN { printf "%.3f\n", a / b }')
  step "$name: ink per device pixel $ink at factor $factor, $want at 1: $ratio of it"
  awk -v r="$ratio" 'BEGIN { exit !(r >= 0.9 && r <= 1.1) }' ||
    fail "$name at factor $factor has $ratio of its ink per device pixel at scale 1 ($ink against $want)"
done < <(bold_ink "$shot" "$cx" "$cy" "$factor")
