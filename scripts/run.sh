#!/usr/bin/env bash
# Builds the program and starts it from the build tree.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEELGATE_BUILD_TESTS=OFF >/dev/null
cmake --build build -j "$(nproc)"
exec build/app/TarvelloKeelgate "$@"
