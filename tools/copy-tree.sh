#!/usr/bin/env bash
# Copies the source tree, clean, into DEST: the files that git tracks or would track, as they are in the work tree;
# where the tree is not the top of a git work tree, every file but the build folders and .git.
#   copy-tree.sh DEST
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
[ $# -eq 1 ] || { echo "usage: copy-tree.sh DEST" >&2; exit 2; }
mkdir -p "$1"
if [ "$(git -C "$source_dir" rev-parse --show-toplevel 2>/dev/null)" = "$source_dir" ]; then
  (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard --deduplicate |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    tar --null -T - -cf -) | tar -xf - -C "$1"
else
  (cd "$source_dir" && tar --exclude=./build --exclude='./build-*' --exclude=./.git -cf - .) | tar -xf - -C "$1"
fi
