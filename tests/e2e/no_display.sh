#!/usr/bin/env bash
# When the window cannot be built the program says so in one line on stderr and exits with status 255,
# without aborting: no display at all, a display where no server listens, a platform plugin that is not there.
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

cases=(
  "no display|env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb"
  "display :$absent without a server|env -u WAYLAND_DISPLAY DISPLAY=:$absent QT_QPA_PLATFORM=xcb"
  "platform plugin not installed|env QT_QPA_PLATFORM=no-such-platform"
)
failed=0
for c in "${cases[@]}"; do
  what=${c%%|*}
  read -r -a launcher <<<"${c#*|}"
  status=0
  timeout -k 2 10 "${launcher[@]}" XDG_RUNTIME_DIR="$work" "$binary" >"$work/out" 2>"$work/err" || status=$?
  lines=$(grep -c '' "$work/err" || true)
  if [ "$status" -ne 255 ] || [ "$lines" -ne 1 ] || ! grep -q '[^[:space:]]' "$work/err"; then
    echo "FAIL: $what: status $status (expected 255), $lines line(s) on stderr (expected 1):" >&2
    sed 's/^/    /' "$work/err" >&2
    failed=1
  else
    echo "ok: $what: status 255, stderr: $(cat "$work/err")"
  fi
done
[ "$failed" -eq 0 ] || exit 1
