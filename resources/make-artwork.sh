#!/usr/bin/env bash
# Draws the maker's banner (220 x 26) and the window icon (32 x 32) as 8-bit
# RGB PNGs, each also at twice the size for HiDPI screens (name@2x.png), and
# packs the two icons into icon.icns, the icon the Finder and the Dock show
# for the macOS bundle. Run it again after changing the look; the PNGs and the
# .icns are committed, so a Mac build needs none of these tools.
set -euo pipefail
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

# icns FILE PNG1X PNG2X: the 32-point icon at 1x and at 2x. An icns file is
# 'icns', its total length, then elements, each a four-letter type, its
# length (header included) and its data. png2icns writes the 1x picture as
# 'il32' (RGB) with its 'l8mk' mask; the 2x picture goes in as 'ic12', the
# element that holds the 64 x 64 PNG for 32 points at 2x, which png2icns
# (icnsutils 0.8) does not write, so it is appended here as it stands.
icns() {
  local out=$1 one=$2 two=$3 tmp body png
  tmp=$(mktemp)
  png2icns "$tmp" "$one" >/dev/null
  body=$(($(wc -c <"$tmp") - 8))
  png=$(wc -c <"$two")
  {
    printf icns
    be32 $((8 + body + 8 + png))
    tail -c +9 "$tmp"
    printf ic12
    be32 $((8 + png))
    cat "$two"
  } >"$out"
  rm -f "$tmp"
}

# The @2x pictures are what Qt shows on a screen with twice the pixel density.
banner banner.png 1
banner banner@2x.png 2
icon icon.png 1
icon icon@2x.png 2
icns icon.icns icon.png icon@2x.png

# The session's status item, one picture per state (waiting, connected,
# starting again): a screen with three dots, the screen lit, a turning
# arrow on it. Drawn eight times larger, then made small. Two looks: in
# colour, with a light edge, for any tray (22 px); and in black on
# transparent for a Mac's menu bar (18 px), which takes it as a template and
# draws it in the menu bar's own colours.
status_icon() {
  local state=$1 look=$2 size=$3 out=$4 body edge stand fill mark
  if [ "$look" = colour ]; then
    body='#1f4e79' edge=white stand='#1f4e79' fill='#f2a900' mark=white
  else
    body=none edge=black stand=black fill=black mark=black
  fi
  local draw=(-fill "$body" -stroke "$edge" -strokewidth 12 -draw 'roundrectangle 14,22 162,124 14,14'
    -stroke none -fill "$stand" -draw 'rectangle 74,130 102,146' -draw 'roundrectangle 44,142 132,158 6,6')
  case $state in
    waiting) draw+=(-fill "$mark" -draw 'circle 52,73 52,84' -draw 'circle 88,73 88,84' -draw 'circle 124,73 124,84') ;;
    connected) draw+=(-fill "$fill" -draw 'rectangle 28,36 148,110') ;;
    again) draw+=(-fill none -stroke "$mark" -strokewidth 11 -draw 'arc 60,45 116,101 20,290'
      -stroke none -fill "$mark" -draw 'polygon 120,56 106,32 90,60') ;;
  esac
  convert -size 176x176 xc:none "${draw[@]}" -resize "${size}x${size}" -strip "PNG32:$out"
}
for state in waiting connected again; do
  status_icon $state colour 22 status-$state.png
  status_icon $state colour 44 status-$state@2x.png
  status_icon $state mask 18 status-$state-mask.png
  status_icon $state mask 36 status-$state-mask@2x.png
done
