#!/usr/bin/env bash
# Installs the Debian packages that the desktop tests need and that change a desktop once installed: an
# input-method framework may become the session's default, a Qt platform theme restyles Qt programs on GNOME.
# `make test` does not install them; `make test-desktops` does, and says so.
set -euo pipefail

packages=(
  fcitx5 fcitx5-frontend-qt6 fcitx5-chinese-addons fcitx5-module-fullwidth dbus-daemon
  qt6-gtk-platformtheme
)

source "$(dirname "$0")/packages.sh"
installMissing "packages that change a desktop" "${packages[@]}"
