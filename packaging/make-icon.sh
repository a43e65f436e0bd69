#!/usr/bin/env bash
# Makes the 128 px menu icon from the 32 px application icon, each pixel blown up to 4 × 4: the same drawing and
# the same 16 colours, with the ruler's marks as wide as in the small sizes. Writes icon-128.png beside this
# script, or the file given.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/icon-128.png}
command -v convert >/dev/null || { echo "make-icon.sh: convert is missing (package imagemagick)" >&2; exit 1; }
convert "$here/../assets/icon-32.png" -filter point -resize 400% \
  -strip -define 'png:exclude-chunks=date,time' -define png:bit-depth=4 -define png:color-type=3 "PNG8:$out"
