#!/usr/bin/env bash
# Draws the maker's banner (220 x 26) and the window icon (32 x 32) as 8-bit
# RGB PNGs, each also at twice the size for HiDPI screens (name@2x.png), and
# packs the icon at 16 to 512 points, at 1x and 2x, into icon.icns, the icon
# the Finder and the Dock show for the macOS bundle, and the status item's
# pictures. Run it again after changing the look; the PNGs and the .icns are
# committed, so a Mac build needs none of these tools.
set -euo pipefail

usage() {
  echo "usage: ${0##*/}"
  echo "Draws the banner, the window icon, icon.icns and the status item's pictures"
  echo "again into resources/, over the committed ones (ImageMagick, DejaVu Sans Bold)."
}
case ${1:-} in
  "") ;;
  -h | --help) usage; exit 0 ;;
  *) usage >&2; exit 2 ;;
esac

cd "$(dirname "$0")"
font=DejaVu-Sans-Bold

# banner FILE SCALE: every size and position times SCALE, so the 2x picture is
# drawn at twice the resolution rather than scaled up from the 1x one.
banner() {
  local s=$2
  convert -size $((220 * s))x$((26 * s)) xc:'#1f4e79' \
    -fill '#f2a900' -draw "polygon $((6 * s)),$((20 * s)) $((13 * s)),$((5 * s)) $((20 * s)),$((20 * s))" \
    -fill white -font "$font" -pointsize $((17 * s)) -gravity west -annotate +$((26 * s))+0 'Veloran' \
    -fill '#9fc3e6' -font DejaVu-Sans -pointsize $((10 * s)) -gravity east -annotate +$((8 * s))+$((1 * s)) 'remote help' \
    -strip -define png:color-type=2 "PNG24:$1"
}

icon() {
  local s=$2
  convert -size $((32 * s))x$((32 * s)) xc:'#1f4e79' \
    -fill '#f2a900' -draw "polygon $((4 * s)),$((27 * s)) $((16 * s)),$((4 * s)) $((28 * s)),$((27 * s))" \
    -fill '#1f4e79' -draw "polygon $((11 * s)),$((23 * s)) $((16 * s)),$((13 * s)) $((21 * s)),$((23 * s))" \
    -strip -define png:color-type=2 "PNG24:$1"
}

# be32 N: N as four bytes, most significant first, as icns lengths are kept.
be32() {
  printf '%b' "$(printf '\\x%02x' $(($1 >> 24 & 255)) $(($1 >> 16 & 255)) $(($1 >> 8 & 255)) $(($1 & 255)))"
}

# The Finder's and the Dock's sizes, in points, each at 1x and at 2x: the
# icns element type that holds it as a PNG, and its width in pixels.
icns_elements=(
  "icp4 16" "ic11 32"    # 16 points
  "icp5 32" "ic12 64"    # 32 points: the window icon's two pictures
  "ic07 128" "ic13 256"  # 128 points
  "ic08 256" "ic14 512"  # 256 points
  "ic09 512" "ic10 1024" # 512 points
)

# icns FILE: every size in icns_elements. An icns file is 'icns', its total
# length, then elements, each a four-letter type, its length (header
# included) and its data, here a PNG. The 32-point pictures are the window
# icon's own; the rest are drawn at 1024 pixels and made small.
icns() {
  local out=$1 tmp element type px png body=0
  tmp=$(mktemp -d)
  icon "$tmp/1024.png" 32
  for element in "${icns_elements[@]}"; do
    read -r type px <<<"$element"
    png="$tmp/$type.png"
    case $px in
      32) cp icon.png "$png" ;;
      64) cp icon@2x.png "$png" ;;
      1024) cp "$tmp/1024.png" "$png" ;;
      *) convert "$tmp/1024.png" -resize "${px}x${px}" -strip -define png:color-type=2 "PNG24:$png" ;;
    esac
    body=$((body + 8 + $(wc -c <"$png")))
  done
  {
    printf icns
    be32 $((8 + body))
    for element in "${icns_elements[@]}"; do
      read -r type px <<<"$element"
      printf '%s' "$type"
      be32 $((8 + $(wc -c <"$tmp/$type.png")))
      cat "$tmp/$type.png"
    done
  } >"$out"
  rm -rf "$tmp"
}

# The @2x pictures are what Qt shows on a screen with twice the pixel density.
banner banner.png 1
banner banner@2x.png 2
icon icon.png 1
icon icon@2x.png 2
icns icon.icns

# The session's status item, one picture per state (waiting, connected,
# starting again): a screen with three dots, the screen lit, a turning
# arrow on it; waiting and starting again also with a warning mark (a
# triangle with "!", at the lower right) for a help service out of reach and
# a server that failed. Drawn eight times larger, then made small. Two looks:
# in colour, with a light edge, for any tray (22 px); and in black on
# transparent for a Mac's menu bar (18 px), which takes it as a template and
# draws it in the menu bar's own colours, light or dark.
status_icon() {
  local state=$1 look=$2 size=$3 out=$4 body edge stand fill mark
  if [ "$look" = colour ]; then
    body='#1f4e79' edge=white stand='#1f4e79' fill='#f2a900' mark=white
  else
    body=none edge=black stand=black fill=black mark=black
  fi
  local draw=(-fill "$body" -stroke "$edge" -strokewidth 12 -draw 'roundrectangle 14,22 162,124 14,14'
    -stroke none -fill "$stand" -draw 'rectangle 74,130 102,146' -draw 'roundrectangle 44,142 132,158 6,6')
  case ${state%-warning} in
    waiting) draw+=(-fill "$mark" -draw 'circle 52,73 52,84' -draw 'circle 88,73 88,84' -draw 'circle 124,73 124,84') ;;
    connected) draw+=(-fill "$fill" -draw 'rectangle 28,36 148,110') ;;
    again) draw+=(-fill none -stroke "$mark" -strokewidth 11 -draw 'arc 60,45 116,101 20,290'
      -stroke none -fill "$mark" -draw 'polygon 120,56 106,32 90,60') ;;
  esac
  # The mark: what lies under it is cleared with a margin, so that it
  # stands apart on either look; the "!" is cut out of the triangle.
  local warning=()
  if [ "$state" != "${state%-warning}" ]; then
    warning=(\( -size 176x176 xc:none -fill black -draw 'polygon 124,66 178,174 70,174' \)
      -compose DstOut -composite)
    if [ "$look" = colour ]; then
      warning+=(-compose Over -fill '#f2a900' -stroke white -strokewidth 6 -draw 'polygon 124,82 168,168 80,168'
        -stroke none -fill '#1f1f1f' -draw 'roundrectangle 117,106 131,142 5,5' -draw 'circle 124,155 124,163')
    else
      warning+=(\( -size 176x176 xc:none -fill black -draw 'polygon 124,80 170,170 78,170' \)
        -compose Over -composite
        \( -size 176x176 xc:none -fill black -draw 'roundrectangle 117,106 131,142 5,5' -draw 'circle 124,155 124,163' \)
        -compose DstOut -composite)
    fi
  fi
  convert -size 176x176 xc:none "${draw[@]}" "${warning[@]}" -resize "${size}x${size}" -strip "PNG32:$out"
}
for state in waiting connected again waiting-warning again-warning; do
  status_icon $state colour 22 status-$state.png
  status_icon $state colour 44 status-$state@2x.png
  status_icon $state mask 18 status-$state-mask.png
  status_icon $state mask 36 status-$state-mask@2x.png
done
