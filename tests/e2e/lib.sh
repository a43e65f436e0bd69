# Helpers of the end-to-end tests: the program under a private Xvfb + openbox, and what the X server says of it.
# Source it after `set -euo pipefail`.

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../../tools/xsession.sh
source "$E2E_DIR/../../tools/xsession.sh"

for tool in Xvfb openbox xdotool wmctrl xprop xwininfo xdpyinfo xclip timeout; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (tools/install-deps.sh installs it)" >&2; exit 1; }
done

# A test that needs a package which changes a desktop (make test-desktops installs those) is skipped where it is
# missing, unless ORVANTA_REQUIRE_DESKTOPS=1 says that it must be there.
needs_desktop_package() {
  if [ "${ORVANTA_REQUIRE_DESKTOPS:-0}" = 1 ]; then fail "$*"; fi
  echo "SKIP: $* (make test-desktops installs it and runs this test)"
  exit 77
}

E2E_PID=""
E2E_WINDOW=""
E2E_STDERR=""
E2E_STATUS=""
E2E_T0=$SECONDS

fail() {
  echo "FAIL: $*" >&2
  if [ -n "$E2E_STDERR" ] && [ -s "$E2E_STDERR" ]; then
    echo "--- the program's stderr:" >&2
    cat "$E2E_STDERR" >&2
  fi
  exit 1
}

step() { echo "[$((SECONDS - E2E_T0)) s] $*"; }

# Runs COMMAND with a hard limit of SECONDS; fails naming WHAT when it errs or hangs.
limited() {
  local seconds=$1 what=$2; shift 2
  timeout -k 2 "$seconds" "$@" || fail "$what (status $?)"
}

# Starts the session and the program BINARY on a screen of SIZE (WxH or WxHxDEPTH), with the variables of
# E2E_PROGRAM_ENV (env words: NAME=value, -u NAME) and the arguments after SIZE; sets E2E_PID and E2E_WINDOW.
E2E_PROGRAM_ENV=()
start_program() {
  local binary=$1 size=$2
  shift 2
  [ -x "$binary" ] || fail "no executable at '$binary'"
  xsession_start "$size" "$E2E_DIR/../../tools/openbox-rc.xml" || fail "could not start Xvfb $size with openbox"
  launch_program "$binary" "$@"
}

# Starts BINARY with the arguments given in the running session, as start_program does.
launch_program() {
  local binary=$1
  shift
  E2E_STDERR="$XSESSION_DIR/program.stderr"
  env "${E2E_PROGRAM_ENV[@]}" "$binary" "$@" 2>"$E2E_STDERR" &
  E2E_PID=$!
  xsession_track "$E2E_PID"
  E2E_WINDOW=$(xsession_wait_window "$E2E_PID" 20) || fail "the program showed no window within 20 s"
  step "window $E2E_WINDOW of process $E2E_PID on $DISPLAY"
}

# Waits up to SECONDS for the program to end; sets E2E_STATUS; fails when it does not end.
wait_program_exit() {
  xsession_wait_exit "$E2E_PID" "$1" || fail "the program did not end within $1 s"
  E2E_STATUS=$XSESSION_STATUS
  xsession_untrack "$E2E_PID"
}

# Prints the value part of an X property ("" when the window does not have it).
property() { LC_ALL=C.UTF-8 xprop -id "$1" -notype "$2" 2>/dev/null | sed -n "s/^$2 *[=:] *//p"; }

# Prints "X Y W H" of the top-level window that holds W: the window manager's frame, a child of the root.
frame_geometry() {
  local w=$1 info parent root
  while :; do
    info=$(xwininfo -id "$w" -children) || return 1
    parent=$(sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p' <<<"$info")
    root=$(sed -n 's/^ *Root window id: \(0x[0-9a-f]*\).*/\1/p' <<<"$info")
    [ "$parent" != "$root" ] || break
    w=$parent
  done
  client_geometry "$w"
}

# Prints "X Y W H" of window W: absolute position of its top-left corner and its size.
client_geometry() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
    /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
    END { print x, y, w, h }'
}

# Activates the program's window and presses KEY through XTEST, as a keyboard would.
press_key() {
  limited 5 "activating window $E2E_WINDOW" xdotool windowactivate --sync "$E2E_WINDOW"
  limited 5 "pressing $1" xdotool key "$1"
}
