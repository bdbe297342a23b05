#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

build=build-test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DKEELGATE_SANITIZE=ON -DKEELGATE_TEST_BUILD=ON -DKEELGATE_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j "$(nproc)"

# The program must build with clang as well: a plain build of the program and its layers.
echo "-- building the program with clang++"
cmake -S . -B build-clang -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-clang -j "$(nproc)" --target TarvelloKeelgate

# Every generator must build, and Ninja forgives what Unix Makefiles do not (an output
# folder that no command makes): the program is built with the default generator too.
echo "-- building the program with Unix Makefiles"
cmake -S . -B "$build/makefiles" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Debug -DKEELGATE_BUILD_TESTS=OFF >/dev/null
cmake --build "$build/makefiles" -j "$(nproc)" --target TarvelloKeelgate >"$build/makefiles.log" 2>&1 || {
  tail -n 40 "$build/makefiles.log" >&2
  echo "test: the Unix Makefiles build failed; all lines in $build/makefiles.log" >&2
  exit 1
}

# The Windows platform layer must at least compile with the cross compiler.
echo "-- compiling src/platform/win with x86_64-w64-mingw32-g++"
mkdir -p "$build/mingw"
for f in src/platform/win/*.cpp; do
  [ -e "$f" ] || continue
  x86_64-w64-mingw32-g++ -std=c++20 -Wall -Wextra -Werror -Isrc -c "$f" -o "$build/mingw/$(basename "$f" .cpp).o"
done

# The Qt-side code with a Windows branch, compiled for syntax only (Debian has no Qt for
# mingw-w64): every such file of src/ and tests/ with the flags of its own Linux compile.
echo "-- compiling the Windows branches with x86_64-w64-mingw32-g++ -fsyntax-only"
python3 scripts/windows_syntax_check.py "$build"

# The GUI tests (label "gui") need an X display and the accessibility bus: the whole run
# takes place in a session of its own, stopped at the end.
scripts/gui_session.sh ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

# The Win32 platform layer, run under Wine against the same registry cases as the stand-in.
scripts/wine_test.sh "$build"
