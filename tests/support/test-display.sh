#!/usr/bin/env bash
# A display of one test's own: an X server (Xvfb) with a window manager on it, which gives focus
# and stacking as a desktop does, so that tests run side by side without seeing each other.
#
#   test-display.sh [--screen WxH] WM ROOT               serves the display
#   test-display.sh [--screen WxH] WM ROOT -- COMMAND... runs COMMAND on it
#
# WM is openbox (with Debian's configuration), xfwm4 (on a session bus of its own, without its
# compositor) or none; the screen is 1280x800 unless --screen says otherwise. ROOT is a folder of
# the caller's (an absolute path); the server's and the window manager's output go to
# ROOT/display/.
#
# Serving, once the window manager has taken the screen it prints the display's environment, one
# NAME=VALUE a line (DISPLAY=:N, VELMORA_TEST_DISPLAY=ROOT), and an empty line; then it keeps the
# display until its standard input ends (the caller closes it, or dies). The caller puts that
# environment in place for what it starts; running COMMAND, this script does.
#
# At the end it ends every process started on the display: each process whose environment holds
# VELMORA_TEST_DISPLAY=ROOT gets SIGTERM and, 5 seconds later, SIGKILL (named on stderr); then
# the X server goes. It exits 1 when a process survives that (and COMMAND's status otherwise).
# A guard outside the test's process tree does the same if this script is killed first (a test's
# timeout kills the tree, not the daemons that left it).
set -uo pipefail

# wait_until SECONDS COMMAND...: polls COMMAND every 20 ms; whether it succeeded in time.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS <= deadline)) || return 1
    sleep 0.02
  done
}

alive() {
  local stat
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
  stat=${stat##*) }
  [[ ${stat%% *} != Z ]]
}

# The processes started on this display, found by the marker in their environment.
marked_processes() {
  local file pid
  for file in $(grep -lzxF -- "$marker" /proc/[0-9]*/environ 2>/dev/null); do
    pid=${file#/proc/}
    pid=${pid%/environ}
    [[ $pid == "$$" || $pid == "$PPID" ]] && continue
    alive "$pid" && echo "$pid"
  done
}

no_marked_process() { [[ -z $(marked_processes) ]]; }

describe() { tr '\0' ' ' <"/proc/$1/cmdline" 2>/dev/null | cut -c1-160; }

# Ends the marked processes; false when one survives SIGKILL.
end_marked_processes() {
  local pid
  local -a pids
  mapfile -t pids < <(marked_processes)
  ((${#pids[@]})) || return 0
  kill -TERM "${pids[@]}" 2>/dev/null
  wait_until 5 no_marked_process && return 0
  for pid in $(marked_processes); do
    echo "test-display: $pid did not end on SIGTERM, killed: $(describe "$pid")" >&2
    kill -KILL "$pid" 2>/dev/null
  done
  wait_until 5 no_marked_process && return 0
  for pid in $(marked_processes); do
    echo "test-display: $pid survived SIGKILL: $(describe "$pid")" >&2
  done
  return 1
}

# Ends the X server `pid` of display `number`, if that process is still that server.
end_server() {
  tr '\0' ' ' <"/proc/$1/cmdline" 2>/dev/null | grep -q "^Xvfb :$2 " || return 0
  kill -TERM "$1" 2>/dev/null
  wait_until 5 eval "! alive $1" || kill -KILL "$1" 2>/dev/null
}

# The guard: started outside the script's process tree and session, it reads the script's
# lines ("server PID NUMBER") from the pipe FIFO until the script has gone, then ends what is left.
if [[ ${1-} == --guard ]]; then
  marker=VELMORA_TEST_DISPLAY=$2
  exec 3<"$3" </dev/null >/dev/null
  rm -f "$3"
  server= number=
  while read -r word pid display <&3; do
    [[ $word == server ]] && server=$pid number=$display
  done
  end_marked_processes
  [[ -n $server ]] && end_server "$server" "$number"
  exit 0
fi

screen=1280x800
if [[ ${1-} == --screen ]]; then
  screen=${2:?--screen WxH}
  shift 2
fi
window_manager=${1:?usage: test-display.sh [--screen WxH] openbox|xfwm4|none ROOT [-- COMMAND...]}
root=${2:?the test folder}
shift 2
marker=VELMORA_TEST_DISPLAY=$root
# This script and its subshells carry no marker, so that the sweep never finds them.
unset VELMORA_TEST_DISPLAY
logs=$root/display
mkdir -p "$logs"

# Descriptor 9 holds the guard's pipe open for as long as this script lives; what the script
# starts for longer than a moment gets it closed (9>&-), so that the pipe ends with the script.
rm -f "$logs/guard"
mkfifo "$logs/guard"
setsid -f bash "$0" --guard "$root" "$logs/guard" </dev/null >/dev/null 2>&1
exec 9>"$logs/guard"

survivors=0
end_display() {
  end_marked_processes || survivors=1
  if [[ -n ${server-} ]]; then
    end_server "$server" "$number"
    wait "$server" 2>/dev/null
    unset server
  fi
  # The window manager's own process (marked) is our child: reap it.
  wait 2>/dev/null
}

fail() {
  echo "test-display: $*" >&2
  for log in "$logs"/*.log; do [[ -s $log ]] && tail -5 "$log" >&2; done
  end_display
  exit 1
}
trap 'end_display; exit 1' TERM INT HUP

# A display number of its own: tried from a random one, away from those xvfb-run takes (99 and
# up) and from a desktop's (0 and up). A server that finds its number taken ends at once (it
# writes the number to descriptor 3 only once it accepts clients).
server_started_or_ended() { [[ -s $logs/number ]] || ! alive "$server"; }
start_server() {
  Xvfb ":$1" -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset \
    3>"$logs/number" </dev/null >"$logs/xvfb.log" 2>&1 9>&- &
  server=$!
  wait_until 30 server_started_or_ended && alive "$server" && [[ -s $logs/number ]] && return
  kill -KILL "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  unset server
  return 1
}
number=$((300 + RANDOM % 700))
for _ in $(seq 50); do
  start_server "$number" && break
  number=$((300 + (number - 299) % 700))
done
[[ -n ${server-} ]] || fail "the X server did not start"
echo "server $server $number" >&9
export DISPLAY=:$number

window_manager_running() {
  alive "$manager" || fail "$window_manager ended at start"
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
focused() { [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]]; }
# Maps a small window and waits a second for the window manager to focus it.
probe_window_focused() {
  local probe window focused=1
  xmessage -xrm '*input: true' -name velmora-display-probe -geometry +0+0 ready </dev/null >/dev/null 2>&1 9>&- &
  probe=$!
  window=$(timeout 10 xdotool search --sync --classname velmora-display-probe 2>/dev/null | head -1)
  [[ -n $window ]] && wait_until 1 focused "$window" && focused=0
  kill "$probe" 2>/dev/null
  wait "$probe" 2>/dev/null
  return $focused
}
case $window_manager in
openbox)
  env "$marker" openbox --config-file /etc/xdg/openbox/rc.xml </dev/null >"$logs/openbox.log" 2>&1 9>&- &
  manager=$! ;;
xfwm4)
  env "$marker" NO_AT_BRIDGE=1 dbus-run-session -- xfwm4 --compositor=off </dev/null >"$logs/xfwm4.log" 2>&1 9>&- &
  manager=$! ;;
none) manager= ;;
*) fail "unknown window manager $window_manager (openbox, xfwm4 or none)" ;;
esac
if [[ -n $manager ]]; then
  wait_until 30 window_manager_running || fail "$window_manager did not take the screen"
  # A window manager takes the screen before it has taken in the windows already there, which
  # it never focuses: a window of the test's mapped meanwhile would stay without the keyboard.
  # Only a new window that it focuses says that it runs; one mapped too early is tried again.
  deadline=$((SECONDS + 30))
  until probe_window_focused; do
    ((SECONDS <= deadline)) || fail "$window_manager does not focus a new window"
  done
fi

if (($#)); then
  [[ $1 == -- ]] && shift
  env "$marker" "$@" 9>&-
  status=$?
else
  printf 'DISPLAY=%s\n%s\n\n' "$DISPLAY" "$marker"
  exec >&2
  read -r _
  status=0
fi
end_display
((survivors)) && exit 1
exit "$status"
