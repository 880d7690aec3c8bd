# Shared by tools/screenshot-*.sh (sourced): the pictures are taken on an X server of their own
# with openbox on it, as a desktop shows the windows (title bars and all), the program on a
# desktop and profile of its own, so that every setting is the default.
#   screenshot_display "$0" "$@"   re-runs the script there unless it already runs there
#   start_on PAGE                  starts the program on PAGE; its window in $window
#   finish                         ends it
#   frame_box WINDOW               the window with its frame, as import's -crop takes it
#   measure WINDOW                 its inside in x, y, w, h; its frame's edges in left, right...
#   window_titled TITLE            the visible window of the program with that title

screenshot_display() {
  local script=$1
  shift
  [[ -n ${VELMORA_TEST_DISPLAY:-} ]] && return
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  desktop=$(tests/support/test-desktop.sh "$scratch")
  while IFS= read -r variable; do export "${variable?}"; done <<<"$desktop"
  unset XDG_CURRENT_DESKTOP
  export HOME=$scratch GDK_BACKEND=x11 NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory
  tests/support/test-display.sh openbox "$scratch" -- "$script" "$@"
  exit
}

# The visible window of the program titled $1 (xdotool cannot search Japanese titles by name).
window_titled() {
  for _ in $(seq 200); do
    for w in $(xdotool search --onlyvisible --classname velmora 2>/dev/null); do
      [[ $(xdotool getwindowname "$w") == "$1" ]] && { echo "$w"; return; }
    done
    sleep 0.1
  done
  echo "no window \"$1\"" >&2
  exit 1
}

# The window's inside on the screen in x, y, w and h, its frame's edges in left, right, top and
# bottom.
measure() {
  eval "$(xwininfo -id "$1" | sed -n 's/^ *Absolute upper-left X: *\(-*[0-9]*\)/x=\1/p; s/^ *Absolute upper-left Y: *\(-*[0-9]*\)/y=\1/p;
                                      s/^ *Width: *\([0-9]*\)/w=\1/p; s/^ *Height: *\([0-9]*\)/h=\1/p')"
  IFS=', ' read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p')
  left=${left:-0} right=${right:-0} top=${top:-0} bottom=${bottom:-0}
}

frame_box() {
  measure "$1"
  echo "$((w + left + right))x$((h + top + bottom))+$((x - left))+$((y - top))"
}

# The program on page $1, its window given the keyboard, the page's preview drawn.
start_on() {
  "$build/velmora" "$1" &
  pid=$!
  window=$(window_titled "$(basename "$1") - Velmora")
  xdotool windowactivate --sync "$window"
  sleep 3
}

finish() { kill "$pid"; wait "$pid" 2>/dev/null || true; }
