#!/usr/bin/env bash
# Typing through fcitx5 with its Qt 6 front end, on a private Xvfb with a private session bus and a profile of the
# test's own (keyboard and pinyin; the full-width toggle on Shift+Space): what the input method commits reaches
# the drop-down's field and the objective box, and full-width "４０" gives the results of "40".
#   input_method.sh BINARY
set -euo pipefail
source "$(dirname "$0")/lib.sh"

[ $# -eq 1 ] || fail "usage: input_method.sh BINARY"
binary=$1
for tool in fcitx5 fcitx5-remote dbus-daemon; do
  command -v "$tool" >/dev/null || needs_desktop_package "$tool is not installed"
done
[ -e /usr/share/fcitx5/addon/fullwidth.conf ] || needs_desktop_package "fcitx5's fullwidth addon is not installed"
ls /usr/lib/*/qt6/plugins/platforminputcontexts/libfcitx5platforminputcontextplugin.so >/dev/null 2>&1 ||
  needs_desktop_package "fcitx5's Qt 6 front end is not installed"

xsession_start 1024x768 "$E2E_DIR/../../tools/openbox-rc.xml" || fail "could not start Xvfb with openbox"
home=$XSESSION_DIR/home
mkdir -p "$home/.config/fcitx5/conf"
cat >"$home/.config/fcitx5/profile" <<'PROFILE'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=pinyin

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=pinyin
Layout=

[GroupOrder]
0=Default
PROFILE
printf '[Hotkey]\n0=Shift+space\n' >"$home/.config/fcitx5/conf/fullwidth.conf"
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_CACHE_HOME=$home/.cache

# A bus of the session's kind without its service directories: a call to fcitx5 before it is up must not start
# another one by bus activation.
cat >"$XSESSION_DIR/bus.conf" <<BUS
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$XSESSION_DIR/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
BUS
{ read -r bus; read -r bus_pid; } < <(dbus-daemon --config-file="$XSESSION_DIR/bus.conf" --fork --nopidfile \
  --print-address=1 --print-pid=1)
xsession_track "$bus_pid"
export DBUS_SESSION_BUS_ADDRESS=$bus
fcitx5 -D --disable=all --enable=dbus,dbusfrontend,xcb,keyboard,pinyin,fullwidth,punctuation,pinyinhelper,notifications \
  >"$XSESSION_DIR/fcitx5.log" 2>&1 &
fcitx_pid=$!
xsession_track "$fcitx_pid"
fcitx_up() { [[ "$(fcitx5-remote 2>/dev/null)" =~ ^[0-9]$ ]]; }
xsession_poll 10 fcitx_up || fail "fcitx5 did not come up on the private bus: $(tail -5 "$XSESSION_DIR/fcitx5.log")"
step "fcitx5 $fcitx_pid on the private bus $bus_pid"

E2E_STDERR="$XSESSION_DIR/program.stderr"
QT_IM_MODULE=fcitx "$binary" 2>"$E2E_STDERR" &
E2E_PID=$!
xsession_track "$E2E_PID"
E2E_WINDOW=$(xsession_wait_window "$E2E_PID" 20) || fail "the program showed no window within 20 s"
read -r client_x client_y _ _ < <(client_geometry "$E2E_WINDOW")

# centres of the controls in the client area
declare -A at=([按钮1]="165 236" [编辑框1]="82 137" [编辑框2]="81 186" [编辑框3]="265 128" [组合框1]="60 239")
click() {
  local x y
  read -r x y <<<"${at[$1]}"
  limited 5 "clicking $1" xdotool mousemove "$((client_x + x))" "$((client_y + y))" click 1
  sleep 0.2
}
keys() { limited 5 "pressing $*" xdotool key --delay 40 "$@"; }
# The text of NAME, copied to the clipboard over a marker put there first.
text_of() {
  local marker="marker-$RANDOM$RANDOM" pid
  printf '%s' "$marker" | xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
  pid=$!
  xsession_track "$pid"
  xsession_poll 3 eval '[ "$(xclip -o -selection clipboard 2>/dev/null)" = "$marker" ]' || fail "could not mark the clipboard"
  click "$1"
  keys ctrl+a ctrl+c
  xsession_poll 3 eval '[ "$(xclip -o -selection clipboard 2>/dev/null)" != "$marker" ]' || fail "$1: nothing copied"
  xclip -o -selection clipboard
  xsession_end_pid "$pid"
  xsession_untrack "$pid"
}
im_state() { fcitx5-remote 2>/dev/null; }
# Turns pinyin on for the focused box, with its full-width mode; pinyin loads the full-width addon on its first
# key and offers it only from its next activation on. The mode is fcitx5's, not the box's: toggled once.
full_width=off
# fcitx5 turns on only an input context that has the focus: a slow program may not have told it of the box yet.
im_on() {
  xsession_poll 10 eval 'timeout -k 2 5 fcitx5-remote -o && [ "$(im_state)" = 2 ]' ||
    fail "the input method did not become active$1: state $(im_state)"
}
full_width_on() {
  im_on ""
  [ "$full_width" = off ] || return 0
  # a key that pinyin passes on makes it load the addon; the box keeps its whole text selected
  keys ctrl+a
  xsession_poll 10 grep -q 'Loaded addon fullwidth' "$XSESSION_DIR/fcitx5.log" || fail "fcitx5 loaded no fullwidth addon (input method $(fcitx5-remote -n)): $(grep -v KeyEvent "$XSESSION_DIR/fcitx5.log" | tail -n 8)"
  limited 5 "deactivating the input method" fcitx5-remote -c
  im_on " again"
  keys shift+space
  full_width=on
}
im_off() {
  limited 5 "deactivating the input method" fcitx5-remote -c
  xsession_poll 5 eval '[ "$(im_state)" = 1 ]' || fail "the input method stayed active: state $(im_state)"
}
press_button() {
  click 按钮1
  local box=""
  other() { local w; for w in $(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null); do [ "$w" = "$E2E_WINDOW" ] || { box=$w; return 0; }; done; return 1; }
  xsession_poll 5 other || fail "no message box within 5 s of pressing 按钮1"
  limited 5 "activating the message box" xdotool windowactivate --sync "$box"
  keys Escape
  xsession_poll 5 eval '! xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | grep -qx "$box"' ||
    fail "the message box did not close"
}

# Replaces CONTROL's text by DIGITS typed through the input method in full-width mode; it must show EXPECTED.
commit_full_width() {
  local control=$1 digits=$2 expected=$3 shown
  click "$control"
  keys ctrl+a
  full_width_on
  limited 5 "typing $digits" xdotool type --delay 60 "$digits"
  im_off
  shown=$(text_of "$control")
  [ "$shown" = "$expected" ] ||
    fail "$control shows '$shown' after the input method committed full-width $digits, expected '$expected'"
}

# the drop-down's field: full-width digits committed, no item chosen
commit_full_width 组合框1 800 ８００
step "组合框1: the input method committed '８００'"

# the list's first item chosen from the keyboard, then full-width 40 into the objective box
click 组合框1
keys F4 Down Return
commit_full_width 编辑框3 40 ４０
press_button
committed="$(text_of 编辑框1) $(text_of 编辑框2)"
step "编辑框3 '４０' committed by the input method: results $committed"

# the same with ASCII 40 typed past the input method
click 编辑框3
keys ctrl+a
limited 5 "typing 40" xdotool type --delay 60 40
[ "$(text_of 编辑框3)" = 40 ] || fail "编辑框3 does not show ASCII 40"
press_button
typed="$(text_of 编辑框1) $(text_of 编辑框2)"
[ "$committed" = "4.06091 3.51777" ] || fail "full-width ４０ gave '$committed', expected '4.06091 3.51777'"
[ "$committed" = "$typed" ] || fail "full-width ４０ gave '$committed', ASCII 40 '$typed'"
step "ASCII 40 typed: results $typed, the same"
