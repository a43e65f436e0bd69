#!/usr/bin/env bash
# Where a thread cannot be made the toolkit would wait for it for ever: the program instead ends with status 255
# after one line on stderr, at the start as at a press of 按钮1. Each thread in turn fails (THREAD_LIMIT_LIBRARY,
# preloaded, fails the nth pthread_create and every later one) until one run makes all it needs and works; then,
# with ORVANTA_ADDRESS_LIMIT_SWEEP=1, under ulimit -v from 80 MB (less, and the loader cannot map the libraries)
# to 300 MB, the program never hangs: it shows its window and opens the message box, or ends, with the one line
# where a thread was the cause. The address sanitizer's shadow memory outgrows every such limit, so its build
# leaves that sweep out.
#   thread_limit.sh BINARY THREAD_LIMIT_LIBRARY
set -euo pipefail
source "$(dirname "$0")/lib.sh"

[ $# -eq 2 ] || fail "usage: thread_limit.sh BINARY THREAD_LIMIT_LIBRARY"
binary=$1 library=$2

xsession_start 1024x768 "$E2E_DIR/../../tools/openbox-rc.xml" || fail "could not start Xvfb with openbox"
E2E_STDERR="$XSESSION_DIR/program.stderr"
windows() { xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | grep -c . || true; }
shown_or_ended() { ! kill -0 "$E2E_PID" 2>/dev/null || [ "$(windows)" -ge "$1" ]; }
ended() { ! kill -0 "$E2E_PID" 2>/dev/null; }

# Runs the program as RUN... does (a command line that ends by starting it) through start, press and close, and
# prints what came of it: "works", "thread at the start|press" (status 255 and the one line), or "ended at the
# start|press: status S, N line(s)". Fails when it hangs.
run_through() {
  local what=$1 lines
  shift
  "$@" 2>"$E2E_STDERR" &
  E2E_PID=$!
  xsession_track "$E2E_PID"
  local stage=start
  E2E_STATUS=""
  xsession_poll 15 shown_or_ended 1 || fail "$what: the program neither showed its window nor ended within 15 s"
  if ! ended; then
    stage=press
    E2E_WINDOW=$(xdotool search --onlyvisible --pid "$E2E_PID" | head -n 1)
    # the program may end at any moment: a key that finds no window then is no fault of the test
    timeout 5 xdotool windowactivate --sync "$E2E_WINDOW" key shift+Tab space 2>/dev/null || ended ||
      fail "$what: could not press 按钮1"
    xsession_poll 10 shown_or_ended 2 ||
      fail "$what: a press of 按钮1 neither opened the message box nor ended the program within 10 s"
  fi
  if ! ended; then
    timeout 5 xdotool key Escape 2>/dev/null || ended || fail "$what: could not press Esc"
    sleep 0.3
    timeout 5 xdotool windowactivate --sync "$E2E_WINDOW" key Escape 2>/dev/null || ended ||
      fail "$what: could not press Esc"
    wait_program_exit 10
    if [ "$E2E_STATUS" -eq 0 ]; then
      RESULT=works
      return
    fi
  fi
  [ -n "$E2E_STATUS" ] || wait_program_exit 1
  lines=$(grep -c '' "$E2E_STDERR" || true)
  if [ "$E2E_STATUS" -eq 255 ] && [ "$lines" -eq 1 ] && grep -q '^orvanta: .*a thread cannot be made' "$E2E_STDERR"; then
    RESULT="thread at the $stage"
  else
    RESULT="ended at the $stage: status $E2E_STATUS, $lines line(s)"
  fi
}

# The nth thread fails, n = 1, 2, ...: every run ends with the one line, until the first that makes all it needs.
sanitizer=()
[ -z "${ASAN_OPTIONS:-}" ] || sanitizer=(ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0")
for n in $(seq 1 40); do
  run_through "thread $n failing" env "${sanitizer[@]}" LD_PRELOAD="$library" ORVANTA_TEST_THREAD_FAILS="$n" "$binary"
  step "thread $n failing: $RESULT"
  [ "$RESULT" != works ] || break
  [[ $RESULT == thread* ]] || { cat "$E2E_STDERR" >&2; fail "with thread $n failing the program $RESULT"; }
done
[ "$RESULT" = works ] || fail "no run with up to 39 threads made worked"
[ "$n" -gt 1 ] || fail "the program worked though no thread could be made: the preloaded library does not act"

if grep -q __asan_init "$binary"; then
  step "the address sanitizer's build: no sweep of address-space limits"
  exit 0
fi
# Near some limits the X connection itself breaks for want of memory and the toolkit may wait for a reply for ever
# (not a thread's failure, and not every run): the sweep is asked for, not run by default.
if [ "${ORVANTA_ADDRESS_LIMIT_SWEEP:-0}" != 1 ]; then
  step "no sweep of address-space limits (ORVANTA_ADDRESS_LIMIT_SWEEP=1 runs it)"
  exit 0
fi
for megabytes in $(seq 80 20 300); do
  limit=$((megabytes * 1024))
  # only the program is limited, not the tools that look at it
  run_through "ulimit -v $limit" bash -c 'ulimit -v "$1" && exec "$2"' limit "$limit" "$binary"
  step "ulimit -v $limit: $RESULT"
  if [[ $RESULT == ended* ]] && grep -q -i thread "$E2E_STDERR"; then
    cat "$E2E_STDERR" >&2
    fail "under ulimit -v $limit a thread was the cause, but the program $RESULT"
  fi
done
