#!/usr/bin/env bash
# Starts the built program: on the current display when there is one, else (or with --screenshot) in a private
# Xvfb with openbox, where it saves a picture of the screen to build/screenshot.png and closes the program.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
binary="$root/build/bin/orvanta"
picture="$root/build/screenshot.png"

screenshot=no
case "${1:-}" in
  "") ;;
  --screenshot) screenshot=yes ;;
  *) echo "usage: tools/run.sh [--screenshot]" >&2; exit 2 ;;
esac

[ -x "$binary" ] || { echo "run: no program at build/bin/orvanta; build it first (make run)" >&2; exit 1; }

if [ "$screenshot" = no ] && [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$binary"
fi

fail() { echo "run: $*" >&2; exit 1; }
for tool in Xvfb openbox xdotool xprop xdpyinfo import; do
  command -v "$tool" >/dev/null || fail "$tool is needed for the screenshot (tools/install-deps.sh installs it)"
done
[ "$screenshot" = yes ] || echo "run: no display here; showing the window in a private X server instead"

source "$root/tools/xsession.sh"
xsession_start 1024x768 "$root/tools/openbox-rc.xml" || fail "could not start a private X server"

"$binary" 2>"$XSESSION_DIR/program.stderr" &
pid=$!
xsession_track "$pid"
if ! window=$(xsession_wait_window "$pid" 20); then
  cat "$XSESSION_DIR/program.stderr" >&2
  fail "the program showed no window"
fi
# let it draw everything before the picture is taken
sleep 1
rm -f "$picture"
timeout 10 import -window root "$picture" || fail "could not save the screenshot"

if timeout 5 xdotool windowactivate --sync "$window" >/dev/null 2>&1; then
  timeout 5 xdotool key Escape || true
fi
status=""
if xsession_wait_exit "$pid" 5; then status=$XSESSION_STATUS; fi
xsession_untrack "$pid"
if [ -z "$status" ]; then
  xsession_end_pid "$pid"
  echo "run: the program did not close on Esc; ended it" >&2
elif [ "$status" -ne 0 ]; then
  cat "$XSESSION_DIR/program.stderr" >&2
  fail "the program exited with status $status"
fi
echo "screenshot: build/screenshot.png"
