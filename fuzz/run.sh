#!/usr/bin/env bash
# Fuzzes each given target for SECONDS from a scratch copy of its committed corpus, which stays untouched.
# Usage: fuzz/run.sh SECONDS FUZZER...   (FUZZER: a built fuzz_<name>; several run side by side)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
seconds=$1
shift

# Prepares the work copy of one target's corpus and prints its directory.
prepare() {
  local fuzzer=$1 name=${1##*/fuzz_}
  local work
  work=$(cd "$(dirname "$fuzzer")/.." && pwd)/fuzz-work/$name
  mkdir -p "$work/corpus" "$work/artifacts"
  local seed
  for seed in "$here/corpus/$name/"*; do  # inputs found by earlier runs stay in the work copy
    [ -e "$work/corpus/${seed##*/}" ] || cp "$seed" "$work/corpus/"
  done
  echo "$work"
}

fuzz() {
  local fuzzer=$1 work=$2 name=${1##*/fuzz_}
  local options=(-max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1
                 -artifact_prefix="$work/artifacts/")
  case $name in
    real_to_text | round_trip) options+=(-max_len=4) ;;  # a single is four bytes
  esac
  "$fuzzer" "${options[@]}" "$work/corpus"
}

if [ $# -eq 1 ]; then
  fuzz "$1" "$(prepare "$1")"
  exit
fi

pids=() works=()
for fuzzer in "$@"; do
  work=$(prepare "$fuzzer")
  works+=("$work")
  fuzz "$fuzzer" "$work" >"$work/log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "== ${works[$i]##*/}: passed"
    grep -E '^#[0-9]+[[:space:]]+DONE|^stat::' "${works[$i]}/log" || true
  else
    status=1
    echo "== ${works[$i]##*/}: FAILED, log follows"
    cat "${works[$i]}/log"
  fi
done
exit $status
