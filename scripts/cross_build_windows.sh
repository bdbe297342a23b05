#!/usr/bin/env bash
# Configures and builds this project for Windows (64-bit) with mingw-w64 against the Qt for
# Windows of scripts/setup_qt_windows.sh (which must be in place), with the host's Qt tools.
# The output goes to BUILD_DIR.configure.log and BUILD_DIR.build.log; on a failure or a
# warning their lines that matter are shown and the script fails.
#   scripts/cross_build_windows.sh BUILD_DIR [CMAKE_ARGUMENT...]
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
build="$1"
shift
qt="$(scripts/setup_qt_windows.sh --print)"

cmake -S . -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_PREFIX_PATH="$qt" -DCMAKE_FIND_ROOT_PATH="$qt" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake "$@" >"$build.configure.log" 2>&1 || {
  tail -n 30 "$build.configure.log" >&2
  echo "cross_build_windows: configuring $build failed; all lines in $build.configure.log" >&2
  exit 1
}
cmake --build "$build" -j "$(nproc)" >"$build.build.log" 2>&1 || {
  grep -B 2 -A 20 'FAILED:\|error:' "$build.build.log" | head -n 60 >&2
  echo "cross_build_windows: building $build failed; all lines in $build.build.log" >&2
  exit 1
}
if grep -q 'warning:' "$build.build.log"; then
  grep -A 3 'warning:' "$build.build.log" | head -n 40 >&2
  echo "cross_build_windows: the build of $build has warnings; all lines in $build.build.log" >&2
  exit 1
fi
