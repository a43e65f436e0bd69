#!/usr/bin/env bash
# Runs COMMAND... with a fontconfig configuration of the test's own that holds the fonts of the installed families
# listed (comma-separated) and no others, found through the system's configuration. A family may carry fontconfig
# properties that choose among its fonts ("DejaVu Sans:style=Book": its book face alone). ORVANTA_TEST_FACE names
# the first family to the command.
#   one_face.sh FAMILY[:PROPERTY=VALUE...][,FAMILY...] COMMAND...
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: one_face.sh FAMILY COMMAND..." >&2; exit 2; }
family=$1; shift
work=$(mktemp -d -t orvanta-face.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir "$work/fonts" "$work/cache"
IFS=, read -r -a families <<<"$family"
files=()
for f in "${families[@]}"; do
  mapfile -t found < <(fc-list --format '%{file}\n' ":family=$f" | sort -u)
  [ ${#found[@]} -gt 0 ] || { echo "FAIL: no font of '$f' is installed (tools/install-deps.sh installs it)" >&2; exit 1; }
  files+=("${found[@]}")
done
for f in "${files[@]}"; do ln -sf "$f" "$work/fonts/"; done
cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$work/fonts</dir>
  <cachedir>$work/cache</cachedir>
</fontconfig>
CONF
echo "fonts of '$family': ${files[*]##*/}"
FONTCONFIG_FILE="$work/fonts.conf" ORVANTA_TEST_FACE="${families[0]}" "$@"
