#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Velmora need.
# Packages that are already installed are skipped; nothing is done when all are there.
#   tools/install-deps.sh          packages to build and run the editor
#   tools/install-deps.sh --test   also the packages the test suite needs
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libwxgtk3.2-dev libwxgtk-webview3.2-dev libwebkit2gtk-4.0-dev
  fonts-ipafont-gothic xdg-utils wx3.2-i18n
  libgtk-3-common  # GTK's own texts in Japanese (gtk30.mo), shown under a Japanese locale
)
if [[ "${1:-}" == "--test" ]]; then
  packages+=(
    libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
    xvfb xauth xdotool imagemagick x11-utils
    openbox xfwm4 xfconf dbus-daemon  # the window managers of the tests' displays
    cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils
    desktop-file-utils shared-mime-info libglib2.0-bin dpkg-dev file python3 acl
    locales  # localedef: the tests make a Japanese locale of their own
    fontconfig python3-fonttools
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
