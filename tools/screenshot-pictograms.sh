#!/usr/bin/env bash
# Takes docs/pictograms-in-source.png (the editor and the preview on docs/sample/pictograms.jsp, a
# page with raw pictogram bytes) and docs/palette.png (the pictogram palette), under its own X
# server.   tools/screenshot-pictograms.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
[[ -x $build/velmora ]] || { echo "build $build/velmora first" >&2; exit 1; }

if [[ -z "${VELMORA_SCREENSHOT_INNER:-}" ]]; then
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  export HOME=$scratch XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data XDG_CACHE_HOME=$scratch/cache
  export VELMORA_SCREENSHOT_INNER=1 WEBKIT_DISABLE_COMPOSITING_MODE=1 GDK_BACKEND=x11 NO_AT_BRIDGE=1
  export GSETTINGS_BACKEND=memory
  xvfb-run -a -s "-screen 0 1180x740x24" "$0" "$build"
  exit
fi

"$build/velmora" docs/sample/pictograms.jsp &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
window=""
for _ in $(seq 100); do
  for w in $(xdotool search --onlyvisible --classname velmora 2>/dev/null); do
    [[ $(xdotool getwindowname "$w") == "pictograms.jsp - Velmora" ]] && window=$w
  done
  [[ -n $window ]] && break
  sleep 0.1
done
[[ -n $window ]] || { echo "the window did not show" >&2; exit 1; }
# The first preview comes one tick (2 s) after the window; give the pane time to draw.
sleep 4
import -window root -crop 1180x330+0+0 +repage docs/pictograms-in-source.png
echo "wrote docs/pictograms-in-source.png"

xdotool windowfocus --sync "$window"
xdotool key alt+v
sleep 0.3
xdotool key p
palette=""
for _ in $(seq 100); do
  for w in $(xdotool search --onlyvisible --classname velmora 2>/dev/null); do
    [[ $(xdotool getwindowname "$w") == "絵文字ﾊﾟﾚｯﾄ" ]] && palette=$w
  done
  [[ -n $palette ]] && break
  sleep 0.1
done
[[ -n $palette ]] || { echo "the palette did not show" >&2; exit 1; }
sleep 1
eval "$(xdotool getwindowgeometry --shell "$palette")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage docs/palette.png
echo "wrote docs/palette.png"
