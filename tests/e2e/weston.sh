# A private Weston for the end-to-end tests: headless with XWayland, or nested in the private Xvfb that
# xsession_start made (its output an X window that XTEST can type into); its own runtime directory and socket,
# ended by its process id. Source it after lib.sh.
#
#   weston_start WxH xwayland|nested|nested-xwayland
#                                      exports XDG_RUNTIME_DIR and WAYLAND_DISPLAY and unsets DISPLAY; sets
#                                      WESTON_X_DISPLAY: XWayland's display, or the Xvfb that holds the output;
#                                      nested-xwayland sets both, WESTON_XWAYLAND_DISPLAY the former
#   weston_screenshot FILE             the compositor's picture of its output (headless)
#   weston_stop                   the EXIT trap

for tool in weston weston-screenshooter; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (tools/install-deps.sh installs it)" >&2; exit 1; }
done

WESTON_DIR=""
WESTON_PID=""
WESTON_X_DISPLAY=""
WESTON_XWAYLAND_DISPLAY=""

weston_stop() {
  xsession_stop
  [ -z "$WESTON_PID" ] || xsession_end_pid "$WESTON_PID"
  WESTON_PID=""
  [ -z "$WESTON_DIR" ] || rm -rf "$WESTON_DIR"
  WESTON_DIR=""
}

weston_start() {
  local size=$1 xwayland=$2 socket
  trap weston_stop EXIT
  trap 'exit 143' TERM
  trap 'exit 130' INT
  WESTON_DIR=$(mktemp -d -t orvanta-weston.XXXXXX)
  mkdir -m 700 "$WESTON_DIR/runtime"
  socket="orvanta-$$-$RANDOM"
  # no panel, no animations, no idle lock; no on-screen keyboard client
  cat >"$WESTON_DIR/weston.ini" <<INI
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff404040
locking=false
startup-animation=none
animation=none
close-animation=none
focus-animation=none
[input-method]
path=/bin/true
INI
  local backend=headless-backend.so
  [[ "$xwayland" != nested* ]] || backend=x11-backend.so
  local args=(--config="$WESTON_DIR/weston.ini" --backend=$backend --use-pixman
    --width="${size%x*}" --height="${size#*x}" --socket="$socket" --idle-time=0 --debug)
  if [[ "$xwayland" == *xwayland ]]; then
    args+=(--xwayland)
    # XWayland's socket directory; an X server made it wherever one has run here
    [ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix
  fi
  XDG_RUNTIME_DIR="$WESTON_DIR/runtime" weston "${args[@]}" >"$WESTON_DIR/weston.log" 2>&1 &
  WESTON_PID=$!
  export XDG_RUNTIME_DIR="$WESTON_DIR/runtime" WAYLAND_DISPLAY=$socket
  weston_ready() {
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || return 1
    [[ "$xwayland" != *xwayland ]] || grep -q 'xserver listening on display' "$WESTON_DIR/weston.log"
  }
  if ! xsession_poll 10 weston_ready || ! kill -0 "$WESTON_PID" 2>/dev/null; then
    echo "weston did not start within 10 s; its log:" >&2
    cat "$WESTON_DIR/weston.log" >&2
    return 1
  fi
  if [[ "$xwayland" == *xwayland ]]; then
    WESTON_XWAYLAND_DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$WESTON_DIR/weston.log" | head -n 1)
  fi
  WESTON_X_DISPLAY=$WESTON_XWAYLAND_DISPLAY
  [[ "$xwayland" != nested* ]] || WESTON_X_DISPLAY=$DISPLAY
  # the session looks the same whatever desktop it was started from
  unset DISPLAY QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS \
    QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI QT_IM_MODULE DBUS_SESSION_BUS_ADDRESS XDG_SESSION_TYPE
}

weston_screenshot() {
  local out=$1 shot
  rm -f "$WESTON_DIR"/wayland-screenshot-*.png
  (cd "$WESTON_DIR" && timeout -k 2 10 weston-screenshooter) || return 1
  shot=$(ls "$WESTON_DIR"/wayland-screenshot-*.png 2>/dev/null | head -n 1)
  [ -n "$shot" ] && mv "$shot" "$out"
}

# An object in libwayland's protocol log: INTERFACE@ID up to libwayland 1.22, INTERFACE#ID from 1.23.
object() { echo "$1[@#][0-9]*"; }
