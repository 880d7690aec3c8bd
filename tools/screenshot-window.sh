#!/usr/bin/env bash
# Takes the pictures of the editor's window under docs/, on a display of their own with a window
# manager (tools/screenshot-common.sh), every setting the default:
#   docs/window.png               the window on docs/sample/cafe.jsp, the preview shown
#   docs/editor-colouring.png     its editor pane: the markup in colour, the line numbers
#   docs/handset-view.png         the same page in the handset view (表示 → 端末表示, SH505i)
#   docs/pictograms-in-source.png the window's upper part on docs/sample/pictograms.jsp (raw
#                                 pictogram bytes)
#   docs/palette.png              the pictogram palette over it
#   docs/page-check.png           the window on docs/sample/shops.jsp with the page check's panel
# tools/screenshot-window.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
[[ -x $build/velmora ]] || { echo "build $build/velmora first" >&2; exit 1; }
source tools/screenshot-common.sh
screenshot_display "$0" "$build"

start_on docs/sample/cafe.jsp
import -window root -crop "$(frame_box "$window")" +repage docs/window.png
echo "wrote docs/window.png"
# The editor pane: the left column below the menu and tool bars, down to the last line.
measure "$window"
import -window root -crop "600x330+$x+$((y + 60))" +repage docs/editor-colouring.png
echo "wrote docs/editor-colouring.png"
finish

start_on docs/sample/cafe.jsp
# 表示 → 端末表示: the page on the default handset's screen (SH505i).
xdotool key alt+v
sleep 0.3
xdotool key h
sleep 2
import -window root -crop "$(frame_box "$window")" +repage docs/handset-view.png
echo "wrote docs/handset-view.png"
# Off again, as the profile keeps it for the pictures after.
xdotool key alt+v
sleep 0.3
xdotool key h
sleep 0.5
finish

start_on docs/sample/pictograms.jsp
measure "$window"
import -window root -crop "$((w + left + right))x$((top + 330))+$((x - left))+$((y - top))" +repage \
  docs/pictograms-in-source.png
echo "wrote docs/pictograms-in-source.png"
xdotool key alt+v
sleep 0.3
xdotool key p
palette=$(window_titled "絵文字ﾊﾟﾚｯﾄ")
sleep 1
import -window root -crop "$(frame_box "$palette")" +repage docs/palette.png
echo "wrote docs/palette.png"
finish

start_on docs/sample/shops.jsp
xdotool key F7
sleep 1
import -window root -crop "$(frame_box "$window")" +repage docs/page-check.png
echo "wrote docs/page-check.png"
finish
