#!/usr/bin/env bash
# Proves that the tree is the whole project: copies the checkout's files into a fresh temporary folder, with
# nothing beside it, and builds and runs the calculator's suite there.
#   tools/check-self-contained.sh [JOBS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${1:-$(nproc)}
outer=$(mktemp -d -t orvanta-alone.XXXXXX)
trap 'rm -rf "$outer"' EXIT
copy=$outer/orvanta

mkdir "$copy"
# The files git tracks or would track, as they are in the working tree; nothing the builds made.
(cd "$root" && git ls-files -z --cached --others --exclude-standard | xargs -0 -I{} sh -c '[ ! -e "$1" ] || echo "$1"' _ {} |
  tar -cf - -T -) | tar -xf - -C "$copy"
ls -A "$outer" | grep -qvx orvanta && { echo "the temporary folder holds more than the copy" >&2; exit 1; }

cd "$copy"
cmake --preset soft >/dev/null
cmake --build --preset soft -j "$jobs" >/dev/null
ctest --preset soft -j "$jobs" -L calc
echo "self-contained: the calculator's suite passed in a copy at $copy with nothing beside it"
