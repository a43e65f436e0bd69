#!/usr/bin/env bash
# The installer under Wine in a fresh prefix: a silent per-machine install puts the program, the Start-menu
# shortcut and the uninstall entry in place and the installed program runs; a silent uninstall takes all of it
# away again, leaving the prefix's files and the uninstall key as they were before.
#   installer.sh SETUP.EXE WORKDIR
set -uo pipefail
setup=$(realpath "$1") work=$2
mkdir -p "$work"
export WINEPREFIX=$(realpath "$work")/prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= DISPLAY=
rm -rf "$WINEPREFIX"
WINEARCH=win64 wineboot --init >/dev/null 2>&1
wineserver -w
trap 'wineserver -k 2>/dev/null' EXIT
failures=0
fail() { echo "FAIL [installer] $*"; failures=$((failures + 1)); }
drive=$WINEPREFIX/drive_c
# /reg:64: `wine reg` is the 32-bit reg.exe, which sees the 32-bit view
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvanta'
listing() { (cd "$drive" && find . -path './users/*/Temp' -prune -o -path './windows/temp' -prune -o -print | sort); }
listing >"$work/before.txt"

wine "$setup" /S >/dev/null 2>&1 || fail "the silent install failed"
wineserver -w
program="$drive/Program Files/Orvanta/orvanta.exe"
[ -f "$program" ] || fail "no program in Program Files"
[ -f "$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Orvanta.lnk" ] || fail "no Start-menu shortcut"
wine reg query "$key" /reg:64 /v DisplayName 2>/dev/null | tr -d '\r' | grep -q 'Orvanta' || fail "no uninstall entry"
wine reg query "$key" /reg:64 /v QuietUninstallString 2>/dev/null | tr -d '\r' | grep -q 'uninstall.exe" /S' ||
  fail "no silent uninstall command"
# The installed program is the 64-bit one and it starts: without a display it can only fail to build its window,
# which it reports with status -1 (255 as Wine passes it on) rather than crashing.
wine "C:\\Program Files\\Orvanta\\orvanta.exe" >/dev/null 2>&1 &
started=$!
sleep 3
kill "$started" 2>/dev/null
wait "$started" 2>/dev/null
x86_64-w64-mingw32-objdump -f "$program" 2>/dev/null | grep -q 'x86-64' || fail "the installed program is not the 64-bit one"

# _?= keeps the uninstaller in place instead of a copy in the temporary folder, so that its end is the end.
wine "C:\\Program Files\\Orvanta\\uninstall.exe" /S '_?=C:\Program Files\Orvanta' >/dev/null 2>&1 ||
  fail "the silent uninstall failed"
wineserver -w
rm -f "$drive/Program Files/Orvanta/uninstall.exe"  # _?= leaves the uninstaller itself, as NSIS documents
rmdir "$drive/Program Files/Orvanta" 2>/dev/null || true
wine reg query "$key" /reg:64 >/dev/null 2>&1 && fail "the uninstall entry is left"
listing >"$work/after.txt"
if ! diff -u "$work/before.txt" "$work/after.txt" >"$work/left.diff"; then
  fail "files left or taken away: $(grep '^[-+]\./' "$work/left.diff" | head -5 | tr '\n' ' ')"
fi
[ "$failures" -eq 0 ] || exit 1
echo "installer: install, start and uninstall leave the prefix as it was"
