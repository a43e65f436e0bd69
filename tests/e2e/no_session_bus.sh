#!/usr/bin/env bash
# Started where no session bus runs, the program starts none and leaves nothing running: the process table, read
# by process id before the start, while the window is up and after the end, shows no new process that sees the
# private display but the program itself.
#   no_session_bus.sh BINARY
set -euo pipefail
source "$(dirname "$0")/lib.sh"

[ $# -eq 1 ] || fail "usage: no_session_bus.sh BINARY"

# Writes "PID command" of each process that sees DISPLAY, other than this shell's own helpers, into FILE.
processes_on_display() {
  local file=$1 pid ppid
  : >"$file"
  while read -r pid ppid; do
    [ "$ppid" != "$$" ] && [ "$pid" != "$$" ] || continue
    { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qx "DISPLAY=$DISPLAY" || continue
    echo "$pid $({ tr '\0' ' ' <"/proc/$pid/cmdline"; } 2>/dev/null)" >>"$file"
  done < <(ps -eo pid=,ppid=)
}

# The processes of FILE that are not in the first snapshot and not the program.
new_processes() {
  local pid
  while read -r pid _; do
    grep -q "^$pid " "$snapshot/before" || [ "$pid" = "$E2E_PID" ] || grep "^$pid " "$1"
  done <"$1"
}

snapshot=$(mktemp -d -t orvanta-e2e.XXXXXX)
trap 'rm -rf "$snapshot"; xsession_stop' EXIT
xsession_start 1024x768 "$E2E_DIR/../../tools/openbox-rc.xml" || fail "could not start Xvfb with openbox"
[ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && [ ! -e "$XDG_RUNTIME_DIR/bus" ] || fail "the session has a bus"
processes_on_display "$snapshot/before"
launch_program "$1"
sleep 1  # the toolkit sets up its accessibility and theme after the window maps
processes_on_display "$snapshot/running"
started=$(new_processes "$snapshot/running")
[ -z "$started" ] || fail "while the window is up, processes that the program started run beside it:"$'\n'"$started"
step "while the window is up: no process beside the program"

press_key Escape
wait_program_exit 5
[ "$E2E_STATUS" -eq 0 ] || fail "Esc ended the program with status $E2E_STATUS"
sleep 1
processes_on_display "$snapshot/after"
left=$(new_processes "$snapshot/after")
[ -z "$left" ] || fail "processes outlive the program:"$'\n'"$left"
step "after the end: no process the program started is left"
