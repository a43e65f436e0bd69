#!/usr/bin/env bash
# The README's commands on another Debian release: in a root of SUITE made by mmdebstrap, with what
# tools/install-deps.sh installs there (cached under CACHE_DIR, tests/packaging/debian_root.sh), a copy of the tree
# runs `make test` and then `make package`, as root, with no network and in private mount and PID namespaces, so
# that its X servers, compositors and D-Bus daemons meet nothing of this machine's.
#   test-in-debian.sh SUITE CACHE_DIR WORK_DIR
# JOBS sets the parallelism (default 4). Leaves WORK_DIR/test.log, WORK_DIR/package.log and the desktops' pictures
# in WORK_DIR/screenshots; the root is removed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/.." && pwd)
# shellcheck source=../tests/packaging/debian_root.sh
source "$source_dir/tests/packaging/debian_root.sh"

fail() { echo "test-in-debian: $*" >&2; exit 1; }
step() { echo "[$((SECONDS - t0)) s] $*"; }
t0=$SECONDS

inside() {
  local root=$1 tree=$2 target
  mount -t proc proc "$root/proc"
  mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
  mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
  rm -rf "$WORK/screenshots"
  for target in test package; do
    step "make $target in the $SUITE root (log: $WORK/$target.log)"
    local status=0
    chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root TERM=dumb LANG=C.UTF-8 \
      make -C "$tree" JOBS="${JOBS:-4}" "$target" >"$WORK/$target.log" 2>&1 || status=$?
    # The pictures of each desktop, to look at beside this machine's.
    [ ! -d "$root$tree/build/screenshots" ] || cp -r "$root$tree/build/screenshots" "$WORK/"
    if [ "$status" -ne 0 ]; then
      tail -n 80 "$WORK/$target.log" >&2
      fail "make $target failed in the $SUITE root; the whole log is $WORK/$target.log"
    fi
  done
  umount "$root/tmp" "$root/dev/shm" "$root/proc"
}

debian_root_start "test-in-debian.sh SUITE CACHE_DIR WORK_DIR" "$@"
SUITE=$1
for tool in mmdebstrap unshare chroot ip; do
  command -v "$tool" >/dev/null || fail "$tool is missing (tools/install-deps.sh installs it)"
done
mkdir -p "$2" "$3"
cache=$(cd "$2" && pwd)
WORK=$(cd "$3" && pwd)

# The root gets its packages from the installer itself, so that a name it cannot find there fails here. Testing's
# Release file may be past its Valid-Until between two pushes of the archive.
options=(--skip=cleanup/apt/lists
  --customize-hook='copy-in tools/install-deps.sh tools/packages.sh /tmp'
  --customize-hook='chroot "$1" bash /tmp/install-deps.sh'
  --customize-hook='rm "$1/tmp/install-deps.sh" "$1/tmp/packages.sh"')
case $SUITE in
  bookworm | trixie) ;;
  *) options+=(--aptopt='Acquire::Check-Valid-Until "false"') ;;
esac
step "the $SUITE root"
tarball=$(cd "$source_dir" &&
  debian_root_tarball "$cache" "$WORK/mmdebstrap.log" "$SUITE" "$(cat tools/install-deps.sh tools/packages.sh)" \
    "${options[@]}") || fail "mmdebstrap failed; its log is $WORK/mmdebstrap.log"
root=$WORK/root
debian_root_unpack "$tarball" "$root"
tree=/build/orvanta
bash "$here/copy-tree.sh" "$root$tree"
export SUITE WORK JOBS t0
step "unpacked the root and copied the tree to $tree"
status=0
debian_root_enter_offline "$0" --inside "$root" "$tree" || status=$?
rm -rf "$root"
[ "$status" -eq 0 ] || exit "$status"
echo "test-in-debian: make test and make package passed in the $SUITE root in $SECONDS s"
