#!/usr/bin/env bash
# Builds the calculator, its suites and the Windows front end for 64- and 32-bit Windows with MinGW-w64 and runs
# the suites (the digest among them) under Wine in the project's own prefix, build/wine. Installs MinGW-w64, Wine
# and NSIS first (tools/install-windows-deps.sh says what that changes).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
start=$SECONDS

bash tools/install-windows-deps.sh
for target in x86_64 i686; do
  JOBS=$jobs bash tools/build-windows-deps.sh "$target"
done
echo "windows dependencies: $((SECONDS - start)) s"

# One Wine server for all the tests, so that parallel tests do not start and stop it in turn, and Wine's own
# services started outside any test: a service started by a test holds the test's output open after it ends.
export WINEPREFIX=$PWD/build/wine
bash tools/wine-run.sh cmd /c exit 0 </dev/null >/dev/null 2>&1  # makes the prefix on first use
wineserver -k 2>/dev/null || true  # a server an earlier run of this script left in this prefix
wineserver -p
bash tools/wine-run.sh cmd /c exit 0 </dev/null >/dev/null 2>&1
trap 'wineserver -k 2>/dev/null || true' EXIT

for target in x86_64 i686; do
  begin=$SECONDS
  cmake --preset "windows-$target" >/dev/null
  cmake --build --preset "windows-$target" -j "$jobs"
  ctest --preset "windows-$target" -j "$jobs"
  echo "windows-$target suites under Wine: $((SECONDS - begin)) s"
done
echo "test-windows: $((SECONDS - start)) s"
