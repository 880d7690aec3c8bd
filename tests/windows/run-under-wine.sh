#!/usr/bin/env bash
# Runs a program of the Windows build under wine: the tests' emulator. The prefix is the one the
# test run made for itself (WINEPREFIX, tools/test.sh); without one, the build folder's own
# (build-windows/wine-prefix), never the user's ~/.wine.
set -euo pipefail
if [[ -z ${WINEPREFIX:-} ]]; then
  WINEPREFIX=$(cd "$(dirname "$0")/../.." && pwd)/build-windows/wine-prefix
  export WINEPREFIX
fi
export WINEDEBUG=${WINEDEBUG:--all}
exec wine "$@"
