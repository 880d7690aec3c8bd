#!/usr/bin/env bash
# Takes the pictures of the editor's window under docs/, each under its own X server on a desktop
# of its own:
#   docs/window.png               the window on docs/sample/cafe.jsp, the preview shown
#   docs/editor-colouring.png     its editor pane: the markup in colour, the line numbers
#   docs/handset-view.png         the same page in the handset view (表示 → 端末表示, SH505i)
#   docs/pictograms-in-source.png the window on docs/sample/pictograms.jsp (raw pictogram bytes)
#   docs/palette.png              the pictogram palette over it
#   docs/page-check.png           the window on docs/sample/shops.jsp with the page check's panel
# tools/screenshot-window.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
[[ -x $build/velmora ]] || { echo "build $build/velmora first" >&2; exit 1; }

if [[ -z "${VELMORA_SCREENSHOT_INNER:-}" ]]; then
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  desktop=$(tests/support/test-desktop.sh "$scratch")
  while IFS= read -r variable; do export "${variable?}"; done <<<"$desktop"
  export HOME=$scratch VELMORA_SCREENSHOT_INNER=$scratch GDK_BACKEND=x11
  export NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory
  xvfb-run -a -s "-screen 0 1180x740x24" "$0" "$build"
  exit
fi
scratch=$VELMORA_SCREENSHOT_INNER

# The visible window of the program titled $1 (xdotool cannot search Japanese titles by name).
window_titled() {
  for _ in $(seq 100); do
    for w in $(xdotool search --onlyvisible --classname velmora 2>/dev/null); do
      [[ $(xdotool getwindowname "$w") == "$1" ]] && { echo "$w"; return; }
    done
    sleep 0.1
  done
  echo "no window \"$1\"" >&2
  exit 1
}

# The editor on page $1 until `finish`; the window's id in $window.
start_on() {
  "$build/velmora" "$1" &
  pid=$!
  trap 'kill $pid 2>/dev/null || true' EXIT
  window=$(window_titled "$(basename "$1") - Velmora")
  # The preview comes with the window; give the pane time to draw it.
  sleep 3
}
finish() { kill $pid; wait $pid 2>/dev/null || true; }

start_on docs/sample/cafe.jsp
import -window root docs/window.png
echo "wrote docs/window.png"
# The editor pane: the left column below the menu and tool bars, down to the last line.
convert docs/window.png -crop 600x330+0+60 +repage docs/editor-colouring.png
echo "wrote docs/editor-colouring.png"
finish

start_on docs/sample/cafe.jsp
# 表示 → 端末表示: the page on the default handset's screen (SH505i).
xdotool windowfocus --sync "$window"
xdotool key alt+v
sleep 0.3
xdotool key h
sleep 2
import -window root docs/handset-view.png
echo "wrote docs/handset-view.png"
# Off again, as the profile keeps it for the pictures after.
xdotool key alt+v
sleep 0.3
xdotool key h
sleep 0.5
finish

start_on docs/sample/pictograms.jsp
import -window root -crop 1180x330+0+0 +repage docs/pictograms-in-source.png
echo "wrote docs/pictograms-in-source.png"
xdotool windowfocus --sync "$window"
xdotool key alt+v
sleep 0.3
xdotool key p
palette=$(window_titled "絵文字ﾊﾟﾚｯﾄ")
sleep 1
eval "$(xdotool getwindowgeometry --shell "$palette")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage docs/palette.png
echo "wrote docs/palette.png"
finish

start_on docs/sample/shops.jsp
xdotool windowfocus --sync "$window"
xdotool key F7
sleep 1
import -window root docs/page-check.png
echo "wrote docs/page-check.png"
finish
