#!/usr/bin/env bash
# Writes the seed corpora of the fuzz targets: the worked values and edge cases of the conversions, and a
# sample of tests/data/decimal-corpus.tsv. Inputs kept from crashes (crash-*) are left alone; everything else in
# fuzz/corpus is rewritten.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
tsv=$root/tests/data/decimal-corpus.tsv
texts=$here/corpus/text_to_number
singleTargets=("$here/corpus/real_to_text" "$here/corpus/round_trip")

for dir in "$texts" "${singleTargets[@]}"; do
  mkdir -p "$dir"
  find "$dir" -type f ! -name 'crash-*' -delete
done

# One input per file, named by its kind and the hash of its bytes.
writeText() {  # kind, then the bytes on stdin
  local file
  file=$(mktemp -p "$texts")
  cat >"$file"
  mv "$file" "$texts/$1-$(sha1sum "$file" | cut -c1-12)"
}

# Texts typed in the window, as UTF-8 here and GBK in the corpus.
typed=(
  "" "   " "4" " 4" "4.9" "-4.9" "-0.5" "+4" "- 4" "+-4" "１０" "－３" "４．５" "　４０" "4。5" "4倍" "倍4"
  "1e3" "1d3" "１Ｅ２" "1D-2" "1e" "1e+" "1ex" ".5" "5." "." "-." "0x10" "inf" "nan" "1,000" "1 000" "00012"
  "1e400" "-1e400" "1e-400" "4294967300" "4294967296" "2147483648" "-2147483649" "2147483647" "3e9"
  "9.2e18" "1e19" "-0" "-0.0e5" "1e0003" "0" "-4" "-3.7" "10" "40" "100" "＋４" "１ｄ３" "２Ｄ－１" "．５"
  "９２２３３７２０３６８５４７７５８０８" "-9223372036854775807" "\t\n\v\f\r7"
)
for text in "${typed[@]}"; do
  printf '%b' "$text" | iconv -f UTF-8 -t GBK | writeText edge
done
# Byte sequences: a lone lead byte at the end, a lead byte taking a digit with it, the other folded forms,
# an exponent of a thousand digits.
printf '4\xA3' | writeText edge
printf '4\xA35' | writeText edge
printf '\xA1\xAB4' | writeText edge
printf '4\xA1\xEE' | writeText edge
printf '\xA3\xA44' | writeText edge
printf '\xA3\xFE4' | writeText edge
printf '4\0005' | writeText edge
{ printf '1e'; printf '0%.0s' {1..997}; printf '003'; } | writeText edge
{ printf '1e-'; printf '9%.0s' {1..1000}; } | writeText edge

# The longest digit strings that matter: exact midpoints between neighbouring doubles written out in full
# (1 + 2^-53, next to the smallest normal, half the smallest subnormal, next to 2^1024), and a hair beside them.
midpoints=(
  '(2^53+1)/2^53' '(2^53+1)/2^53 + 1/10^80'
  '(2^53+1)/2^1075' '(2^53+1)/2^1075 + 1/10^1090' '-(2^53+1)/2^1075'
  '(2^53-1)/2^1075' '(2^53-1)/2^1075 - 1/10^1090'
  '1/2^1075' '1/2^1075 + 1/10^1090'
  '2^1024-2^970' '2^1024-2^970-1'
)
for value in "${midpoints[@]}"; do
  BC_LINE_LENGTH=0 bc <<<"scale=1100; $value" | sed -e '/\./s/0*$//' | tr -d '\n' | writeText midpoint
done

# The corpus sample: every line with a tag at the edge of the range or of rounding, a third of the overflows,
# and an even spread of the rest.
awk -F'\t' '!/^#/ {
  t = $4
  if (t ~ /underflow|subnormal|near-midpoint|exact-tie|near-tie|below-min|beyond-max/) print $1
  else if (t ~ /overflow/) { if (++overflow % 3 == 1) print $1 }
  else if (t ~ /zero/) { if (++zero % 16 == 1) print $1 }
  else if (++plain % 300 == 1) print $1
}' "$tsv" | while IFS= read -r line; do
  printf '%s' "$line" | writeText corpus
done

# Singles, four bytes little-endian: the worked values, the calibration results, the stored constants,
# exact halves at the seventh digit, the 10^-39 and 10^-38 boundaries, the smallest multiples of 10^-44,
# and the non-finite forms.
singles=(
  00000000 80000000 3F800000 3F000000 3DCCCCCD 3EAAAAAB 4081F301 420CB5ED C20CB5ED 4640E6B6 3F820000
  48FE38D0 47F12000 47C34FFA 497423F0 497423F8 49742450 C996B438 38D1B717 3A800000 3727C5AC 377BA882
  338CB5ED 7F7FFFFF 00800000 00000005 00000003 7F800000 FF800000 7FC00000
  422FE369 428CB5ED 42AFE369 41612315 418CB5EE 41E12315 420CB5EE 40612315 408CB5EE 40E12315 410CB5EE
  3FB41C11 3FE12316 40341C11 40612316 430CB5ED B38CB5ED 3E7C28F6 3B378034 3B656042 3BB78034 3BE56042
  BF820000 C9742450 C8FE38D0 3BC00000 461C4100 4B18967B 47F12040 3B000000 497423F7 38D1B716
  000AE397 000AE398 006CE3EE 006CE3EF 00000001 00000004 80000004 00000007 0000000B 007FFFFF
  FF7FFFFF 7F800001 FFC00000 7FFFFFFF
)
for bits in "${singles[@]}"; do
  for dir in "${singleTargets[@]}"; do
    printf "\\x${bits:6:2}\\x${bits:4:2}\\x${bits:2:2}\\x${bits:0:2}" >"$dir/single-$bits"
  done
done
