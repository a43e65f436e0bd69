#!/usr/bin/env bash
# Installs what the arm64 and i386 builds of the calculator need: the two foreign architectures in dpkg, Debian's
# cross compilers, the test libraries of both architectures and qemu's user-mode emulators. This changes the system's
# package set, so only `make test-cpus` calls it; `--check` only says (by its status) whether all of it is there.
set -euo pipefail

architectures=(arm64 i386)
packages=(
  g++-aarch64-linux-gnu g++-i686-linux-gnu qemu-user
  libc6:arm64 libstdc++6:arm64 libgtest-dev:arm64 libgmock-dev:arm64 libmpfr-dev:arm64 libgmp-dev:arm64
  libc6:i386 libstdc++6:i386 libgtest-dev:i386 libgmock-dev:i386 libmpfr-dev:i386 libgmp-dev:i386
)

missingArchitectures=()
for a in "${architectures[@]}"; do
  dpkg --print-foreign-architectures | grep -qx "$a" || missingArchitectures+=("$a")
done
source "$(dirname "$0")/missing-packages.sh"
mapfile -t missing < <(missingPackages "${packages[@]}")

if [ "${1:-}" = --check ]; then
  [ ${#missingArchitectures[@]} -eq 0 ] && [ ${#missing[@]} -eq 0 ]
  exit
fi
[ ${#missingArchitectures[@]} -eq 0 ] && [ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
for a in "${missingArchitectures[@]}"; do
  echo "enabling the foreign architecture $a in dpkg (dpkg --add-architecture $a)"
  "${sudo[@]}" dpkg --add-architecture "$a"
done
echo "installing for the cross builds: ${missing[*]}"
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "${missing[@]}"
