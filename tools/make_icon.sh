#!/usr/bin/env bash
# Draws the program icon, a blue speech bubble with three white text lines, and writes
# src/win32/quillo.ico with 16, 20, 24, 32, 40, 48, 64 and 256 pixel images: the small and
# large icon at 100, 125, 150 and 200 % scale, and the shell's largest.
# Each small size has its own geometry, in its own pixels, so edges and lines fall on whole
# pixels instead of blurring; everything is drawn 8x larger and reduced, for smooth curves.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-"$repo/src/win32/quillo.ico"}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

readonly kScale=8
readonly kTop='#3C9BFF'     # bubble gradient, top
readonly kBottom='#1565E0'  # bubble gradient, bottom
readonly kEdge='#0E4FB8'    # thin outline that keeps the bubble apart from light backgrounds

# Multiplies every number in a list of coordinates by the drawing scale.
scaled() { awk -v k="$kScale" '{ for (i = 1; i <= NF; i++) printf "%s%g", (i > 1 ? " " : ""), $i * k }' <<<"$*"; }

# draw SIZE "x0 y0 x1 y1 radius" "tail: x y x y x y" "line thickness" "y x0 x1" ...
draw() {
  local size=$1 body=$2 tail=$3 thickness=$4
  shift 4
  local big=$((size * kScale))
  read -r x0 y0 x1 y1 r <<<"$(scaled "$body")"
  local tailPoints
  tailPoints=$(scaled "$tail" | awk '{ printf "%s,%s %s,%s %s,%s", $1, $2, $3, $4, $5, $6 }')
  local edge
  edge=$(awk -v s="$size" -v k="$kScale" 'BEGIN { print (s <= 16 ? 0.75 : 1) * k }')

  # The bubble's shape: body and tail.
  convert -size "${big}x${big}" xc:none -fill white \
    -draw "roundrectangle $x0,$y0 $x1,$y1 $r,$r" -draw "polygon $tailPoints" \
    "$work/shape.png"
  # Gradient fill inside the shape, a darker rim just inside its edge.
  convert -size "${big}x${big}" "gradient:$kTop-$kBottom" "$work/shape.png" \
    -compose CopyOpacity -composite "$work/fill.png"
  convert "$work/shape.png" -alpha extract -morphology Erode "Disk:$edge" "$work/inner.png"
  convert "$work/shape.png" -alpha extract "$work/inner.png" -compose Minus_Src -composite \
    "$work/rim.png"
  convert -size "${big}x${big}" "xc:$kEdge" "$work/rim.png" -compose CopyOpacity -composite \
    "$work/rimcolour.png"
  convert "$work/fill.png" "$work/rimcolour.png" -compose Over -composite "$work/bubble.png"

  # Three white text lines with round ends.
  local mvg="stroke-linecap round" y lx0 lx1
  for line in "$@"; do
    read -r y lx0 lx1 <<<"$(scaled "$line")"
    mvg+=" line $lx0,$y $lx1,$y"
  done
  convert "$work/bubble.png" -fill none -stroke white -strokewidth "$(scaled "$thickness")" \
    -draw "$mvg" "$work/lines.png"

  convert "$work/lines.png" -filter Box -resize "${size}x${size}" "$work/icon$size.png"
}

#     size  bubble body              tail                        line  lines: y x0 x1
draw  16   "0 1 16 12 3.5"          "3 11 3 15 8 11"            1     "4.5 4.5 11.5" "6.5 4.5 11.5" "8.5 4.5 8.5"
draw  20   "0 1 20 15 4"            "3.5 13 2.5 19 9.5 14.5"    1     "5.5 5.5 14.5" "8.5 5.5 14.5" "11.5 5.5 10.5"
draw  24   "1 2 23 18 5"            "4.5 15 3 23 11 17.5"       2     "6 6 18" "10 6 18" "14 6 13"
draw  32   "1 3 31 24 7"            "6 20 4 31 15 23.5"         3     "8.5 8.5 23.5" "13.5 8.5 23.5" "18.5 8.5 16.5"
draw  40   "1 3 39 29 8"            "7 25 5 39 18 28.5"         3     "10.5 10.5 29.5" "16.5 10.5 29.5" "22.5 10.5 21.5"
draw  48   "2 4 46 35 10"           "9 30 6 46 22 34.5"         4     "12 12 36" "19 12 36" "26 12 26"
draw  64   "2 6 62 48 14"           "12 40 8 62 30 47"          6     "17 17 47" "27 17 47" "37 17 33"
draw  256  "10 22 246 186 52"       "48 160 32 246 118 184"     18    "66 64 192" "104 64 192" "142 64 138"

convert "$work/icon16.png" "$work/icon20.png" "$work/icon24.png" "$work/icon32.png" \
  "$work/icon40.png" "$work/icon48.png" "$work/icon64.png" "$work/icon256.png" -depth 8 "$out"
echo "wrote $out"
if [[ -n "${ICON_PREVIEW:-}" ]]; then
  convert -background '#ffffff' "$work/icon256.png" \
    \( "$work/icon64.png" -scale 400% \) \( "$work/icon48.png" -scale 400% \) \
    \( "$work/icon40.png" -scale 400% \) \( "$work/icon32.png" -scale 400% \) \
    \( "$work/icon20.png" -scale 800% \) \
    \( "$work/icon16.png" -scale 800% \) +append "$ICON_PREVIEW"
fi
