#!/usr/bin/env bash
# Installs what is missing, builds Velmora and runs every test: unit tests, the golden preview
# files, GUI and end-to-end tests (each on an X server of its own with a window manager, several
# at once); then all of them again in a build with AddressSanitizer and
# UndefinedBehaviorSanitizer, short fuzz runs in a clang build with the same sanitizers, and the
# Windows build's tests under wine (tools/build-windows.sh).
#   tools/test.sh [--no-sanitize] [--no-fuzz] [--no-windows]
set -euo pipefail
cd "$(dirname "$0")/.."
run_sanitize=1 run_fuzz=1 run_windows=1
for arg in "$@"; do
  case $arg in
    --no-sanitize) run_sanitize=0 ;;
    --no-fuzz) run_fuzz=0 ;;
    --no-windows) run_windows=0 ;;
    *) echo "usage: tools/test.sh [--no-sanitize] [--no-fuzz] [--no-windows]" >&2; exit 2 ;;
  esac
done

if ((run_windows)); then
  tools/install-deps.sh --test --windows
else
  tools/install-deps.sh --test
fi
jobs=$(nproc)
# GUI and end-to-end tests spend most of their time waiting for the program, WebKit and the X
# server: more of them run at once than there are cores.
gui_jobs=$((jobs * 3))

# Tests never touch the real profile or desktop data of whoever runs them, nor start the
# desktop's programs: everything runs on a desktop of its own (the GUI and end-to-end tests make
# one more for each program they start).
scratch=$(mktemp -d)
# The Windows stage's wine server goes with the run (it keeps its prefix open).
wx_build_pid=
trap 'if [[ -n $wx_build_pid ]]; then kill -- -"$wx_build_pid" 2>/dev/null || true; fi
      if [[ -n ${WINEPREFIX:-} ]]; then wineserver --kill 2>/dev/null || true; fi; rm -rf "$scratch"' EXIT
if ((run_windows)); then
  # wx for Windows is the longest build on few cores and needs nothing of the Linux stages: it
  # builds beside them at the lowest priority, on the time their tests spend waiting.
  setsid nice -n 19 tools/build-windows.sh --jobs "$jobs" --wx-only >"$scratch/wx-build.log" 2>&1 &
  wx_build_pid=$!
  # A session of its own is a scheduling group of its own, which the kernel shares out evenly
  # with this run's whatever the nice value inside: the group itself gets the lowest priority,
  # once the build is in its session (before, the group is this run's).
  for _ in {1..50}; do
    if [[ $(ps -o sid= -p "$wx_build_pid" 2>/dev/null | tr -d ' ') == "$wx_build_pid" ]]; then
      echo 19 >"/proc/$wx_build_pid/autogroup" 2>/dev/null || true
      break
    fi
    sleep 0.1
  done
fi
desktop=$(tests/support/test-desktop.sh "$scratch")
while IFS= read -r variable; do export "${variable?}"; done <<<"$desktop"
unset XDG_CURRENT_DESKTOP
# A hostile one: a text editor is the default for HTML files. A test that used this desktop
# instead of its own would start one of its stand-ins, and that fails the run (below).
printf '[Default Applications]\ntext/html=velmora-test-editor.desktop;\n' > "$XDG_CONFIG_HOME/mimeapps.list"

echo "== build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"

echo "== unit tests"
ctest --test-dir build -L unit -j"$jobs" --output-on-failure

# The GUI and end-to-end tests of build directory $1.
gui_tests() {
  if ctest --test-dir "$1" -N -L 'gui|e2e' | grep -c 'Test *#' >/dev/null; then
    # Each test starts its own X server and window manager (tests/support/test-display.sh).
    GDK_BACKEND=x11 NO_AT_BRIDGE=1 \
      ctest --test-dir "$1" -L 'gui|e2e' -j"$gui_jobs" --output-on-failure
  fi
  if [[ -n $(ls -A "$scratch/launched") ]]; then
    echo "a test started a program of the desktop instead of its own stand-ins:" >&2
    head "$scratch"/launched/* >&2
    exit 1
  fi
}
echo "== GUI and end-to-end tests"
gui_tests build

if ((run_sanitize)); then
  echo "== the same under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer"
  cmake -S . -B build-asan -DVELMORA_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build-asan -j"$jobs"
  ctest --test-dir build-asan -L unit -j"$jobs" --output-on-failure
  gui_tests build-asan
fi

if ((run_fuzz)); then
  echo "== fuzzing (clang, AddressSanitizer, UndefinedBehaviorSanitizer)"
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DVELMORA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build-fuzz -j"$jobs"
  if ctest --test-dir build-fuzz -N -L fuzz | grep -c 'Test *#' >/dev/null; then
    ctest --test-dir build-fuzz -L fuzz -j"$jobs" --output-on-failure
  fi
fi
if ((run_windows)); then
  echo "== Windows: cross-built, then tested under wine"
  if ! wait "$wx_build_pid"; then
    cat "$scratch/wx-build.log" >&2
    exit 1
  fi
  wx_build_pid=
  tools/build-windows.sh --jobs "$jobs" --package -DVELMORA_LINUX_BUILD="$PWD/build"
  # A prefix of its own, made without the installers of wine's .NET and HTML engines (none is
  # to be had, and their questions would wait for an answer).
  export WINEPREFIX=$scratch/wine WINEDEBUG=-all
  WINEDLLOVERRIDES="mscoree,mshtml=" wineboot --init >/dev/null 2>&1
  wineserver --wait
  xvfb-run -a -s "-screen 0 1280x800x24 -noreset" \
    ctest --test-dir build-windows -j"$jobs" --output-on-failure
fi
echo "== all tests passed"
