#!/usr/bin/env bash
# Installs what is missing, builds Velmora and starts the editor:  tools/run.sh [page.jsp]
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target velmora velmora-preview 2>&1 | grep -v '^\[' || true
if [[ ! -x build/velmora ]]; then
  echo "Built build/velmora-preview; the editor window (build/velmora) is not part of this build yet."
  exit 0
fi
exec build/velmora "$@"
