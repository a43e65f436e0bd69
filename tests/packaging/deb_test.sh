#!/usr/bin/env bash
# Builds the Debian package as `make package` does (tools/build-deb.sh, lintian included; its tests are skipped with
# nocheck, as the suite around this test runs them), unpacks it into a scratch root and checks what a user gets:
# the control fields, exactly the program's files, no trace of the build machine, and the unpacked program starting
# with its icon and ending on Esc.
# With own, the build has the program's Wayland decoration plugin, and so must the package.
#   deb_test.sh WORK_DIR VERSION BUILD_DIR APP_ID own|qt
set -euo pipefail
work=$1 version=$2 build_dir=$3 app_id=$4 decoration=$5
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
icon_sizes=(16 32 48 128)

fail() { echo "deb_test: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" bash "$source_dir/tools/build-deb.sh" "$work/out" ||
  fail "the package build failed"
arch=$(dpkg --print-architecture)
deb=$work/out/orvanta_${version}_${arch}.deb
[ -f "$deb" ] || fail "no $(basename "$deb") among: $(ls "$work/out")"

# The control fields: fixed ones as given, Depends as dpkg-shlibdeps computed it from the binary.
dpkg-deb -f "$deb"
expect_field() {
  local value
  value=$(dpkg-deb -f "$deb" "$1")
  [ "$value" = "$2" ] || fail "$1 is '$value', expected '$2'"
}
expect_field Package orvanta
expect_field Version "$version"
expect_field Architecture "$arch"
expect_field Maintainer "Orvanta developers <dev@orvanta.example>"
expect_field Section science
expect_field Homepage https://orvanta.example/
[ -n "$(dpkg-deb -f "$deb" Description)" ] || fail "no Description"
depends=$(dpkg-deb -f "$deb" Depends)
# Each linked library by the package that holds it here (libpng16-16 on Debian 12, libpng16-16t64 on Debian 13).
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for library in libc.so.6 libQt6Widgets.so.6 libpng16.so.16; do
  package=$(dpkg-query -S "*/$multiarch/$library" 2>/dev/null | sed -n '1s/[:,].*//p' || true)
  [ -n "$package" ] || fail "no installed package holds $library"
  grep -Eq "(^|, )$package \(>= [^)]+\)(,|$)" <<<"$depends" || fail "Depends lacks a versioned $package: '$depends'"
done
# The window's texts need a CJK face, which no library link tells dpkg-shlibdeps: any of three.
grep -Eq "(^|, )fonts-wqy-microhei \| fonts-noto-cjk \| fonts-droid-fallback(,|$)" <<<"$depends" ||
  fail "Depends lacks the choice of CJK fonts for the window's texts"
# The decoration plugin links the Wayland client's private API, which holds within one Qt version.
[ "$decoration" != own ] || grep -Eq "(^|, )qt6-waylandclient-private-abi \(= [^)]+\)(,|$)" <<<"$depends" ||
  fail "Depends lacks the Wayland client's private ABI that the decoration plugin links: '$depends'"

root=$work/root
dpkg -x "$deb" "$root"
expected=$(
  echo ./usr/bin/orvanta
  echo "./usr/share/applications/$app_id.desktop"
  for size in "${icon_sizes[@]}"; do echo "./usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"; done
  echo "./usr/share/metainfo/$app_id.metainfo.xml"
  echo ./usr/share/man/man1/orvanta.1.gz
  echo ./usr/share/doc/orvanta/copyright
  echo ./usr/share/doc/orvanta/changelog.gz
  [ "$decoration" != own ] ||
    echo "./usr/lib/$multiarch/orvanta/plugins/wayland-decoration-client/liborvanta_decoration.so"
)
actual=$(cd "$root" && find . ! -type d)
if [ "$(LC_ALL=C sort <<<"$expected")" != "$(LC_ALL=C sort <<<"$actual")" ]; then
  diff <(LC_ALL=C sort <<<"$expected") <(LC_ALL=C sort <<<"$actual") >&2 || true
  fail "the package's files differ from the expected list (< expected, > packaged)"
fi
[ "$(stat -c %a "$root/usr/bin/orvanta")" = 755 ] || fail "usr/bin/orvanta is not mode 755"
leaks=$(grep -rlF -e "$source_dir" -e "$build_dir" -e "$work" "$root" || true)
[ -z "$leaks" ] || fail "build paths inside: $leaks"
for size in "${icon_sizes[@]}"; do
  file -b "$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png" | grep -q "^PNG image data, $size x $size," ||
    fail "the ${size}x${size} icon is not a $size px PNG"
done

# The manual page is the one in the tree (lintian has read it through man for warnings).
zcat "$root/usr/share/man/man1/orvanta.1.gz" | cmp - "$source_dir/packaging/orvanta.1" ||
  fail "the packaged manual page is not packaging/orvanta.1"

# The entry and the metadata name each other, the icon, the program and this release.
entry=$root/usr/share/applications/$app_id.desktop
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
entry_key() { sed -n "s/^$1=//p" "$entry"; }
[ "$(entry_key Icon)" = "$app_id" ] || fail "Icon= is not $app_id"
[ -x "$root/usr/bin/$(entry_key Exec)" ] || fail "Exec=$(entry_key Exec) is not the installed program"
grep -q "<id>$app_id</id>" "$metainfo" || fail "metainfo id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" || fail "metainfo launches no $app_id.desktop"
grep -q "<release version=\"$version\" " "$metainfo" || fail "metainfo has no release $version"

# The unpacked program in a private X session, with the window manager of the end-to-end tests.
source "$source_dir/tools/xsession.sh"
xsession_start 1024x768 "$source_dir/tools/openbox-rc.xml"
"$root/usr/bin/orvanta" >"$work/orvanta.log" 2>&1 &
pid=$!
xsession_track "$pid"
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1) || true
[ -n "$window" ] || { cat "$work/orvanta.log" >&2; fail "no window of the installed program within 20 s"; }

wm_class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
[ "$wm_class" = "$(entry_key StartupWMClass)" ] ||
  fail "WM_CLASS class is '$wm_class', the entry's StartupWMClass '$(entry_key StartupWMClass)'"
icons=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | LC_ALL=C sort -u | tr '\n' ' ')
for size in 16 32 48; do
  grep -q "Icon ($size x $size)" <<<"$icons" || fail "_NET_WM_ICON has no $size px image (has: ${icons:-none})"
done

active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ]; }
xsession_poll 10 active || fail "the window did not get the focus"
xdotool key Escape
ended() { ! kill -0 "$pid" 2>/dev/null; }
xsession_poll 10 ended || fail "the program did not end on Esc"
status=0
wait "$pid" || status=$?
xsession_untrack "$pid"
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "deb_test: $(basename "$deb") checked"
