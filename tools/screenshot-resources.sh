#!/usr/bin/env bash
# Takes the pictures of the user-interface resources under docs/ as the program shows them on a
# display with a window manager (tools/screenshot-common.sh), every setting the default: each
# menu opened (its check marks as they are), the tool bar with a tool tip, and each dialog.
#   tools/screenshot-resources.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
[[ -x $build/velmora ]] || { echo "build $build/velmora first" >&2; exit 1; }
source tools/screenshot-common.sh
screenshot_display "$0" "$build"

# The window's upper left part, with its title bar, and the menu open over it (a pop-up of the
# program's own beside the window) when it reaches further.
upper_left() {
  measure "$window"
  local reach_x=$((x - left + 640)) reach_y=$((y - top + 420)) popup
  for popup in $(xdotool search --onlyvisible --classname velmora 2>/dev/null); do
    [[ $popup == "$window" ]] && continue
    measure "$popup"
    ((x + w + 8 > reach_x)) && reach_x=$((x + w + 8))
    ((y + h + 8 > reach_y)) && reach_y=$((y + h + 8))
  done
  measure "$window"
  echo "$((reach_x - x + left))x$((reach_y - y + top))+$((x - left))+$((y - top))"
}

shot() { sleep 0.6; import -window root -crop "$2" +repage "docs/$1.png"; echo "wrote docs/$1.png"; }

start_on docs/sample/cafe.jsp
# Each menu opened by its mnemonic, its first item highlighted (its prompt in the status bar).
for menu in f:file e:edit v:view o:format h:help; do
  xdotool key "alt+${menu%%:*}"
  sleep 0.3
  shot "menu-${menu#*:}" "$(upper_left)"
  xdotool key Escape
  sleep 0.3
done

# The tool bar with the pointer resting on its third button, caps and num lock on (the status
# bar's indicators): the whole window.
xdotool key Caps_Lock Num_Lock
xdotool mousemove --window "$window" 96 42
sleep 1.5
shot toolbar "$(frame_box "$window")"
xdotool key Caps_Lock Num_Lock
xdotool mousemove --window "$window" 300 300

# Each dialog, by its command: the version, the options (表示 → ｵﾌﾟｼｮﾝ), find.
for dialog in "alt+h a:dialog-version:Velmoraのﾊﾞｰｼﾞｮﾝ情報" "alt+v o:dialog-option:Orvane - 動作設定" \
              "ctrl+f:dialog-find:検索"; do
  keys=${dialog%%:*} rest=${dialog#*:}
  for key in $keys; do xdotool key "$key"; sleep 0.3; done
  box=$(window_titled "${rest#*:}")
  shot "${rest%%:*}" "$(frame_box "$box")"
  xdotool key Escape
  sleep 0.5
done
finish
