#!/bin/sh
# Makes a desktop of the tests' own under ROOT and prints its environment, one NAME=VALUE a line,
# for the GUI and end-to-end tests (and tools/test.sh) to put in place before anything starts:
#   ROOT/data, config, cache, state    the user's XDG folders
#   ROOT/config-dirs                   the system's configuration folders: none of the machine's
#   ROOT/share                         the system's shared data (MIME database, GTK's schemas,
#                                      icons) without its applications, so that no program of the
#                                      machine is ever found as the handler of anything
#   ROOT/handlers                      the stand-ins the desktop starts instead: a web browser for
#                                      http and https links and for HTML files, which writes each
#                                      argument it was given as a line of ROOT/launched/browser
#                                      (and the font configuration it was given in
#                                      ROOT/launched/browser.fontconfig, WebKit's memory watch
#                                      setting in ROOT/launched/browser.webkit);
#                                      and a text editor that lists HTML files, as editors do,
#                                      recording into ROOT/launched/editor (a test that makes it
#                                      the user's default for text/html plays a hostile desktop)
# test-desktop.sh ROOT
set -eu
root=$1
mkdir -p "$root/data" "$root/config" "$root/cache" "$root/state" "$root/config-dirs" "$root/share" \
  "$root/handlers/applications" "$root/handlers/bin" "$root/launched"
find /usr/share -mindepth 1 -maxdepth 1 ! -name applications -exec ln -sfn -t "$root/share" {} +

# stand_in NAME TYPES: a program that records its arguments, with its desktop entry.
stand_in() {
  program=$root/handlers/bin/$1
  printf '#!/bin/sh\nprintf "%%s\\n" "${FONTCONFIG_FILE-}" > "%s.fontconfig"\nprintf "%%s\\n" "${WEBKIT_DISABLE_MEMORY_PRESSURE_MONITOR-}" > "%s.webkit"\nfor argument; do printf "%%s\\n" "$argument"; done >> "%s"\n' \
    "$root/launched/$1" "$root/launched/$1" "$root/launched/$1" > "$program"
  chmod 755 "$program"
  printf '[Desktop Entry]\nType=Application\nName=%s\nExec=%s %%u\nMimeType=%s\n' "$1" "$program" "$2" \
    > "$root/handlers/applications/velmora-test-$1.desktop"
}
stand_in browser 'x-scheme-handler/http;x-scheme-handler/https;text/html;'
stand_in editor 'text/html;text/plain;'
printf '[Default Applications]\nx-scheme-handler/http=velmora-test-browser.desktop;\nx-scheme-handler/https=velmora-test-browser.desktop;\ntext/html=velmora-test-browser.desktop;\n' \
  > "$root/handlers/applications/mimeapps.list"

echo "XDG_DATA_HOME=$root/data"
echo "XDG_CONFIG_HOME=$root/config"
echo "XDG_CACHE_HOME=$root/cache"
echo "XDG_STATE_HOME=$root/state"
echo "XDG_CONFIG_DIRS=$root/config-dirs"
echo "XDG_DATA_DIRS=$root/share:$root/handlers"
