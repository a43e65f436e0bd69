#!/usr/bin/env bash
# When the window cannot be built the program says so in one line on stderr and exits with status 255,
# without aborting: no display at all, a display where no server listens, a platform plugin that is not there,
# a framebuffer or a DRM device that is not there (the line names that fatal cause, not a warning before it),
# and an X screen of 8 bits a pixel, which cannot show the window.
#   no_display.sh BINARY
set -euo pipefail
# Only the free-display check of the X session helpers: this test needs no X server and none of the X tools.
# shellcheck source=../../tools/xsession.sh
source "$(dirname "$0")/../../tools/xsession.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }

[ $# -eq 1 ] || fail "usage: no_display.sh BINARY"
binary=$1
[ -x "$binary" ] || fail "no executable at '$binary'"
work=$(mktemp -d -t orvanta-e2e.XXXXXX)
trap 'rm -rf "$work"' EXIT
ulimit -c 0

absent=""
for n in $(shuf -i 200-899 -n 20); do
  if xsession_display_free "$n"; then absent=$n; break; fi
done
[ -n "$absent" ] || fail "found no unused display number"

echo "{\"device\": \"$work/no-such-card\"}" >"$work/kms.json"
xsession_start 1024x768x8 || fail "could not start an 8-bit Xvfb"
eight_bit=$DISPLAY
unset DISPLAY

# what|launcher|what the line must say
cases=(
  "no display|env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb|"
  "display :$absent without a server|env -u WAYLAND_DISPLAY DISPLAY=:$absent QT_QPA_PLATFORM=xcb|"
  "platform plugin not installed|env QT_QPA_PLATFORM=no-such-platform|"
  "linuxfb without a framebuffer|env QT_QPA_PLATFORM=linuxfb:fb=$work/no-such-fb|no screen"
  "eglfs without a DRM device or a runtime folder|env -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=eglfs QT_QPA_EGLFS_INTEGRATION=eglfs_kms QT_QPA_EGLFS_KMS_CONFIG=$work/kms.json|DRM device"
  "an 8-bit X screen|env -u WAYLAND_DISPLAY DISPLAY=$eight_bit QT_QPA_PLATFORM=xcb|8 bits a pixel"
)
failed=0
for c in "${cases[@]}"; do
  IFS='|' read -r what launch says <<<"$c"
  read -r -a launcher <<<"$launch"
  status=0
  runtime=(XDG_RUNTIME_DIR="$work")
  [[ $launch != *"-u XDG_RUNTIME_DIR"* ]] || runtime=()
  timeout -k 2 10 "${launcher[@]}" "${runtime[@]}" "$binary" >"$work/out" 2>"$work/err" || status=$?
  lines=$(grep -c '' "$work/err" || true)
  if [ "$status" -ne 255 ] || [ "$lines" -ne 1 ] || ! grep -q '[^[:space:]]' "$work/err" ||
    ! grep -q "^orvanta: cannot build the main window: .*$says" "$work/err"; then
    echo "FAIL: $what: status $status (expected 255), $lines line(s) on stderr (expected 1 naming '$says'):" >&2
    sed 's/^/    /' "$work/err" >&2
    failed=1
  else
    echo "ok: $what: status 255, stderr: $(cat "$work/err")"
  fi
done
[ "$failed" -eq 0 ] || exit 1
