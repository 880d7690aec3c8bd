#!/usr/bin/env bash
# Makes the desktop's PNG copies of icons 128 (the program) and 129 (page files) from their XPM
# drawings, in the freedesktop icon-theme layout under res/icons/hicolor/. The copies are
# committed; run this after changing an icon. Needs ImageMagick.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 32 48 64; do
  # Nearest-neighbour keeps the drawn pixels sharp; 16 is averaged down instead.
  filter=point
  ((size < 32)) && filter=box
  for kind in apps:velmora:icon_128 mimetypes:velmora-jsp:icon_129; do
    IFS=: read -r folder name source <<<"$kind"
    mkdir -p "icons/hicolor/${size}x${size}/$folder"
    convert "$source.xpm" -filter "$filter" -resize "${size}x${size}" -strip \
      "PNG32:icons/hicolor/${size}x${size}/$folder/$name.png"
  done
done
