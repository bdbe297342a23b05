#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# Qt for Windows, built once per machine into a cache outside the clone (about 80 minutes on
# 8 cores the first time; at once when it is there).
scripts/setup_qt_windows.sh

# Each stage says how long it took (the set-up above is not counted), and so does the whole.
SECONDS=0
stage_start=0
stage_done() {
  echo "-- $1: $((SECONDS - stage_start)) s"
  stage_start=$SECONDS
}

build=build-test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKEELGATE_SANITIZE=ON -DKEELGATE_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
stage_done "sanitizer build"

# The program must build with another compiler (clang) and another generator (Unix Makefiles,
# which forgives less than Ninja: an output folder that no command makes). One build proves
# both: the program and its layers, without the tests, unoptimised and without debug
# information, which only cost time here.
echo "-- building the program with clang++ and Unix Makefiles"
cmake -S . -B "$build/clang-makefiles" -G "Unix Makefiles" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG=-g0 -DKEELGATE_BUILD_TESTS=OFF >/dev/null
cmake --build "$build/clang-makefiles" -j "$(nproc)" --target TarvelloKeelgate >"$build/clang-makefiles.log" 2>&1 || {
  tail -n 40 "$build/clang-makefiles.log" >&2
  echo "test: the clang++ / Unix Makefiles build failed; all lines in $build/clang-makefiles.log" >&2
  exit 1
}
stage_done "clang++ / Unix Makefiles build"

# The interface tests' Windows branches, which no Windows build compiles, compiled for
# syntax only with the flags of their own Linux compile.
echo "-- compiling the Windows branches with x86_64-w64-mingw32-g++ -fsyntax-only"
python3 scripts/windows_syntax_check.py "$build"
stage_done "Windows syntax check"

# The GUI tests (label "gui") make a graphical session of their own each (scripts/gui_session.sh).
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
stage_done "CTest"

# The program for Windows and its zip, the Win32 platform layer's checks, the Windows tests of
# the platform, utils and core layers, and the program itself, all run under Wine.
scripts/windows_test.sh "$build"
stage_done "Windows stage"
echo "-- the test command took $SECONDS s on $(nproc) cores"
