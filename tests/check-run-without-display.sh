#!/bin/sh
# tools/run.sh without a display: it says at once that it needs a graphical session and how to
# try it under xvfb-run, and installs and builds nothing (each such tool is a stand-in here that
# records being started).
#   check-run-without-display.sh RUN_SH
set -eu
stand_ins=$(mktemp -d)
trap 'rm -rf "$stand_ins"' EXIT
for tool in apt-get cmake dpkg dpkg-query sudo; do
  printf '#!/bin/sh\necho %s >> "%s/started"\nexit 1\n' "$tool" "$stand_ins" > "$stand_ins/$tool"
  chmod +x "$stand_ins/$tool"
done
if said=$(env -u DISPLAY -u WAYLAND_DISPLAY PATH="$stand_ins:$PATH" "$1" 2>&1); then
  echo "tools/run.sh went on without a display"
  exit 1
fi
case $said in
  *"needs a graphical session"*xvfb-run*) ;;
  *) echo "tools/run.sh said: $said"; exit 1 ;;
esac
if [ -e "$stand_ins/started" ]; then
  echo "tools/run.sh started $(tr '\n' ' ' < "$stand_ins/started")before saying so"
  exit 1
fi
