#!/usr/bin/env bash
# Builds the Windows program for 64- and 32-bit Windows and packs it into build/windows: both .exe files, a zip of
# them and the NSIS installer. Installs MinGW-w64, Wine and NSIS first (tools/install-windows-deps.sh says what
# that changes).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
version=$(sed -n 's/^project(orvanta VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
out=build/windows

bash tools/install-windows-deps.sh
mkdir -p "$out"
for target in x86_64 i686; do
  JOBS=$jobs bash tools/build-windows-deps.sh "$target"
  cmake --preset "windows-$target" >/dev/null
  cmake --build --preset "windows-$target" -j "$jobs" --target orvanta
done
cp build-windows-x86_64/bin/orvanta.exe "$out/orvanta-$version-x64.exe"
cp build-windows-i686/bin/orvanta.exe "$out/orvanta-$version-x86.exe"
rm -f "$out/orvanta-$version-windows.zip"
(cd "$out" && zip -q -X "orvanta-$version-windows.zip" "orvanta-$version-x64.exe" "orvanta-$version-x86.exe")
makensis -V2 -DVERSION="$version" -DEXE64="$PWD/$out/orvanta-$version-x64.exe" \
  -DEXE32="$PWD/$out/orvanta-$version-x86.exe" -DOUTFILE="$PWD/$out/orvanta-$version-setup.exe" win32/installer.nsi
ls -l "$out"
