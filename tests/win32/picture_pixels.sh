#!/usr/bin/env bash
# The picture box under Wine has the Linux build's pixels: at scale 1, 1.5 and 2 the box on the screen, where the probe
# (picture_probe) finds it, against the same rectangle of the Linux window's grab (start_up_grab), byte for byte. The face colour under the picture is the desktop's on each system, so the prefix is given the Linux face's.
#   picture_pixels.sh ORVANTA.EXE PICTURE_PROBE.EXE START_UP_GRAB WORKDIR
set -uo pipefail
exe=$(realpath "$1") probe=$(realpath "$2") grab=$3 work=$4
root=$(cd "$(dirname "$0")/../.." && pwd)
if [ ! -x "$grab" ]; then
  echo "FAIL no Linux grab program at $grab: build the Linux program first (make build)"
  exit 1
fi
source "$root/tools/xsession.sh"
mkdir -p "$work"
work=$(realpath "$work")
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
xsession_start 1024x768 "$root/tools/openbox-rc.xml" || exit 1
if [ ! -f "$WINEPREFIX/.made" ]; then
  WINEARCH=win64 wineboot --init >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.made"
fi
wineserver -p
trap 'wineserver -k 2>/dev/null; xsession_stop' EXIT

failures=0
fail() { echo "FAIL [$(basename "$exe")] $*"; failures=$((failures + 1)); }

# The Linux face, read from the Linux window's own grab at the picture box's corner, which the QR's clear margin
# leaves to the face.
QT_QPA_PLATFORM=offscreen "$grab" "$work/linux-face.png" pictures 2>/dev/null || { fail "the Linux grab failed"; exit 1; }
face=$(convert "$work/linux-face.png" -crop 1x1+200+163 \
  -format '%[fx:round(255*u.r)] %[fx:round(255*u.g)] %[fx:round(255*u.b)]' info:)  # 图片框1's top-left pixel
[ -n "$face" ] || { fail "no face colour in the Linux grab"; exit 1; }
wine reg add 'HKCU\Control Panel\Colors' /v ButtonFace /t REG_SZ /d "$face" /f >/dev/null 2>&1

setScale() {
  local dpi
  dpi=$(awk -v scale="$1" 'BEGIN { printf "%d", 96 * scale }')
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $dpi /f >/dev/null 2>&1
  wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' /v LogPixels /t REG_DWORD \
    /d $dpi /f >/dev/null 2>&1
}

for scale in 1 1.5 2; do
  setScale "$scale"
  wineserver -k; sleep 1; wineserver -p
  wine "$exe" >/dev/null 2>&1 &
  program=$!
  xsession_track "$program"
  wid=""
  deadline=$((SECONDS + 30))
  until wid=$(xdotool search --onlyvisible --name 'OrvantaV1\.23' 2>/dev/null | head -n 1) && [ -n "$wid" ]; do
    [ "$SECONDS" -lt "$deadline" ] || break
    sleep 0.2
  done
  if [ -z "$wid" ]; then
    fail "scale $scale: no window"
    xsession_wait_exit "$program" 1 || true
    xsession_untrack "$program"
    continue
  fi
  sleep 1
  rect=$(wine "$probe" 2>/dev/null | tr -d '\r')
  read -r left top width height screenX screenY <<<"$rect"
  [ -z "${screenY:-}" ] || import -window root -crop "${width}x${height}+${screenX}+${screenY}" +repage \
    "$work/wine-box-$scale.png"
  QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=$scale "$grab" "$work/linux-$scale.png" pictures 2>/dev/null
  if [ -z "${screenY:-}" ] || [ ! -s "$work/linux-$scale.png" ]; then
    fail "scale $scale: no picture read back (probe '$rect')"
  else
    convert "$work/linux-$scale.png" -crop "${width}x${height}+${left}+${top}" +repage "$work/linux-box-$scale.png"
    convert "$work/linux-box-$scale.png" -depth 8 "rgb:$work/linux-box-$scale.rgb"
    convert "$work/wine-box-$scale.png" -depth 8 "rgb:$work/wine-box-$scale.rgb"
    want=$((width * height * 3))
    [ "$(stat -c %s "$work/linux-box-$scale.rgb")" = "$want" ] || fail "scale $scale: the Linux box is not ${width}x${height}"
    cmp -s "$work/linux-box-$scale.rgb" "$work/wine-box-$scale.rgb" ||
      fail "scale $scale: the ${width}x${height} box at ${left},${top} differs from the Linux one ($(cmp -l \
        "$work/linux-box-$scale.rgb" "$work/wine-box-$scale.rgb" 2>/dev/null | wc -l) bytes)"
  fi
  xdotool windowactivate --sync "$wid" 2>/dev/null
  xdotool key --clearmodifiers Escape
  if xsession_wait_exit "$program" 10; then
    xsession_untrack "$program"
  else
    fail "scale $scale: the window stayed after Esc"  # ended by the cleanup
  fi
done
setScale 1

if [ "$failures" -ne 0 ]; then
  echo "$(basename "$exe"): $failures failures"
  exit 1
fi
echo "$(basename "$exe"): the picture box equals the Linux one at scale 1, 1.5 and 2"
