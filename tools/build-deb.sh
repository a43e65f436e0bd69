#!/usr/bin/env bash
# Builds the Debian binary package from a clean copy of the source tree with dpkg-buildpackage -b (its tests run by
# dh_auto_test), then checks the .changes, the .deb and the source package with lintian. The one way the project
# makes its .deb.
#   build-deb.sh OUT_DIR
# Leaves in OUT_DIR: the .deb files, the .changes, the .buildinfo, the source package (.dsc, .tar.xz), build.log
# and lintian.log; the copy it built in is removed. JOBS sets the parallelism (default 4); DEB_BUILD_OPTIONS is
# passed on (add nocheck to skip the tests).
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
[ $# -eq 1 ] || { echo "usage: build-deb.sh OUT_DIR" >&2; exit 2; }
mkdir -p "$1"
out=$(cd "$1" && pwd)
jobs=${JOBS:-4}

fail() { echo "build-deb: $*" >&2; exit 1; }

for tool in dpkg-buildpackage dh lintian; do
  command -v "$tool" >/dev/null || fail "$tool is missing (tools/install-deps.sh installs it)"
done
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)

work=$out/src
rm -rf "$work"
tree=$work/orvanta-$version
bash "$source_dir/tools/copy-tree.sh" "$tree"

rm -f "$out"/*.deb "$out"/*.changes "$out"/*.buildinfo "$out"/*.dsc "$out"/*.tar.xz
# The source package too, from the pristine copy, so that lintian reads debian/ as a distribution would.
(cd "$work" && dpkg-source -b "orvanta-$version") >"$out/source.log" 2>&1 ||
  { cat "$out/source.log" >&2; fail "dpkg-source could not build the source package"; }
echo "build-deb: dpkg-buildpackage in $tree (log: $out/build.log)"
if ! (cd "$tree" && DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}" \
      dpkg-buildpackage -us -uc -b) >"$out/build.log" 2>&1; then
  tail -n 60 "$out/build.log" >&2
  fail "dpkg-buildpackage failed; the whole log is $out/build.log"
fi
changes=orvanta_${version}_${arch}.changes
(cd "$work" && mv ./*.deb ./*.changes ./*.buildinfo ./*.dsc ./*.tar.xz "$out/")
rm -rf "$work"

# Errors and warnings fail; the one tag overridden is Debian 12's newer-standards-version
# (debian/source/lintian-overrides, docs/package.md).
# lintian's remark that it runs as root is no finding.
set +e
lintian --fail-on error,warning --display-info "$out/$changes" "$out/orvanta_${version}_${arch}.deb" \
    "$out/orvanta_${version}.dsc" 2>&1 |
  grep -v '^running with root privileges is not recommended!$' >"$out/lintian.log"
lintian_status=${PIPESTATUS[0]}
set -e
[ ! -s "$out/lintian.log" ] || cat "$out/lintian.log" >&2
[ "$lintian_status" -eq 0 ] || fail "lintian found errors or warnings"
echo "build-deb: $(cd "$out" && ls ./*.deb | sed 's|^\./||' | tr '\n' ' ')in $out"
