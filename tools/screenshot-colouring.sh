#!/usr/bin/env bash
# Takes docs/editor-colouring.png: the editor pane on docs/sample/cafe.jsp with its markup in
# colour and its line numbers, under its own X server.   tools/screenshot-colouring.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME=$scratch XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data XDG_CACHE_HOME=$scratch/cache
export WEBKIT_DISABLE_COMPOSITING_MODE=1 GDK_BACKEND=x11 NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory
xvfb-run -a -s "-screen 0 1180x740x24" bash -c '
  "$0" docs/sample/cafe.jsp &
  pid=$!
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "cafe.jsp - Velmora" >/dev/null 2>&1 && break
    sleep 0.1
  done
  sleep 2
  import -window root "$1/shot.png"
  kill $pid' "$build/velmora" "$scratch"
# The editor pane: the left column below the menu and tool bars, down to the last line.
convert "$scratch/shot.png" -crop 600x330+0+60 +repage docs/editor-colouring.png
echo "wrote docs/editor-colouring.png"
