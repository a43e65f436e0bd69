# A private session bus with its accessibility bus and registry, and an assistive tool's ear on it
# (tools/text_changes.py) registered for text changes; every process ended by its id. Source it; call after
# xsession_start, whose session directory holds the files.
#   a11y_start     exports DBUS_SESSION_BUS_ADDRESS; sets A11Y_HEARD, the file the listener writes its lines to
#   a11y_stop      ends the listener, the registry, both buses and the launcher

A11Y_PIDS=()
A11Y_HEARD=""

a11y_stop() {
  local pid child grandchild
  for pid in "${A11Y_PIDS[@]}"; do
    for child in $(pgrep -P "$pid" || true); do
      for grandchild in $(pgrep -P "$child" || true); do kill "$grandchild" 2>/dev/null || true; done
      kill "$child" 2>/dev/null || true
    done
    kill "$pid" 2>/dev/null || true
  done
  A11Y_PIDS=()
}

a11y_start() {
  local launcher=/usr/libexec/at-spi-bus-launcher address pid tool
  for tool in dbus-daemon "$launcher" /usr/bin/python3; do
    [ -x "$(command -v "$tool")" ] || { echo "$tool is not installed (tools/install-deps.sh installs it)" >&2; return 1; }
  done
  { read -r address; read -r pid; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
  A11Y_PIDS+=("$pid")
  export DBUS_SESSION_BUS_ADDRESS=$address
  "$launcher" --launch-immediately >"$XSESSION_DIR/a11y-launcher.log" 2>&1 &
  A11Y_PIDS+=("$!")
  A11Y_HEARD="$XSESSION_DIR/a11y-heard.txt"
  : >"$A11Y_HEARD"
  a11y_listening() { grep -qx listening "$A11Y_HEARD"; }
  local try
  for try in 1 2 3; do
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/text_changes.py" >>"$A11Y_HEARD" 2>&1 &
    A11Y_PIDS+=("$!")
    xsession_poll 5 a11y_listening && return 0
  done
  echo "the listener did not register with the registry:" >&2
  cat "$A11Y_HEARD" "$XSESSION_DIR/a11y-launcher.log" >&2
  return 1
}
