#!/usr/bin/env bash
# Runs the unit tests under valgrind's memcheck: no invalid access, no use of uninitialised
# memory, no definite or indirect leak.   tools/memcheck.sh [BUILD_DIR]      (default: build)
# glibc's AVX2 string routines read whole 32-byte words past the end of short strings, which
# valgrind 3.19 reports as invalid reads; the tunable makes glibc pick its plain routines.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data XDG_CACHE_HOME=$scratch/cache
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2 \
  valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect \
           --errors-for-leak-kinds=definite,indirect --error-exitcode=9 --track-origins=yes \
           "$build/velmora_unit_tests"
