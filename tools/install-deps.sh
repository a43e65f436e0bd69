#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need; does nothing when all are there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev libmpfr-dev
  qt6-base-dev qt6-base-private-dev libgl-dev libpng-dev zlib1g-dev libxcb1-dev libfontconfig-dev
  xvfb xauth openbox twm xdotool wmctrl x11-utils xclip imagemagick qrencode
  weston xwayland qt6-wayland
  dbus-daemon at-spi2-core python3-dbus python3-gi
  fonts-wqy-microhei fonts-noto-cjk fonts-droid-fallback fonts-dejavu-core fontconfig locales
  clang libclang-rt-14-dev
  desktop-file-utils appstream dpkg-dev file bc
  debhelper lintian mmdebstrap
)

source "$(dirname "$0")/packages.sh"
installMissing "what building, running and testing need" "${packages[@]}"
