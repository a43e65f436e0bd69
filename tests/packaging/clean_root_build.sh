#!/usr/bin/env bash
# Builds the package where nothing but its Build-Depends is installed, as the build daemons of a distribution do: in
# a fresh Debian 12 root (tests/packaging/debian_root.sh), apt installs build-essential and what debian/control
# asks for, and an ordinary user runs dpkg-buildpackage -us -uc -b with the tests. The package it makes must hold
# the same files, with the same modes, as REFERENCE_DEB built on this machine.
#   clean_root_build.sh REFERENCE_DEB CACHE_DIR WORK_DIR
# JOBS sets the parallelism (default 4).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=debian_root.sh
source "$here/debian_root.sh"

fail() { echo "clean_root_build: $*" >&2; exit 1; }
step() { echo "[$((SECONDS - t0)) s] $*"; }
t0=$SECONDS

inside() {
  local root=$1 tree=$2
  DEBIAN_ROOT=$root
  debian_root_mount "$root" "$APT_ARCHIVES"
  step "apt installs build-essential and the Build-Depends"
  in_root apt-get -o DPkg::Lock::Timeout=600 update -qq
  in_root apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends build-essential \
    >"$WORK/apt-build-essential.log" 2>&1 ||
    { cat "$WORK/apt-build-essential.log" >&2; fail "apt could not install build-essential"; }
  in_root sh -c "cd '$tree' && apt-get -o DPkg::Lock::Timeout=600 build-dep -y -q --no-install-recommends ./" \
    >"$WORK/apt-build-dep.log" 2>&1 || { cat "$WORK/apt-build-dep.log" >&2; fail "apt could not install the Build-Depends"; }

  step "dpkg-buildpackage -us -uc -b as an ordinary user"
  chown -R 1000:1000 "$root/build"
  if ! chroot "$root" setpriv --reuid=1000 --regid=1000 --clear-groups \
      env -i PATH=/usr/bin:/bin HOME=/build LC_ALL=C.UTF-8 DEB_BUILD_OPTIONS="parallel=${JOBS:-4}" \
      sh -c "cd '$tree' && dpkg-buildpackage -us -uc -b" >"$WORK/build.log" 2>&1; then
    tail -n 60 "$WORK/build.log" >&2
    fail "the build in the clean root failed; the whole log is $WORK/build.log"
  fi
  grep -q 'tests passed' "$WORK/build.log" || fail "dh_auto_test ran no tests"
  cp "$root/build/$(basename "$REFERENCE")" "$WORK/" || fail "the clean root's build made no $(basename "$REFERENCE")"
  debian_root_umount "$root"
}

debian_root_main "clean_root_build.sh REFERENCE_DEB CACHE_DIR WORK_DIR" "$@"
REFERENCE=$DEBIAN_PACKAGE
root=$ROOT
rm -f "$WORK/$(basename "$REFERENCE")"
version=$(dpkg-parsechangelog -l "$here/../../debian/changelog" -S Version)
tree=/build/orvanta-$version
bash "$here/../../tools/copy-tree.sh" "$root$tree"
export REFERENCE WORK APT_ARCHIVES JOBS
step "unpacked the root and copied the tree to $tree"
debian_root_enter "$0" --inside "$root" "$tree"
rm -rf "$root"

built=$WORK/$(basename "$REFERENCE")
files() { dpkg-deb -c "$1" | awk '{ print $1, $2, $6 }'; }
if ! diff <(files "$REFERENCE") <(files "$built") >"$WORK/files.diff"; then
  cat "$WORK/files.diff" >&2
  fail "the clean root's package holds other files than $(basename "$REFERENCE") (< here, > clean root)"
fi
if cmp -s "$REFERENCE" "$built"; then same="byte-identical to this machine's"; else same="the same files as this machine's"; fi
echo "clean_root_build: $(basename "$built") built with only its Build-Depends, $same, in $SECONDS s"
