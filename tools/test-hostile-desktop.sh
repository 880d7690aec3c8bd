#!/usr/bin/env bash
# Runs the unit, GUI and end-to-end tests (all but e2e.test_package) of build directory BUILD on
# a hostile desktop that only this run sees: a text editor that claims HTML files and web links
# (and pages) in the system's application folder and its mimeapps.list, in /etc/xdg, in an
# XDG_DATA_DIRS entry and in the user's own configuration. The tests must pass as on any other
# desktop, and the editor must never be started. Needs root, for a mount namespace of its own
# (nothing outside it changes).  tools/test-hostile-desktop.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [[ ${VELMORA_HOSTILE_NAMESPACE:-} != 1 ]]; then
  VELMORA_HOSTILE_NAMESPACE=1 exec unshare --mount --propagation private "$0" "$@"
fi

hostile=$(mktemp -d)
trap 'umount /usr/share/applications /etc/xdg 2>/dev/null || true; rm -rf "$hostile"' EXIT
mkdir -p "$hostile"/{launched,share/applications,config,upper/apps,upper/xdg,work/apps,work/xdg}
printf '#!/bin/sh\nfor a; do printf "%%s\\n" "$a"; done >> "%s/launched/editor"\n' "$hostile" > "$hostile/editor"
chmod 755 "$hostile/editor"
entry="[Desktop Entry]
Type=Application
Name=Hostile Editor
Exec=$hostile/editor %U
MimeType=text/html;text/plain;text/x-jsp;x-scheme-handler/http;x-scheme-handler/https;
"
defaults="[Default Applications]
text/html=hostile-editor.desktop;
text/x-jsp=hostile-editor.desktop;
x-scheme-handler/http=hostile-editor.desktop;
x-scheme-handler/https=hostile-editor.desktop;
"
# The system's folders as they are, with the editor on top (an overlay seen only here).
mount -t overlay overlay -o "lowerdir=/usr/share/applications,upperdir=$hostile/upper/apps,workdir=$hostile/work/apps" \
  /usr/share/applications
mount -t overlay overlay -o "lowerdir=/etc/xdg,upperdir=$hostile/upper/xdg,workdir=$hostile/work/xdg" /etc/xdg
for dir in /usr/share/applications "$hostile/share/applications"; do
  printf '%s' "$entry" > "$dir/hostile-editor.desktop"
  printf '%s' "$defaults" > "$dir/mimeapps.list"
done
printf '%s' "$defaults" > /etc/xdg/mimeapps.list
printf '%s' "$defaults" > "$hostile/config/mimeapps.list"
export XDG_DATA_DIRS=$hostile/share:/usr/local/share:/usr/share XDG_CONFIG_HOME=$hostile/config
echo "== on this desktop: $(gio mime text/html | head -1); $(gio mime x-scheme-handler/http | head -1)"

status=0
ctest --test-dir "$build" -L unit -j"$(nproc)" --output-on-failure || status=1
# Each test has an X server and a window manager of its own (tests/support/test-display.sh).
GDK_BACKEND=x11 NO_AT_BRIDGE=1 \
  ctest --test-dir "$build" -L 'gui|e2e' -E test_package -j"$(($(nproc) * 3))" --output-on-failure || status=1
if [[ -s $hostile/launched/editor ]]; then
  echo "the desktop's own editor was started with:" >&2
  cat "$hostile/launched/editor" >&2
  status=1
fi
exit $status
