#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need; does nothing when all are there.
# Where a package's name differs between Debian releases, the name is the one this machine's apt knows.
set -euo pipefail
source "$(dirname "$0")/packages.sh"

# The clang runtime (sanitizers, libFuzzer) for the default clang; llvm brings llvm-symbolizer, without which
# LeakSanitizer cannot match its suppressions by function or library name.
packages=(
  build-essential cmake "$(knownPackage pkgconf pkg-config)"
  libgtest-dev libgmock-dev libmpfr-dev
  libfast-float-dev libdouble-conversion-dev libfmt-dev
  qt6-base-dev qt6-base-private-dev libgl-dev libpng-dev zlib1g-dev libxcb1-dev libfontconfig-dev
  xvfb xauth openbox twm xdotool wmctrl x11-utils xclip imagemagick qrencode
  weston xwayland qt6-wayland libwayland-dev
  dbus-daemon at-spi2-core python3-dbus python3-gi
  fonts-wqy-microhei fonts-noto-cjk fonts-droid-fallback fonts-dejavu-core fontconfig locales
  clang "$(knownPackage libclang-rt-dev libclang-rt-14-dev)" llvm
  desktop-file-utils appstream dpkg-dev file bc
  debhelper lintian mmdebstrap iproute2
)

# The Wayland client's private headers, where the release ships them (Debian 13 on; not Debian 12), build the
# program's own window decoration for compositors that leave the frame to the client.
# Only at the same version as the Wayland client itself: a backports list can offer it for a newer Qt.
candidateOf() { apt-cache policy "$1" 2>/dev/null | sed -n 's/^  Candidate: //p'; }
privateCandidate=$(candidateOf qt6-wayland-private-dev)
if [[ -n "$privateCandidate" && "$privateCandidate" != "(none)" && "$privateCandidate" == "$(candidateOf qt6-wayland-dev)" ]]; then
  packages+=(qt6-wayland-private-dev)
fi

installMissing "what building, running and testing need" "${packages[@]}"
