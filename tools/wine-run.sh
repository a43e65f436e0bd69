#!/usr/bin/env bash
# Runs a Windows program under Wine in the project's own prefix (build/wine unless WINEPREFIX says otherwise),
# made on first use without Wine's Mono and Gecko installers, and passes on the program's exit status. CMake
# runs the Windows tests through this.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$here/build/wine}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
# Tests do not need a display; a window test brings its own.
[ -n "${DISPLAY:-}" ] || export DISPLAY=
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  # One prefix maker at a time: parallel tests would otherwise all start making it.
  exec 9>"$WINEPREFIX.lock"
  flock 9
  [ -f "$WINEPREFIX/system.reg" ] || WINEARCH=win64 wineboot --init >/dev/null 2>&1
  wineserver --wait 2>/dev/null || true
  flock -u 9
fi
exec wine "$@"
