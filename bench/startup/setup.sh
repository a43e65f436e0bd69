#!/usr/bin/env bash
# setup.sh: installs what the bench needs from Debian, and the peer calculators; does nothing when all are there.
set -euo pipefail
packages=(xvfb openbox x11-apps galculator speedcrunch
          gcc cmake qt6-base-dev libx11-dev libxdamage-dev libxres-dev libxtst-dev
          dbus-daemon valgrind strace ltrace python3)
missing=()
for p in "${packages[@]}"; do
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)" = installed ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}" >&2
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
