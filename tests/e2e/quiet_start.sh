#!/usr/bin/env bash
# A start that works writes nothing on stderr and nothing on disk; a fault is reported once. Under X11: plainly,
# with XDG_SESSION_TYPE=wayland but no Wayland display, and without XDG_RUNTIME_DIR (nothing made in TMPDIR), each
# through a press of the button and its message box to Esc; under Wayland alone with a DISPLAY that no server
# answers, the platform list falling back to native Wayland; and a missing FONTCONFIG_FILE, fontconfig's one line.
#   quiet_start.sh BINARY
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/weston.sh"

[ $# -eq 1 ] || fail "usage: quiet_start.sh BINARY"
binary=$1

xsession_start 1024x768 "$E2E_DIR/../../tools/openbox-rc.xml" || fail "could not start Xvfb with openbox"
temporary="$XSESSION_DIR/tmp"
mkdir "$temporary"

other_window() { [ "$(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | grep -cvx "$E2E_WINDOW")" -gt 0 ]; }
no_other_window() { ! other_window; }

# what|environment (env words)|lines stderr must hold: 0, or a pattern the one line matches
rows=(
  "X11|QT_QPA_PLATFORM=xcb|0"
  "XDG_SESSION_TYPE=wayland without a Wayland display|-u QT_QPA_PLATFORM -u WAYLAND_DISPLAY XDG_SESSION_TYPE=wayland|0"
  "no XDG_RUNTIME_DIR|-u XDG_RUNTIME_DIR TMPDIR=$temporary|0"
  "FONTCONFIG_FILE that does not exist|FONTCONFIG_FILE=$XSESSION_DIR/no-such-fonts.conf|^Fontconfig error: .*config file"
)
for row in "${rows[@]}"; do
  IFS='|' read -r what environment expected <<<"$row"
  read -r -a E2E_PROGRAM_ENV <<<"$environment"
  launch_program "$binary"
  press_key shift+Tab
  press_key space
  xsession_poll 5 other_window || fail "$what: no message box within 5 s of pressing 按钮1"
  limited 5 "pressing Escape" xdotool key Escape
  xsession_poll 5 no_other_window || fail "$what: Esc left the message box open"
  press_key Escape
  wait_program_exit 5
  [ "$E2E_STATUS" -eq 0 ] || fail "$what: Esc ended the program with status $E2E_STATUS"
  lines=$(grep -c '' "$E2E_STDERR" || true)
  if [ "$expected" = 0 ]; then
    [ "$lines" -eq 0 ] || fail "$what: $lines line(s) on stderr of a start that works"
  else
    [ "$lines" -eq 1 ] && grep -q "$expected" "$E2E_STDERR" || fail "$what: not the one line '$expected' on stderr"
  fi
  leftovers=$(ls -A "$temporary")
  [ -z "$leftovers" ] || fail "$what: the program made '$leftovers' in TMPDIR"
  step "$what: ${expected/#0/nothing} on stderr, nothing made"
done
xsession_stop

# Wayland alone, with a DISPLAY where no X server listens: the platform list is "xcb;wayland" and the first fails.
absent=""
for n in $(shuf -i 200-899 -n 20); do
  if xsession_display_free "$n"; then absent=$n; break; fi
done
[ -n "$absent" ] || fail "found no unused display number"
weston_start 1024x768 headless || fail "could not start weston"
# The Wayland requests the program logs (lines that start with "[") tell that its window is up; all else is noise.
E2E_STDERR="$WESTON_DIR/program.stderr"
DISPLAY=":$absent" WAYLAND_DEBUG=client "$binary" 2>"$E2E_STDERR" &
E2E_PID=$!
xsession_track "$E2E_PID"
native_window() {
  grep -q "$(object xdg_toplevel)\.set_title(" "$E2E_STDERR" && grep -q "$(object wl_surface)\.commit()" "$E2E_STDERR"
}
xsession_poll 20 native_window || fail "no native Wayland window within 20 s with DISPLAY=:$absent"
sleep 1
kill -0 "$E2E_PID" 2>/dev/null || fail "the program ended after showing its window"
noise=$(grep -v '^\[' "$E2E_STDERR" || true)
[ -z "$noise" ] || { echo "$noise" >&2; fail "the fall-back to native Wayland wrote the lines above on stderr"; }
xsession_end_pid "$E2E_PID"
xsession_untrack "$E2E_PID"
step "Wayland alone with DISPLAY=:$absent unanswered: native window, nothing on stderr"
