#!/usr/bin/env bash
# Takes docs/window.png: the editor on docs/sample/cafe.jsp with the preview shown, under its own
# X server.   tools/screenshot-window.sh [BUILD_DIR]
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
  # The first preview comes one tick (2 s) after the window; give the pane time to draw.
  sleep 4
  import -window root docs/window.png
  kill $pid' "$build/velmora"
echo "wrote docs/window.png"
