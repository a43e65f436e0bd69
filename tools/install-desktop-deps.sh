#!/usr/bin/env bash
# Installs the Debian packages that the desktop tests need and that change a desktop once installed: an
# input-method framework may become the session's default, a Qt platform theme restyles Qt programs on GNOME.
# `make test` does not install them; `make test-desktops` does, and says so.
set -euo pipefail

packages=(
  fcitx5 fcitx5-frontend-qt6 fcitx5-chinese-addons fcitx5-module-fullwidth dbus-daemon
  qt6-gtk-platformtheme
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing packages that change a desktop: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "${missing[@]}"
