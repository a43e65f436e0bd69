#!/usr/bin/env bash
# The Windows program's goal benchmarks under Wine (`make bench-windows`; needs `make windows` first):
#  1. start: time to the window mapped of orvanta.exe against an empty Win32 window built here, PAIRS pairs
#     interleaved in one run (the order turned each pair), timed by bench/startup's winprobe from just before
#     the spawn to the first MapNotify; medians and the median of the per-pair ratios. Twice: cold, the Wine
#     server ended before each start, so that Wine's own start is inside as when a user starts the program, and
#     warm, with the server kept running, which leaves the program's own share;
#  2. a huge text: digits pasted into 编辑框3 and into the drop-down's field (16, 32 and 64 KiB unless SIZES_KIB
#     says otherwise), then the program's CPU time over 10 s idle, and 11 keystrokes at the end of the text, each
#     timed from posting it to the box's changed length (hostile_probe).
# Wine runs in a prefix of the bench's own; 64-bit Wine's loader is started itself (the `wine` script's
# 32-bit loader would hand the program to another process, which winprobe would not count as the spawned one's).
# Results go to build/bench-windows/results.txt and summary.txt.
#   bench/windows/run.sh [PAIRS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
pairs=${1:-12}
out=$root/build/bench-windows
version=$(sed -n 's/^project(orvanta VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
exe=$root/build/windows/orvanta-$version-x64.exe
[ -f "$exe" ] || { echo "bench-windows: no $exe; run make windows first" >&2; exit 2; }
mkdir -p "$out"

# The bench's programs: the probe of bench/startup, the empty window and the driver, both 64-bit like the program.
cc -O2 -Wall -o "$out/winprobe" "$root/bench/startup/winprobe.c" -lX11 -lXdamage -lXfixes -lXRes -lXtst
cxx=x86_64-w64-mingw32-g++-posix
flags=(-std=c++20 -O2 -static -s -Wall -Wextra -DUNICODE -D_UNICODE -DNOMINMAX -DWIN32_LEAN_AND_MEAN -I"$root")
$cxx "${flags[@]}" -mwindows -municode -o "$out/empty.exe" "$here/empty_window.cpp"
$cxx "${flags[@]}" -o "$out/hostile_probe.exe" "$here/hostile_probe.cpp"

source "$root/tools/xsession.sh"
export WINEPREFIX=$out/prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= WINELOADER=/usr/lib/wine/wine64
xsession_start 1024x768 "$root/tools/openbox-rc.xml" || exit 1
if [ ! -f "$WINEPREFIX/.made" ]; then
  WINEARCH=win64 wineboot --init >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.made"
fi
trap 'wineserver -k 2>/dev/null; xsession_stop' EXIT
results=$out/results.txt
: >"$results"

# 1. Start, one warm-up of each first.
startOnce() {  # MODE NAME EXE: prints map_ms
  [ "$1" = warm ] || { wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true; }
  { "$out/winprobe" -n "$2" -t 30000 -q 250 -i 100 -- "$WINELOADER" "$3" 2>/dev/null || true; } |
    tr ' ' '\n' | sed -n 's/^map_ms=//p'
}
for mode in cold warm; do
  if [ "$mode" = warm ]; then
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    wineserver -p
  fi
  startOnce "$mode" empty "$out/empty.exe" >/dev/null
  startOnce "$mode" orvanta "$exe" >/dev/null
  for ((i = 1; i <= pairs; i++)); do
    if ((i % 2)); then
      e=$(startOnce "$mode" empty "$out/empty.exe"); o=$(startOnce "$mode" orvanta "$exe")
    else
      o=$(startOnce "$mode" orvanta "$exe"); e=$(startOnce "$mode" empty "$out/empty.exe")
    fi
    echo "start mode=$mode pair=$i empty_ms=$e orvanta_ms=$o" | tee -a "$results"
  done
done

# 2. A huge text in each box of the running program: a paste replaces the box's whole text, so the sizes go up in
# one process. Wine's EDIT takes time that grows with the square of the text per change (see bench/README.md), so
# the sizes default to what ends in minutes; SIZES_KIB="10240" asks for the goal's 10 MiB (hours under Wine 8).
clk=$(getconf CLK_TCK)
cpuTicks() { awk '{print $14 + $15}' "/proc/$1/stat"; }  # user + system time of all its threads
"$WINELOADER" "$exe" >/dev/null 2>&1 &
program=$!
xsession_track "$program"
until xdotool search --onlyvisible --name 'OrvantaV1\.23' >/dev/null 2>&1; do sleep 0.2; done
sleep 2
for box in objective dropdown; do
  for kib in ${SIZES_KIB:-16 32 64}; do
    fill=$("$WINELOADER" "$out/hostile_probe.exe" fill "$box" "$kib" 2>/dev/null | tr -d '\r')
    sleep 2
    before=$(cpuTicks "$program")
    sleep 10
    after=$(cpuTicks "$program")
    keys=$("$WINELOADER" "$out/hostile_probe.exe" keys "$box" 11 2>/dev/null | tr -d '\r')
    idle=$(awk -v t=$((after - before)) -v c="$clk" 'BEGIN {printf "%.2f", 100 * t / c / 10}')
    echo "huge box=$box kib=$kib $fill idle_cpu_percent=$idle $keys" | tee -a "$results"
  done
done
xsession_end_pid "$program"
xsession_untrack "$program"

python3 "$here/summary.py" "$results" | tee "$out/summary.txt"
