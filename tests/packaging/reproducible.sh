#!/usr/bin/env bash
# Builds the Debian package twice and requires byte-identical .deb files. The first build runs on this tree as it
# is; the second, later, on a copy in another, deeper folder whose files all carry a date years before the
# changelog's, under another time zone, locale, umask and parallelism. Every file in the package must carry the
# changelog's date (SOURCE_DATE_EPOCH), whatever the dates of the tree it was built from.
#   reproducible.sh WORK_DIR
# Leaves the first build's files in WORK_DIR/a.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
[ $# -eq 1 ] || { echo "usage: reproducible.sh WORK_DIR" >&2; exit 2; }
mkdir -p "$1"
work=$(cd "$1" && pwd)
t0=$SECONDS

fail() { echo "reproducible: $*" >&2; exit 1; }
step() { echo "[$((SECONDS - t0)) s] $*"; }

rm -rf "$work/a" "$work/b" "$work/elsewhere"
epoch=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Timestamp)

step "first build, in the tree"
(umask 022 && TZ=UTC LC_ALL=C.UTF-8 bash "$source_dir/tools/build-deb.sh" "$work/a") >"$work/a.log" 2>&1 ||
  { tail -n 40 "$work/a.log" >&2; fail "the first build failed"; }

step "second build, in a copy dated 2001 in another folder"
copy=$work/elsewhere/a/much/deeper/folder/orvanta-copy
bash "$source_dir/tools/copy-tree.sh" "$copy"
find "$copy" -exec touch -h -d '2001-02-03 04:05:06 UTC' {} +
(umask 002 && TZ=Pacific/Kiritimati LC_ALL=C JOBS=$(( ${JOBS:-4} + 1 )) \
  bash "$copy/tools/build-deb.sh" "$work/b") >"$work/b.log" 2>&1 ||
  { tail -n 40 "$work/b.log" >&2; fail "the second build failed"; }
rm -rf "$work/elsewhere"

debs_a=$(cd "$work/a" && ls ./*.deb | sed 's|^\./||')
debs_b=$(cd "$work/b" && ls ./*.deb | sed 's|^\./||')
[ "$debs_a" = "$debs_b" ] || fail "the builds made different packages: $(echo $debs_a) and $(echo $debs_b)"

# What differs inside a package: its members, the listing of its files, the files themselves.
listing() { dpkg-deb --fsys-tarfile "$1" | TZ=UTC tar -tv --full-time -f -; }
explain() {
  local deb=$1 member
  for member in $(ar t "$work/a/$deb"); do
    cmp -s <(ar p "$work/a/$deb" "$member") <(ar p "$work/b/$deb" "$member") || echo "  member $member differs"
  done
  diff <(listing "$work/a/$deb") <(listing "$work/b/$deb") | sed 's/^/  /' || true
  rm -rf "$work/x"
  mkdir -p "$work/x"
  dpkg-deb -R "$work/a/$deb" "$work/x/a"
  dpkg-deb -R "$work/b/$deb" "$work/x/b"
  diff -r --brief "$work/x/a" "$work/x/b" | sed "s|$work/x/||g; s/^/  /" || true
  rm -rf "$work/x"
}

status=0
for deb in $debs_a; do
  if cmp -s "$work/a/$deb" "$work/b/$deb"; then
    echo "reproducible: $deb identical ($(stat -c %s "$work/a/$deb") bytes, sha256 $(sha256sum "$work/a/$deb" | cut -c1-16)…)"
  else
    echo "reproducible: $deb differs between the two builds (< first, > second):" >&2
    explain "$deb" >&2
    status=1
  fi
  # Every file and folder carries the changelog's date, whatever the tree's dates were.
  stray=$(listing "$work/a/$deb" |
    awk -v want="$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')" '$4 " " $5 != want' || true)
  [ -z "$stray" ] || { echo "reproducible: in $deb, not dated by the changelog:" >&2; echo "$stray" >&2; status=1; }
done
[ "$status" -eq 0 ] || fail "the package is not reproducible"
step "both builds gave the same packages"
