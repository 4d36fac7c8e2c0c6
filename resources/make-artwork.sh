#!/usr/bin/env bash
# Draws the maker's banner (220 x 26) and the window icon (32 x 32) as 8-bit
# RGB PNGs. Run it again after changing the look; the PNGs are committed.
set -euo pipefail
cd "$(dirname "$0")"
font=DejaVu-Sans-Bold

convert -size 220x26 xc:'#1f4e79' \
  -fill '#f2a900' -draw 'polygon 6,20 13,5 20,20' \
  -fill white -font "$font" -pointsize 17 -gravity west -annotate +26+0 'Veloran' \
  -fill '#9fc3e6' -font DejaVu-Sans -pointsize 10 -gravity east -annotate +8+1 'remote help' \
  -strip -define png:color-type=2 PNG24:banner.png

convert -size 32x32 xc:'#1f4e79' \
  -fill '#f2a900' -draw 'polygon 4,27 16,4 28,27' \
  -fill '#1f4e79' -draw 'polygon 11,23 16,13 21,23' \
  -strip -define png:color-type=2 PNG24:icon.png
