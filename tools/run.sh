#!/usr/bin/env bash
# Installs what is missing, builds Velmora and starts the editor:  tools/run.sh [page.jsp]
# A failed build stops here with the compiler's messages; nothing is started.
set -euo pipefail
cd "$(dirname "$0")/.."
# The editor is a window on a desktop: without one, say so before spending time on the build.
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  cat >&2 <<'MESSAGE'
tools/run.sh: Velmora is a desktop program and needs a graphical session (neither DISPLAY nor
WAYLAND_DISPLAY is set): start it from a terminal of your desktop. To try it without one, run it
on a virtual X server (Debian's packages xvfb and imagemagick) and look at a picture of that
screen, shot.png, taken once the build is done and the window is up:
  xvfb-run -a -s "-screen 0 1280x800x24" \
    sh -c 'tools/run.sh page.jsp & sleep 120; import -window root shot.png; kill $!'
MESSAGE
  exit 1
fi
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target velmora velmora-preview
exec build/velmora "$@"
