# A private X session for running the program and its end-to-end tests: Xvfb on a free display, optionally
# openbox, and a cleanup that ends exactly the processes started here. Source it; it needs bash.
#
#   xsession_start [WxH[xDEPTH]] [openbox-rc.xml]   exports DISPLAY; arms the EXIT trap (depth 24 by default)
#   xsession_track PID                      ends PID too at cleanup (before the servers)
#   xsession_untrack PID                    after the caller has waited for PID itself
#   xsession_stop                           the EXIT trap: ends tracked PIDs, openbox, Xvfb; removes the work dir
#   xsession_wait_window PID [SECONDS]      prints the id of PID's first mapped top-level window
#   xsession_wait_exit PID SECONDS          waits for the child PID to end; sets XSESSION_STATUS to its status
#
# XSESSION_DIR is a private work directory (logs, runtime dir), XSESSION_DISPLAY the display number.

XSESSION_DIR=""
XSESSION_DISPLAY=""
XSESSION_XVFB_PID=""
XSESSION_WM_PID=""
XSESSION_PIDS=()

xsession_log() { echo "xsession: $*" >&2; }

# Polls COMMAND every 0.1 s until it succeeds or SECONDS have passed; returns 1 on timeout.
xsession_poll() {
  local seconds=$1; shift
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# Ends PID if it is still ours: TERM, then KILL after two seconds; reaps it when it is our child.
xsession_end_pid() {
  local pid=$1 i
  kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null || true; return 0; }
  kill "$pid" 2>/dev/null || true
  for i in $(seq 20); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null || true
}

# Waits up to SECONDS for the child process PID to end and reaps it: XSESSION_STATUS is then its exit status.
# Returns 1, PID still running, when it has not ended by then. (A variable and not output: a command substitution's
# subshell could not reap its parent's child.)
xsession_wait_exit() {
  local pid=$1 deadline=$((SECONDS + $2))
  while kill -0 "$pid" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
  XSESSION_STATUS=0
  wait "$pid" || XSESSION_STATUS=$?
}

xsession_track() { XSESSION_PIDS+=("$1"); }

xsession_untrack() {
  local kept=() p
  for p in "${XSESSION_PIDS[@]}"; do [ "$p" = "$1" ] || kept+=("$p"); done
  XSESSION_PIDS=("${kept[@]}")
}

xsession_stop() {
  local i
  for ((i = ${#XSESSION_PIDS[@]} - 1; i >= 0; i--)); do xsession_end_pid "${XSESSION_PIDS[i]}"; done
  XSESSION_PIDS=()
  [ -z "$XSESSION_WM_PID" ] || xsession_end_pid "$XSESSION_WM_PID"
  [ -z "$XSESSION_XVFB_PID" ] || xsession_end_pid "$XSESSION_XVFB_PID"
  XSESSION_WM_PID="" XSESSION_XVFB_PID=""
  [ -z "$XSESSION_DIR" ] || rm -rf "$XSESSION_DIR"
  XSESSION_DIR=""
}

# True when display :N looks free: neither its lock file nor its socket exists.
xsession_display_free() { [ ! -e "/tmp/.X$1-lock" ] && [ ! -e "/tmp/.X11-unix/X$1" ]; }

# True when our Xvfb answers on :N and the lock of :N is its own (not another server's that won the race).
xsession_xvfb_ready() {
  kill -0 "$XSESSION_XVFB_PID" 2>/dev/null || return 1
  xdpyinfo -display ":$1" >/dev/null 2>&1 || return 1
  [ "$(tr -d ' \n' <"/tmp/.X$1-lock" 2>/dev/null)" = "$XSESSION_XVFB_PID" ]
}

# Starts Xvfb WxH on a free display, trying a few numbers from a random start so parallel tests rarely meet.
xsession_start_xvfb() {
  local size=$1 n
  for _ in 1 2 3 4 5 6 7 8; do
    n=$((200 + RANDOM % 700))
    xsession_display_free "$n" || continue
    Xvfb ":$n" -screen 0 "$size" -nolisten tcp -noreset >"$XSESSION_DIR/xvfb.log" 2>&1 &
    XSESSION_XVFB_PID=$!
    local deadline=$((SECONDS + 10))
    while kill -0 "$XSESSION_XVFB_PID" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
      if xsession_xvfb_ready "$n"; then
        XSESSION_DISPLAY=$n
        return 0
      fi
      sleep 0.1
    done
    xsession_end_pid "$XSESSION_XVFB_PID"
    XSESSION_XVFB_PID=""
  done
  xsession_log "could not start Xvfb on a free display; last log:"
  cat "$XSESSION_DIR/xvfb.log" >&2 2>/dev/null || true
  return 1
}

xsession_wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Starts openbox with CONFIG in private home and XDG dirs and waits until it manages the screen.
xsession_start_openbox() {
  local config home="$XSESSION_DIR/home"
  # openbox changes directory before it reads the file, so give it an absolute path
  config=$(realpath "$1")
  mkdir -p "$home/.config" "$home/.cache" "$home/.local/share"
  HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache XDG_DATA_HOME=$home/.local/share \
    openbox --config-file "$config" >"$XSESSION_DIR/openbox.log" 2>&1 &
  XSESSION_WM_PID=$!
  if ! xsession_poll 10 xsession_wm_ready || ! kill -0 "$XSESSION_WM_PID" 2>/dev/null; then
    xsession_log "openbox did not start within 10 s; its log:"
    cat "$XSESSION_DIR/openbox.log" >&2 || true
    return 1
  fi
  # openbox announces itself before it manages new windows
  sleep 0.3
}

# Waits up to SECONDS (default 20: a first start may build the font cache) for a viewable window of PID.
xsession_wait_window() {
  local pid=$1 seconds=${2:-20} ids
  local deadline=$((SECONDS + seconds))
  while :; do
    if ids=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null) && [ -n "$ids" ]; then
      echo "${ids%%$'\n'*}"
      return 0
    fi
    if ! kill -0 "$pid" 2>/dev/null; then
      xsession_log "process $pid ended before it showed a window"
      return 1
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      xsession_log "no window of process $pid within $seconds s"
      return 1
    fi
    sleep 0.1
  done
}

xsession_start() {
  local size=${1:-1024x768} config=${2:-}
  [[ $size =~ ^[0-9]+x[0-9]+(x[0-9]+)?$ ]] || { xsession_log "bad screen size '$size'"; return 1; }
  [[ $size =~ x[0-9]+x ]] || size="${size}x24"
  [ -z "$config" ] || [ -r "$config" ] || { xsession_log "no openbox configuration at '$config'"; return 1; }
  trap xsession_stop EXIT
  trap 'exit 143' TERM
  trap 'exit 130' INT
  XSESSION_DIR=$(mktemp -d -t orvanta-xsession.XXXXXX)
  mkdir -m 700 "$XSESSION_DIR/runtime"
  xsession_start_xvfb "$size" || return 1
  export DISPLAY=":$XSESSION_DISPLAY"
  export XDG_RUNTIME_DIR="$XSESSION_DIR/runtime"
  export QT_QPA_PLATFORM=xcb
  # the private session looks the same whatever desktop it was started from
  unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR \
    QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING QT_AUTO_SCREEN_SCALE_FACTOR QT_FONT_DPI
  [ -z "$config" ] || xsession_start_openbox "$config"
}
