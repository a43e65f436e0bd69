#!/usr/bin/env bash
# Makes the QR code picture and the application icon beside this script; the same tools give the same bytes.
set -euo pipefail
cd "$(dirname "$0")"

url='https://orvanta.example/'
# No chunk that carries the time of making, so a re-run changes nothing.
png_out=(-strip -define 'png:exclude-chunks=date,time')

for tool in qrencode convert; do
  command -v "$tool" >/dev/null || { echo "make-assets.sh: $tool is missing (packages qrencode, imagemagick)" >&2; exit 1; }
done

# qr.png: 300 x 300 RGBA, 8 bits a channel. Version 2 (25 modules of 9 px) on a white card with rounded, blurred
# edges, so the picture holds fully transparent, partly transparent and opaque pixels. Quality 92: zlib level 9
# with a cheap row filter, which keeps the start-up decode short.
qrencode -l M -s 9 -m 0 -t PNG -o - "$url" |
  convert -size 300x300 xc:white png:- -geometry +38+38 -composite \
    \( -size 300x300 xc:black -fill white -draw 'roundrectangle 14,14 285,285 18,18' -blur 0x2 \) \
    -alpha off -compose CopyOpacity -composite \
    "${png_out[@]}" -quality 92 PNG32:qr.png

# The icon: a microscope on a ruler, drawn in cells of a 16 x 16 grid in colours of the classic 16-colour palette,
# without anti-aliasing so that no other colour appears; k pixels a cell.
box() { echo "fill $5 rectangle $(($1 * k)),$(($2 * k)) $((($3 + 1) * k - 1)),$((($4 + 1) * k - 1))"; }
# A scale mark one pixel wide at every size, $2 pixels long, hanging from the ruler's top edge in the middle of cell $1.
tick() { local x=$(($1 * k + k / 2)); echo "fill #000000 rectangle $x,$((12 * k + 1)) $x,$((12 * k + $2))"; }
microscope() {
  box 5 1 8 2 '#000000'    # eyepiece
  box 5 3 8 7 '#0000ff'    # tube
  box 6 3 6 7 '#c0c0c0'    # its highlight
  box 6 8 7 8 '#808080'    # objective
  box 9 3 9 4 '#000080'    # arm joint
  box 10 3 11 11 '#000080' # arm and pillar
  box 4 9 9 9 '#00ffff'    # slide
  box 2 10 11 10 '#000000' # stage
  box 1 12 14 14 '#ffff00' # ruler
  if [ "$k" -eq 1 ]; then
    box 1 12 14 12 '#000000'
    for x in 2 4 6 8 10 12 14; do box "$x" 13 "$x" 13 '#000000'; done
    for x in 2 8 14; do box "$x" 14 "$x" 14 '#000000'; done
  else
    echo "fill #000000 rectangle $k,$((12 * k)) $((15 * k - 1)),$((12 * k))"
    for x in $(seq 2 13); do tick "$x" $((x % 5 == 2 ? 2 * k : (x % 5 == 4 ? 3 * k / 2 : k))); done
  fi
}
for n in 16 32 48 64 128; do
  k=$((n / 16))
  convert -size "${n}x${n}" xc:none +antialias -draw "stroke none $(microscope)" \
    "${png_out[@]}" -define png:bit-depth=4 -define png:color-type=3 "PNG8:icon-$n.png"
done
