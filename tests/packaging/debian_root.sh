# A minimal Debian 12 root for the package tests (or another release's, with more in it): made once by mmdebstrap
# and cached as a tarball, unpacked afresh for each run, entered through chroot inside a private mount and process
# namespace, so that what is mounted and started there ends with the namespace. Source it; it needs bash and root.
#
#   debian_root_tarball CACHE_DIR LOG [SUITE [KEY_TEXT [MMDEBSTRAP_OPTION...]]]
#                                            prints the cached tarball, making it first when it is missing: of SUITE
#                                            (default bookworm), made with the options given; KEY_TEXT (what the
#                                            options' hooks read) and the options name the cache entry
#   debian_root_enter_offline SCRIPT ARGS... as debian_root_enter, in a network namespace too (loopback only)
#   debian_root_unpack TARBALL ROOT          a fresh root from the tarball
#   debian_root_enter SCRIPT ARGS...         runs `bash SCRIPT ARGS...` in new mount and PID namespaces
#   debian_root_mount ROOT ARCHIVES          (inside) /proc, /dev/shm, /tmp, and ARCHIVES as apt's package cache
#   debian_root_umount ROOT                  (inside) undoes debian_root_mount
#   in_root COMMAND...                       COMMAND as root in $DEBIAN_ROOT with a clean environment
#   debian_root_prepare DEB CACHE_DIR WORK   checks the tools, sets DEBIAN_PACKAGE (DEB's full path), WORK,
#                                            APT_ARCHIVES and ROOT ($WORK/root), and unpacks a fresh root there
#   debian_root_start USAGE ARGS...          a root script's start: with --inside first, runs the script's own
#                                            `inside` on the rest and exits; else wants three arguments and
#                                            becomes root (sudo)
#   debian_root_main USAGE ARGS...           a package test's start: debian_root_start, then debian_root_prepare
#
# ORVANTA_DEBIAN_MIRROR and ORVANTA_DEBIAN_SECURITY name the archive (default: Debian's own).

DEBIAN_ROOT_PACKAGES=xvfb,xdotool,x11-utils

debian_root_tarball() {
  local cache=$1 log=$2 suite=${3:-bookworm} key_text=${4:-} mirror security name key tarball
  shift $(($# < 4 ? $# : 4))
  mirror=${ORVANTA_DEBIAN_MIRROR:-http://deb.debian.org/debian}
  security=${ORVANTA_DEBIAN_SECURITY:-http://deb.debian.org/debian-security}
  local sources=("deb $mirror $suite main")
  case $suite in
    bookworm) name=debian12 ;;
    trixie) name=debian13 ;;
    *) name=debian-$suite ;;
  esac
  # Testing has no updates suite of its own.
  case $suite in
    bookworm | trixie) sources+=("deb $mirror $suite-updates main") ;;
  esac
  sources+=("deb $security $suite-security main")
  key=$(printf '%s\n' "$DEBIAN_ROOT_PACKAGES" "${sources[@]}" "$@" ${key_text:+"$key_text"} | sha256sum | cut -c1-12)
  tarball=$cache/$name-root-$key.tar
  if [ ! -f "$tarball" ]; then
    echo "mmdebstrap makes the $name root (once; cached as $tarball)" >&2
    mmdebstrap --variant=apt --format=tar --include="$DEBIAN_ROOT_PACKAGES" "$@" "$suite" "$tarball.part" \
      "${sources[@]}" >"$log" 2>&1 || { tail -n 40 "$log" >&2; return 1; }
    mv "$tarball.part" "$tarball"
  fi
  echo "$tarball"
}

debian_root_unpack() {
  local tarball=$1 root=$2
  rm -rf "$root"
  mkdir -p "$root"
  tar -xf "$tarball" -C "$root"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
}

debian_root_enter() {
  unshare --mount --pid --fork --kill-child --propagation private bash "$@"
}

# Nothing inside can reach the machine's X servers or D-Bus through abstract sockets, nor the network.
debian_root_enter_offline() {
  unshare --mount --pid --net --fork --kill-child --propagation private sh -c 'ip link set lo up && exec bash "$@"' sh "$@"
}

debian_root_mount() {
  local root=$1 archives=$2
  mkdir -p "$archives/partial"
  mount -t proc proc "$root/proc"
  mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
  mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
  mount --bind "$archives" "$root/var/cache/apt/archives"
}

debian_root_umount() {
  local root=$1
  umount "$root/var/cache/apt/archives" "$root/tmp" "$root/dev/shm" "$root/proc"
}

in_root() {
  chroot "$DEBIAN_ROOT" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LC_ALL=C.UTF-8 HOME=/root DEBIAN_FRONTEND=noninteractive \
    "$@"
}

debian_root_start() {
  local usage=$1
  shift
  if [ "${1:-}" = --inside ]; then
    shift
    inside "$@"
    exit 0
  fi
  [ $# -eq 3 ] || { echo "usage: $usage" >&2; exit 2; }
  [ "$(id -u)" -eq 0 ] || exec sudo -E bash "$0" "$@"
}

debian_root_main() {
  debian_root_start "$@"
  shift
  debian_root_prepare "$@"
}

debian_root_prepare() {
  [ -f "$1" ] || fail "no package at $1"
  local tool cache tarball
  for tool in mmdebstrap unshare chroot; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/install-deps.sh installs it)"
  done
  DEBIAN_PACKAGE=$(realpath "$1")
  mkdir -p "$2" "$3"
  cache=$(cd "$2" && pwd)
  WORK=$(cd "$3" && pwd)
  tarball=$(debian_root_tarball "$cache" "$WORK/mmdebstrap.log") || fail "mmdebstrap failed"
  ROOT=$WORK/root
  debian_root_unpack "$tarball" "$ROOT"
  APT_ARCHIVES=$cache/apt-archives
}
