#!/usr/bin/env bash
# Installs what is missing, builds Velmora and starts the editor:  tools/run.sh [page.jsp]
# A failed build stops here with the compiler's messages; nothing is started.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target velmora velmora-preview
exec build/velmora "$@"
