#!/usr/bin/env bash
# Cross-builds Velmora for 64-bit Windows: wxWidgets for MSW from Debian's own source package
# (only the libraries and features the program uses), then velmora.exe, velmora-preview.exe
# and the tests, all static, into build-windows/.
#   tools/build-windows.sh [--jobs N] [--package] [-DNAME=VALUE...]
#     --package   also makes build-windows/velmora-<version>-win64.zip and its installer
#     --wx-only   fetches and builds wxWidgets alone (tools/test.sh starts it early, in the background)
#     -DNAME=...  passed on to CMake (the tests' -DVELMORA_LINUX_BUILD=build, the Linux build to compare with)
# Installs what it needs (tools/install-deps.sh --windows). wx's source is fetched with apt
# through a private state folder of its own: the system's apt settings stay as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc) package=0 wx_only=0 cmake_options=()
while (($#)); do
  case $1 in
    --jobs) jobs=$2; shift ;;
    --package) package=1 ;;
    --wx-only) wx_only=1 ;;
    -D*) cmake_options+=("$1") ;;
    *) echo "usage: tools/build-windows.sh [--jobs N] [--package] [--wx-only] [-DNAME=VALUE...]" >&2; exit 2 ;;
  esac
  shift
done
tools/install-deps.sh --windows

out=$PWD/build-windows
wx_source=$out/wx/source
wx_build=$out/wx/build
mkdir -p "$out"

fetch_wx_source() {
  [[ -f $wx_source/configure ]] && return
  local apt=$out/wx/apt
  rm -rf "$apt" "$wx_source"
  mkdir -p "$apt/state/lists/partial" "$apt/cache/archives/partial" "$apt/sources" "$apt/download"
  cat >"$apt/sources/debian-source.sources" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  local options=(-o "Dir::State=$apt/state" -o "Dir::Cache=$apt/cache" -o Dir::Etc::SourceList=/dev/null
                 -o "Dir::Etc::SourceParts=$apt/sources" -o Debug::NoLocking=1 -o APT::Sandbox::User=root -qq)
  echo "== fetching wxWidgets' source (Debian's wxwidgets3.2)"
  apt-get "${options[@]}" update
  (cd "$apt/download" && apt-get "${options[@]}" --download-only source wxwidgets3.2)
  # dpkg-source checks the files against the signed index's checksums and applies Debian's patches.
  dpkg-source --no-check -x "$apt/download"/wxwidgets3.2_*.dsc "$wx_source.partial" >/dev/null
  mv "$wx_source.partial" "$wx_source"
  rm -rf "$apt"
}

# The libraries Velmora links (base, core, html, aui, stc, webview) with only the features it
# uses: precompiled headers and -O1 make the cold build about three times faster than wx's own
# defaults. Debian's source holds no libpng, libjpeg, libtiff or expat; zlib is the system's
# mingw one. wx's GIF, BMP and XPM handlers are all the program needs.
wx_features=(
  --disable-shared --enable-pch --with-zlib=sys --with-regex=builtin
  --without-libpng --without-libjpeg --without-libtiff --without-expat --without-liblzma
  --without-libcurl --without-opengl --disable-svg --disable-tests
  --disable-xrc --disable-richtext --disable-propgrid --disable-ribbon --disable-mediactrl
  --disable-sound --disable-webviewedge --disable-debugreport --disable-grid --disable-dataviewctrl
  --disable-calendar --disable-datepick --disable-timepick --disable-treelist --disable-animatectrl
  --disable-wizarddlg --disable-mdi --disable-mdidoc --disable-listbook --disable-toolbook
  --disable-treebook --disable-choicebook --disable-taskbaricon --disable-joystick --disable-notifmsg
  --disable-addremovectrl --disable-bannerwindow --disable-commandlinkbutton --disable-editablebox
  --disable-rearrangectrl --disable-searchctrl --disable-tipdlg --disable-tipwindow --disable-splash
  --disable-postscript --disable-sash --disable-collpane --disable-hyperlink --disable-infobar
  --disable-actindicator --disable-creddlg --disable-secretstore --disable-webrequest
  --disable-sockets --disable-protocols --disable-url --disable-fs_inet --disable-ipc
  --disable-dialupman --disable-fswatcher --disable-richtooltip --disable-prefseditor --disable-help
  --disable-htmlhelp --disable-mshtmlhelp --disable-aboutdlg --disable-busyinfo --disable-accessibility
  --disable-hotkey --disable-colourpicker --disable-fontpicker --disable-filepicker --disable-dirpicker
  --disable-filectrl --disable-richmsgdlg --disable-bmpcombobox
)
wx_libraries='$(__wxregex___depname) $(__wxscintilla___depname) $(__baselib___depname) $(__corelib___depname) $(__htmllib___depname) $(__webviewlib___depname) $(__auilib___depname) $(__stclib___depname)'

build_wx() {
  local stamp=$wx_build/velmora-libraries.stamp
  local wanted="$(head -1 "$wx_source/debian/changelog") ${wx_features[*]}"
  [[ -f $stamp && $(cat "$stamp") == "$wanted" ]] && return
  echo "== building wxWidgets for MSW"
  rm -rf "$wx_build"
  mkdir -p "$wx_build"
  (cd "$wx_build" &&
    CC=x86_64-w64-mingw32-gcc-posix CXX=x86_64-w64-mingw32-g++-posix CFLAGS=-O1 CXXFLAGS=-O1 \
      "$wx_source/configure" --host=x86_64-w64-mingw32 --with-msw "${wx_features[@]}" >configure.log 2>&1) ||
    { tail -20 "$wx_build/configure.log" >&2; exit 1; }
  local libraries
  libraries=$(printf 'velmora-libraries:\n\t@echo %s\n' "$wx_libraries" | make -s -C "$wx_build" -f Makefile -f - velmora-libraries)
  make -C "$wx_build" -j"$jobs" $libraries >"$wx_build/make.log" 2>&1 || { tail -20 "$wx_build/make.log" >&2; exit 1; }
  echo "$wanted" >"$stamp"
}

fetch_wx_source
build_wx
((wx_only)) && exit 0

echo "== building Velmora for Windows"
cmake -S . -B "$out" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DWX_CONFIG="$wx_build/wx-config" "${cmake_options[@]}" >/dev/null
cmake --build "$out" -j"$jobs"
if ((package)); then
  cmake --build "$out" --target windows-package
fi
