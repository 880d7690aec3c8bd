#!/usr/bin/env bash
# A private print system for the printing tests: its own cupsd with one cups-pdf queue, made
# the default, writing its PDF files into a folder of the test.
#
#   pdf-printer.sh start DIR QUEUE   prints "CUPS_SERVER=DIR/cups.sock" once the queue is ready;
#                                    exits 77 with the reason on stderr when it cannot run here
#   pdf-printer.sh stop DIR QUEUE    stops that cupsd (SIGTERM, SIGKILL after 10 s), waits for it
#                                    to end and removes what start put outside DIR; exits 1
#                                    with the reason on stderr when the daemon survives
#
# Clients reach the queue by exporting CUPS_SERVER. PDF files appear in DIR/out.
#
# Needs root: cupsd starts the cups-pdf backend as root only when cupsd itself runs as root.
# cups-pdf reads its settings only from /etc/cups, so start writes /etc/cups/cups-pdf-QUEUE.conf
# (a name no one else uses) and stop removes it. The queue converts with pdftocairo, the one
# renderer of this system's filters that keeps the text of Japanese fonts searchable.
set -euo pipefail

command=${1:?start or stop}
dir=${2:?folder}
queue=${3:?queue name}
conf=/etc/cups/cups-pdf-$queue.conf
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd

skip() {
  echo "cannot run a print system here: $*" >&2
  exit 77
}

# Whether our cupsd still runs: its process is there, not a zombie (it is no child of this
# script, and its new parent may take a while to reap it), and it is that cupsd (not a process
# that got its number since).
running() {
  local stat
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
  stat=${stat##*) }
  [[ ${stat%% *} != Z ]] && tr '\0' ' ' <"/proc/$1/cmdline" 2>/dev/null | grep -qF -- "$dir/conf/cupsd.conf"
}

# ends PID SECONDS: whether the process ended within SECONDS.
ends() {
  for _ in $(seq $(($2 * 10))); do
    running "$1" || return 0
    sleep 0.1
  done
  ! running "$1"
}

case "$command" in
start)
  [[ $(id -u) -eq 0 ]] || skip "needs root (cupsd runs the cups-pdf backend as root only)"
  for tool in cupsd lpadmin lpstat; do
    command -v "$tool" >/dev/null || [[ -x /usr/sbin/$tool ]] || skip "$tool is not installed"
  done
  [[ -x /usr/lib/cups/backend/cups-pdf && -f $ppd ]] || skip "printer-driver-cups-pdf is not installed"
  [[ -d /etc/cups ]] || skip "/etc/cups is missing"
  id lp >/dev/null 2>&1 || skip "the user lp is missing"

  mkdir -p "$dir"/{conf,spool/tmp,cache,state,log,out}
  chmod 0755 "$dir" "$dir/out"
  cat >"$dir/conf/cups-files.conf" <<EOF
ServerRoot $dir/conf
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
SystemGroup root
User lp
Group lp
EOF
  cat >"$dir/conf/cupsd.conf" <<EOF
Listen $dir/cups.sock
LogLevel info
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
EOF
  cat >"$conf" <<EOF
Out $dir/out
AnonDirName $dir/out
UserPrefix
Label 0
Grp root
Log $dir/log
LogType 3
DecodeHexStrings 0
EOF
  (
    # Detached from the caller's pipes, so that a caller reading our output sees its end.
    exec </dev/null >"$dir/log/cupsd.out" 2>&1
    exec /usr/sbin/cupsd -f -c "$dir/conf/cupsd.conf" -s "$dir/conf/cups-files.conf"
  ) &
  echo $! >"$dir/cupsd.pid"

  export CUPS_SERVER=$dir/cups.sock
  for _ in $(seq 100); do
    lpstat -r 2>/dev/null | grep -q 'is running' && break
    kill -0 "$(cat "$dir/cupsd.pid")" 2>/dev/null || { rm -f "$conf"; skip "cupsd did not start: $(tail -3 "$dir/log/cupsd.out" "$dir/log/error_log" 2>/dev/null | tr '\n' ' ')"; }
    sleep 0.1
  done
  lpstat -r 2>/dev/null | grep -q 'is running' || { "$0" stop "$dir" "$queue"; skip "cupsd does not answer"; }
  lpadmin -p "$queue" -E -v "cups-pdf:/$queue" -P "$ppd" \
    -o PDFVer=1.5 -o pdftops-renderer-default=pdftocairo 2>/dev/null
  lpadmin -d "$queue"
  echo "CUPS_SERVER=$CUPS_SERVER"
  ;;
stop)
  status=0
  if [[ -f $dir/cupsd.pid ]]; then
    pid=$(cat "$dir/cupsd.pid")
    kill "$pid" 2>/dev/null || true
    if ! ends "$pid" 10; then
      echo "cupsd $pid did not end on SIGTERM within 10 s: killed" >&2
      kill -KILL "$pid" 2>/dev/null || true
      if ! ends "$pid" 5; then
        echo "cupsd $pid survived SIGKILL" >&2
        status=1
      fi
    fi
    rm -f "$dir/cupsd.pid"
  fi
  rm -f "$conf"
  exit "$status"
  ;;
*)
  echo "usage: $0 start|stop DIR QUEUE" >&2
  exit 2
  ;;
esac
