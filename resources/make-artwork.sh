#!/usr/bin/env bash
# Draws the maker's banner (220 x 26) and the window icon (32 x 32) as 8-bit
# RGB PNGs, each also at twice the size for HiDPI screens (name@2x.png). Run
# it again after changing the look; the PNGs are committed.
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

# The @2x pictures are what Qt shows on a screen with twice the pixel density.
banner banner.png 1
banner banner@2x.png 2
icon icon.png 1
icon icon@2x.png 2
