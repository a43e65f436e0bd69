#!/usr/bin/env bash
# The hostile-input benchmark with an assistive tool listening: the program's accessibility on, on a private Xvfb,
# with a private accessibility bus and a listener registered for text changes (tools/a11y-session.sh), so that each
# keystroke in 10 MiB also costs what the bridge sends of it, and a typed digit is timed until the listener has heard
# of it.
#   hostile_input_listened.sh BENCH_HOSTILE_INPUT [its options]
set -euo pipefail
tools="$(cd "$(dirname "$0")/../tools" && pwd)"
source "$tools/xsession.sh"
source "$tools/a11y-session.sh"
[ $# -ge 1 ] || { echo "usage: hostile_input_listened.sh BENCH_HOSTILE_INPUT [options]" >&2; exit 2; }
bench=$1
shift
xsession_start 1024x768 "$tools/openbox-rc.xml" || { echo "could not start Xvfb with openbox" >&2; exit 1; }
trap 'a11y_stop; xsession_stop' EXIT
a11y_start
# a typed digit is timed until the listener has heard it
ORVANTA_BENCH_HEARD="$A11Y_HEARD" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$bench" "$@" &
xsession_track "$!"
status=0
wait "$!" || status=$?
lines=$(grep -vc '^listening$' "$A11Y_HEARD" || true)
echo "an assistive tool listened: it heard $lines text changes, $(wc -c <"$A11Y_HEARD") bytes in all"
exit "$status"
