#!/usr/bin/env bash
# Installs what the Windows builds and their tests under Wine need: MinGW-w64's posix-thread cross compilers (the
# win32-thread ones have no std::thread), NSIS, and Wine with its 32-bit half, which needs the i386 architecture in
# dpkg. Wine's i386 libraries must match the machine's own versions, so apt may upgrade shared libraries here: only
# `make test-windows` and `make windows` call this, never `make test`. `--check` only says (by its status) whether all
# of it is there.
set -euo pipefail

packages=(
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
  wine wine64 wine32:i386 nsis zip unzip dpkg-dev
  cmake libfast-float-dev imagemagick
)

source "$(dirname "$0")/packages.sh"
haveI386() { dpkg --print-foreign-architectures | grep -qx i386; }
mapfile -t missing < <(missingPackages "${packages[@]}")

if [ "${1:-}" = --check ]; then
  haveI386 && [ ${#missing[@]} -eq 0 ]
  exit
fi
haveI386 && [ ${#missing[@]} -eq 0 ] && exit 0

echo "install-windows-deps: this installs MinGW-w64, NSIS and Wine with wine32:i386; it enables the i386"
echo "install-windows-deps: architecture in dpkg and may upgrade shared libraries so that their i386 copies match"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
if ! haveI386; then
  echo "enabling the foreign architecture i386 in dpkg (dpkg --add-architecture i386)"
  "${sudo[@]}" dpkg --add-architecture i386
fi
installMissing "for the Windows builds and Wine" "${packages[@]}"
