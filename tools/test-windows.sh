#!/usr/bin/env bash
# Builds the calculator, its suites and the Windows program for 64- and 32-bit Windows with MinGW-w64, packs the
# program (tools/build-windows.sh), and runs under Wine: the calculator's suites with the digest, the window
# library's tests, the end-to-end suite (prefixes set to Windows 7 and 10) and the picture box against the Linux
# build's grab (built here in build/) for both, then the installer's silent install and uninstall. Installs MinGW-w64, Wine and NSIS first (tools/install-windows-deps.sh says what that
# changes).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
start=$SECONDS

JOBS=$jobs bash tools/build-windows.sh
echo "windows build: $((SECONDS - start)) s"

# One Wine server for the suites, so that parallel tests do not start and stop it in turn, and Wine's own
# services started outside any test: a service started by a test holds the test's output open after it ends.
export WINEPREFIX=$PWD/build/wine
bash tools/wine-run.sh cmd /c exit 0 </dev/null >/dev/null 2>&1  # makes the prefix on first use
wineserver -k 2>/dev/null || true  # a server an earlier run of this script left in this prefix
wineserver -p
bash tools/wine-run.sh cmd /c exit 0 </dev/null >/dev/null 2>&1
trap 'wineserver -k 2>/dev/null || true' EXIT

# The picture box's check compares with the Linux build's own grab of the window.
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs" --target start_up_grab

for target in x86_64 i686; do
  begin=$SECONDS
  cmake --build --preset "windows-$target" -j "$jobs"
  ctest --preset "windows-$target" -j "$jobs"
  echo "windows-$target suites under Wine: $((SECONDS - begin)) s"
done
version=$(sed -n 's/^project(orvanta VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
bash tests/win32/installer.sh "build/windows/orvanta-$version-setup.exe" build/windows/installer-test
echo "test-windows: $((SECONDS - start)) s"
