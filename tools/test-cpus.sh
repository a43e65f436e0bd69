#!/usr/bin/env bash
# Builds the calculator and its tests for arm64 (run under qemu-aarch64) and for 32-bit x86 (run by the kernel, or
# under qemu-i386 where it cannot), and runs the calculator suite with the digest test in both.
# --install first installs the cross tools (tools/install-cross-deps.sh); --if-present skips when any is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}

case "${1:-}" in
  --install) bash tools/install-cross-deps.sh ;;
  --if-present)
    if ! bash tools/install-cross-deps.sh --check; then
      echo "skipping the arm64 and i386 calculator suites: their cross tools are not installed (make test-cpus installs them)"
      exit 0
    fi ;;
  *) echo "usage: $0 --install | --if-present" >&2; exit 2 ;;
esac

suite() {
  local preset=$1 start=$SECONDS
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
  echo "$preset calculator suite: $((SECONDS - start)) s"
}

cmake --preset arm64
suite arm64

cmake --preset i386
cmake --build --preset i386 -j "$jobs" --target calc_digest
status=0
build-i386/bin/calc_digest >/dev/null 2>&1 || status=$?
if [ "$status" -ne 2 ]; then  # 2 is its usage message: it ran
  echo "this kernel does not run i386 programs: the i386 suite runs under qemu-i386"
  cmake --preset i386 -DORVANTA_I386_EMULATOR="$(command -v qemu-i386)"
fi
suite i386
