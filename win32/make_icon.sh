#!/usr/bin/env bash
# Writes a Windows icon file that holds the given PNG images as they are (the icon format allows PNG entries
# since Windows Vista), each entry sized from the PNG's own header.
#   make_icon.sh OUT.ico IMAGE.png...
set -euo pipefail
out=$1
shift
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16 & 65535)); }
{
  le16 0; le16 1; le16 $#
  offset=$((6 + 16 * $#))
  for png in "$@"; do
    width=$(od -An -tu1 -j16 -N4 "$png" | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4}')
    height=$(od -An -tu1 -j20 -N4 "$png" | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4}')
    size=$(stat -c %s "$png")
    printf "\\x$(printf %02x $((width & 255)))\\x$(printf %02x $((height & 255)))\\x00\\x00"
    le16 1; le16 32; le32 "$size"; le32 "$offset"
    offset=$((offset + size))
  done
  cat "$@"
} >"$out.part"
mv "$out.part" "$out"
