#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Velmora need.
# Packages that are already installed are skipped; nothing is done when all are there.
#   tools/install-deps.sh             packages to build and run the editor
#   tools/install-deps.sh --test      also the packages the test suite needs
#   tools/install-deps.sh --windows   also the Windows build's (tools/build-windows.sh) and wine
set -euo pipefail
test=0 windows=0
for arg in "$@"; do
  case $arg in
    --test) test=1 ;;
    --windows) windows=1 ;;
    *) echo "usage: tools/install-deps.sh [--test] [--windows]" >&2; exit 2 ;;
  esac
done

packages=(
  build-essential cmake pkg-config
  libwxgtk3.2-dev libwxgtk-webview3.2-dev libwebkit2gtk-4.0-dev
  fonts-ipafont-gothic xdg-utils wx3.2-i18n
  libgtk-3-common  # GTK's own texts in Japanese (gtk30.mo), shown under a Japanese locale
  libxdamage-dev libxtst-dev  # tools/screen-watch.c: the screen read back at each change, keys
)
if ((test)); then
  packages+=(
    libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
    xvfb xauth xdotool imagemagick x11-utils
    openbox xfwm4 xfconf dbus-daemon  # the window managers of the tests' displays
    cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils
    desktop-file-utils shared-mime-info libglib2.0-bin dpkg-dev file python3 acl
    locales  # localedef: the tests make a Japanese locale of their own
    fontconfig python3-fonttools
    chromium  # opens an exported site as today's browsers do
  )
fi
if ((windows)); then
  packages+=(
    g++-mingw-w64-x86-64-posix libz-mingw-w64-dev  # the cross compiler, zlib for wx
    dpkg-dev  # apt-get source and dpkg-source: wx's source for MSW
    googletest  # its source, built for Windows
    wine wine64  # the tests run the Windows programs under wine
    nsis  # the installer
    xvfb xauth xdotool imagemagick python3  # the end-to-end tests of the Windows editor
  )
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "installed" ]] || missing+=("$package")
done
if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
