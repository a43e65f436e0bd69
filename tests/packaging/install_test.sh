#!/usr/bin/env bash
# Installs the package for real: in a minimal Debian 12 root (made once by mmdebstrap and cached under CACHE_DIR),
# apt installs the .deb with what it depends on; the installed program starts as an ordinary user under an Xvfb of
# that root and ends with status 0 on Esc, and shows its window on a Wayland compositor alone; then apt removes and
# purges it, and nothing of it may be left. Needs root (chroot) and the Debian archive; everything runs in a private
# mount and process namespace, so the mounts and processes made here end with it.
#   install_test.sh DEB CACHE_DIR WORK_DIR
# ORVANTA_DEBIAN_MIRROR and ORVANTA_DEBIAN_SECURITY name the archive (default: Debian's own).
set -euo pipefail
# shellcheck source=debian_root.sh
source "$(dirname "$0")/debian_root.sh"
# shellcheck source=../../tools/xsession.sh
source "$(dirname "$0")/../../tools/xsession.sh"  # for xsession_wait_exit alone

fail() { echo "install_test: $*" >&2; exit 1; }
step() { echo "[$((SECONDS - t0)) s] $*"; }

# The part that runs inside the namespaces, on the unpacked root.
inside() {
  local root=$1 deb_name=$2
  debian_root_mount "$root" "$APT_ARCHIVES"
  cp "$DEB" "$root/tmp/$deb_name"
  DEBIAN_ROOT=$root

  # What the root holds before, without the package manager's own lists, caches and logs.
  snapshot() {
    (cd "$root" && find . -xdev \( -path ./proc -o -path ./tmp -o -path ./dev -o -path ./var/cache -o \
      -path ./var/log -o -path ./var/lib/apt/lists -o -path ./run \) -prune -o -print | LC_ALL=C sort)
  }
  snapshot >"$WORK/before.txt"

  step "apt installs $deb_name"
  in_root apt-get -o DPkg::Lock::Timeout=600 update -qq
  in_root apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "/tmp/$deb_name" \
    >"$WORK/apt-install.log" 2>&1 || { cat "$WORK/apt-install.log" >&2; fail "apt could not install the package"; }
  [ "$(in_root dpkg-query -W -f='${db:Status-Abbrev}' orvanta)" = "ii " ] || fail "orvanta is not installed"
  in_root dpkg-query -L orvanta >"$WORK/installed-files.txt"
  for path in /usr/bin/orvanta /usr/share/man/man1/orvanta.1.gz /usr/share/doc/orvanta/copyright; do
    [ -e "$root$path" ] || fail "$path is not installed"
  done

  step "the installed program under Xvfb, as an ordinary user"
  # The X server's abstract socket is shared with the machine, so the display number must be free there too.
  local display="" xvfb="" pid status n deadline
  for _ in 1 2 3 4 5 6 7 8; do
    n=$((200 + RANDOM % 700))
    [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ] || continue
    chroot "$root" env -i PATH=/usr/bin:/bin Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset \
      >"$WORK/xvfb.log" 2>&1 &
    xvfb=$!
    deadline=$((SECONDS + 10))
    while kill -0 "$xvfb" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
      if in_root xdpyinfo -display ":$n" >/dev/null 2>&1 && [ "$(tr -d ' \n' <"$root/tmp/.X$n-lock")" = "$xvfb" ]; then
        display=:$n
        break 2
      fi
      sleep 0.1
    done
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  done
  [ -n "$display" ] || { cat "$WORK/xvfb.log" >&2; fail "Xvfb did not start on a free display"; }
  in_x() { in_root env DISPLAY="$display" "$@"; }
  mkdir -m 700 "$root/tmp/home" "$root/tmp/runtime"
  chown 1000:1000 "$root/tmp/home" "$root/tmp/runtime"
  chroot "$root" setpriv --reuid=1000 --regid=1000 --clear-groups \
    env -i PATH=/usr/bin:/bin HOME=/tmp/home XDG_RUNTIME_DIR=/tmp/runtime LANG=C.UTF-8 DISPLAY="$display" \
    orvanta >"$WORK/orvanta.log" 2>&1 &
  pid=$!
  local window=""
  deadline=$((SECONDS + 30))
  until window=$(in_x xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1) && [ -n "$window" ]; do
    kill -0 "$pid" 2>/dev/null || { cat "$WORK/orvanta.log" >&2; fail "the installed program ended before it showed a window"; }
    [ "$SECONDS" -lt "$deadline" ] || { cat "$WORK/orvanta.log" >&2; fail "no window of the installed program within 30 s"; }
    sleep 0.2
  done
  in_x xdotool windowfocus --sync "$window" key Escape
  xsession_wait_exit "$pid" 10 || fail "the installed program did not end on Esc"
  status=$XSESSION_STATUS
  [ "$status" -eq 0 ] || { cat "$WORK/orvanta.log" >&2; fail "the installed program ended with status $status"; }
  kill "$xvfb"
  wait "$xvfb" 2>/dev/null || true

  # A Wayland session without X: the program picks Qt's wayland platform, which the package must bring. The
  # compositor is the machine's Weston, headless, its socket in a runtime folder of the root.
  step "the installed program on Wayland alone, as an ordinary user"
  command -v weston >/dev/null || fail "weston is not installed (tools/install-deps.sh installs it)"
  mkdir -m 700 "$root/tmp/wayland"
  chown 1000:1000 "$root/tmp/wayland"
  setpriv --reuid=1000 --regid=1000 --clear-groups env -i PATH=/usr/bin:/bin HOME="$root/tmp/home" \
    XDG_RUNTIME_DIR="$root/tmp/wayland" weston --backend=headless-backend.so --use-pixman --width=1024 \
    --height=768 --socket=orvanta-wayland --idle-time=0 >"$WORK/weston.log" 2>&1 &
  local weston=$!
  deadline=$((SECONDS + 10))
  until [ -S "$root/tmp/wayland/orvanta-wayland" ]; do
    kill -0 "$weston" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ] ||
      { cat "$WORK/weston.log" >&2; fail "weston did not start within 10 s"; }
    sleep 0.1
  done
  chroot "$root" setpriv --reuid=1000 --regid=1000 --clear-groups \
    env -i PATH=/usr/bin:/bin HOME=/tmp/home XDG_RUNTIME_DIR=/tmp/wayland WAYLAND_DISPLAY=orvanta-wayland \
    LANG=C.UTF-8 WAYLAND_DEBUG=client orvanta >"$WORK/orvanta-wayland.log" 2>&1 &
  pid=$!
  # its Wayland requests, which WAYLAND_DEBUG logs (INTERFACE@ID, from libwayland 1.23 INTERFACE#ID), show the window:
  # a toplevel with a title, its surface committed
  deadline=$((SECONDS + 30))
  until grep -q 'xdg_toplevel[@#][0-9]*\.set_title(' "$WORK/orvanta-wayland.log" &&
    grep -q 'wl_surface[@#][0-9]*\.commit()' "$WORK/orvanta-wayland.log"; do
    if ! kill -0 "$pid" 2>/dev/null; then
      status=0
      wait "$pid" || status=$?
      grep -v '^\[' "$WORK/orvanta-wayland.log" >&2 || true
      fail "on Wayland alone the installed program ended with status $status before it showed a window"
    fi
    [ "$SECONDS" -lt "$deadline" ] || fail "no Wayland window of the installed program within 30 s"
    sleep 0.2
  done
  kill "$pid" "$weston"
  wait "$pid" "$weston" 2>/dev/null || true

  step "apt removes and purges it, then what it pulled in"
  in_root apt-get -o DPkg::Lock::Timeout=600 purge -y -q orvanta >"$WORK/apt-purge.log" 2>&1 ||
    { cat "$WORK/apt-purge.log" >&2; fail "apt could not purge the package"; }
  [ -z "$(in_root dpkg-query -W -f='${db:Status-Abbrev}' orvanta 2>/dev/null)" ] ||
    fail "dpkg still knows orvanta: $(in_root dpkg-query -W -f='${db:Status-Abbrev}' orvanta)"
  local left
  left=$(while read -r path; do
    [ "$path" = / ] || [ ! -e "$root$path" ] || [ -d "$root$path" ] || echo "$path"
  done <"$WORK/installed-files.txt")
  [ -z "$left" ] || fail "files of the package are left: $left"
  left=$(cd "$root" && find . -xdev \( -path ./proc -o -path ./tmp \) -prune -o -iname '*orvanta*' -print)
  [ -z "$left" ] || fail "left after the purge: $left"
  in_root apt-get -o DPkg::Lock::Timeout=600 autoremove --purge -y -q >"$WORK/apt-autoremove.log" 2>&1 ||
    { cat "$WORK/apt-autoremove.log" >&2; fail "apt could not remove what the package pulled in"; }
  snapshot >"$WORK/after.txt"
  if ! diff "$WORK/before.txt" "$WORK/after.txt" >"$WORK/left.diff"; then
    cat "$WORK/left.diff" >&2
    fail "the root differs from before the install (< before, > after)"
  fi

  debian_root_umount "$root"
}

t0=$SECONDS
debian_root_main "install_test.sh DEB CACHE_DIR WORK_DIR" "$@"
DEB=$DEBIAN_PACKAGE
root=$ROOT
export DEB WORK APT_ARCHIVES t0
step "unpacked the root"
debian_root_enter "$0" --inside "$root" "$(basename "$DEB")"
rm -rf "$root"
echo "install_test: $(basename "$DEB") installed, run, purged and gone in $SECONDS s"
