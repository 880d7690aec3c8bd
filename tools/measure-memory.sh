#!/usr/bin/env bash
# Resident memory of the editor with the largest page open (1,048,575 bytes, made by
# tools/make-large-page.py) and its preview shown, under its own X server: the editor process,
# each process WebKit started for it, the total, and the growth over a spell of idle ticks; then
# the same once an edit has been typed and its preview shown (the pane's second page). Several
# builds are measured one after the other in one run, so that their totals stand side by side.
#   tools/measure-memory.sh [--idle SECONDS] [--bytes N] [BUILD_DIR...]   (defaults: 60, 1048575, build)
# Every run has its own profile, data, cache and home; nothing of the user's is touched.
set -euo pipefail
cd "$(dirname "$0")/.."
idle=60
size=1048575
builds=()
while (($#)); do
  case $1 in
    --idle) idle=$2; shift 2 ;;
    --bytes) size=$2; shift 2 ;;
    *) builds+=("$(realpath "$1")"); shift ;;
  esac
done
((${#builds[@]})) || builds=("$(realpath build)")

# On an X server of its own with a window manager, as users have one (tests/support/test-display.sh).
if [[ -z "${VELMORA_TEST_DISPLAY:-}" ]]; then
  exec tests/support/test-display.sh openbox "$(mktemp -d)" -- "$0" --idle "$idle" --bytes "$size" "${builds[@]}"
fi

scratch=$(mktemp -d)
pid=
preview=
stop_editor() {
  if [[ -n "$pid" ]]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  if [[ -n "$preview" ]]; then rm -f "$preview"; fi
  pid= preview=
}
trap 'stop_editor; rm -rf "$scratch"' EXIT
page=$scratch/page.jsp
tools/make-large-page.py "$page" "$size"

# Waits until the command succeeds, at most $1 seconds.
wait_until() {
  local limit=$1 what=$2; shift 2
  local deadline=$((SECONDS + limit))
  until "$@"; do
    ((SECONDS < deadline)) || { echo "timed out waiting for $what" >&2; exit 1; }
    sleep 0.2
  done
}

# The process and all its descendants, found through the parent field of /proc/PID/stat. (cat
# goes on past a process that ended meanwhile; awk reading the files itself may stop there.)
descendants() {
  local parent=$1 child
  echo "$parent"
  for child in $(cat /proc/[0-9]*/stat 2>/dev/null |
                 awk -v p="$parent" '{ pid = $1; sub(/^.*\) /, ""); if ($2 == p) print pid }'); do
    descendants "$child"
  done
}
kib() { awk -v f="$2:" '$1 == f { print $2 }' "/proc/$1/${3:-status}" 2>/dev/null || echo 0; }
# "RSS PSS" in KiB summed over the editor and everything it started.
totals() {
  local p rss=0 pss=0
  for p in $(descendants "$pid"); do
    rss=$((rss + $(kib "$p" VmRSS))); pss=$((pss + $(kib "$p" Pss smaps_rollup)))
  done
  echo "$rss $pss"
}
row() { awk -v n="$1" -v p="$2" -v r="$3" -v s="$4" 'BEGIN { printf "%-22s %8s %10.1f %10.1f\n", n, p, r / 1024, s / 1024 }'; }
# The figures of each process and their total, which it leaves in rss and pss (KiB).
report() {
  local p
  printf '%-22s %8s %10s %10s\n' process pid "RSS MiB" "PSS MiB"
  for p in $(descendants "$pid"); do
    row "$(cat "/proc/$p/comm" 2>/dev/null)" "$p" "$(kib "$p" VmRSS)" "$(kib "$p" Pss smaps_rollup)"
  done
  read -r rss pss < <(totals)
  row total "" "$rss" "$pss"
}

# One build from its start to its end; its totals go into the summary.
summary=()
measure() {
  local build=$1 before window loaded_rss loaded_pss loaded_editor idle_rss idle_pss idle_editor edit_rss edit_pss
  rm -rf "$scratch/run"
  mkdir -p "$scratch"/run/{home,config,data,cache}
  export HOME=$scratch/run/home XDG_CONFIG_HOME=$scratch/run/config XDG_DATA_HOME=$scratch/run/data \
         XDG_CACHE_HOME=$scratch/run/cache GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 GDK_BACKEND=x11
  "$build/velmora-preview" "$page" >"$scratch/expected.html"
  mkdir -p "$build/tmp"
  before=$(ls "$build"/tmp/jsp*.TMP.html 2>/dev/null || true)
  "$build/velmora" "$page" >"$scratch/velmora.log" 2>&1 &
  pid=$!

  window_shown() { window=$(xdotool search --onlyvisible --name '^page\.jsp - Velmora$' 2>/dev/null | head -1); [[ -n "$window" ]]; }
  wait_until 60 "the main window" window_shown
  new_preview() {
    preview=$(comm -13 <(echo "$before") <(ls "$build"/tmp/jsp*.TMP.html 2>/dev/null || true) | head -1)
    [[ -n "$preview" ]] && cmp -s "$preview" "$scratch/expected.html"
  }
  wait_until 60 "the preview file" new_preview
  # The preview pane is the right half of the window: shown once text is drawn in it.
  pane_drawn() {
    local dark
    dark=$(import -window "$window" png:- 2>/dev/null |
           convert - -gravity east -crop 45%x80%+0+0 +repage -colorspace gray -threshold 50% \
                   -format '%[fx:1-mean]' info: 2>/dev/null || echo 0)
    awk -v d="$dark" 'BEGIN { exit !(d > 0.002) }'
  }
  wait_until 120 "the preview to be drawn" pane_drawn
  # Right after load: once the total has settled (three readings a second apart within 1%).
  settled() {
    local a b c
    a=$(totals | cut -d' ' -f1); sleep 1; b=$(totals | cut -d' ' -f1); sleep 1; c=$(totals | cut -d' ' -f1)
    ((a > 0 && (b - a) * 100 / a == 0 && (c - b) * 100 / b == 0))
  }
  wait_until 120 "the memory to settle" settled

  echo "== $(wc -c <"$page") byte page open, preview shown"
  report
  loaded_rss=$rss loaded_pss=$pss
  loaded_editor=$(kib "$pid" VmRSS)

  echo "== after $idle s of idle ticks"
  sleep "$idle"
  report
  idle_rss=$rss idle_pss=$pss
  idle_editor=$(kib "$pid" VmRSS)
  printf 'idle growth: editor %+d KiB, total %+d KiB\n' $((idle_editor - loaded_editor)) $((idle_rss - loaded_rss))

  # The page's first character replaced (the page is as large as a page can be, so an edit keeps
  # its size), then its preview.
  xdotool windowactivate --sync "$window"
  xdotool key --clearmodifiers ctrl+Home shift+Right
  xdotool type x
  edited() { [[ -f "$preview" ]] && ! cmp -s "$preview" "$scratch/expected.html"; }
  wait_until 60 "the edit's preview file" edited
  # The pane loads the new file out of sight and then puts it on show.
  sleep 3
  wait_until 120 "the memory to settle" settled
  echo "== after an edit and its refresh"
  report
  edit_rss=$rss edit_pss=$pss
  stop_editor
  summary+=("$(awk -v b="$build" -v a="$loaded_rss" -v c="$loaded_pss" -v d="$idle_rss" -v e="$idle_pss" \
                   -v f="$edit_rss" -v g="$edit_pss" \
                   'BEGIN { printf "%-40s %8.1f %8.1f %8.1f %8.1f %8.1f %8.1f", b, a / 1024, c / 1024, d / 1024, e / 1024, f / 1024, g / 1024 }')")
}

for build in "${builds[@]}"; do
  echo "######## $build"
  measure "$build"
done
echo "######## totals, MiB RSS / PSS"
printf '%-40s %17s %17s %17s\n' build "preview shown" "after idle" "after an edit"
printf '%s\n' "${summary[@]}"
