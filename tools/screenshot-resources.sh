#!/usr/bin/env bash
# Takes the pictures of the user-interface resources under docs/: each menu opened, the tool
# bar with a tool tip, and each dialog, shown by velmora-resource-gallery on a virtual display.
#   tools/screenshot-resources.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
gallery=$build/velmora-resource-gallery
[[ -x $gallery ]] || { echo "build $gallery first" >&2; exit 1; }
mkdir -p docs

if [[ -z "${VELMORA_SCREENSHOT_INNER:-}" ]]; then
  export VELMORA_SCREENSHOT_INNER=1 GDK_BACKEND=x11 NO_AT_BRIDGE=1
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$build"
fi

# The gallery's frame sits at the top-left corner, 640 x 420.
shot() { sleep 0.6; import -window root -crop "${2:-640x420+0+0}" +repage "docs/$1.png"; echo "docs/$1.png"; }

start() {
  "$gallery" "$@" &
  pid=$!
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name "Velmora resource gallery" 2>/dev/null | head -1 || true)
    [[ -n $window ]] && break
    sleep 0.1
  done
  [[ -n $window ]] || { echo "the gallery did not show" >&2; exit 1; }
  sleep 0.5
  xdotool windowfocus --sync "$window"
}

stop() { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }

# Each menu opened by its mnemonic, its first item highlighted (its prompt in the status bar).
start
for menu in f:file e:edit v:view o:format h:help; do
  xdotool key "alt+${menu%%:*}"
  shot "menu-${menu#*:}"
  xdotool key Escape
  sleep 0.3
done

# The tool bar with the pointer resting on its third button, caps and num lock on.
xdotool key Caps_Lock Num_Lock
xdotool mousemove --window "$window" 96 42
sleep 1.5
shot toolbar
xdotool key Caps_Lock Num_Lock
stop

# Each dialog over the frame.
for dialog in 100:version 130:option 131:find; do
  start --dialog "${dialog%%:*}"
  shot "dialog-${dialog#*:}"
  stop
done
