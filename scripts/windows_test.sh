#!/usr/bin/env bash
# The Windows stage of the test command: the program and its tests built for Windows and
# run under Wine, on a new prefix inside the build tree (reporting Windows 10, with the
# shared registry cases imported); the checks of steps 2 and 3 share one Wine session, the
# program of step 4 gets one of its own on a display:
#   1. the zip a Windows user gets (scripts/build_windows.sh);
#   2. the Win32 platform layer's own checks (two static test programs, no Qt);
#   3. the Qt Test programs of the platform, utils, core and app layers built for Windows
#      (tests/windows_tests.cmake), run by CTest through scripts/wine_run_test.sh;
#   4. the program itself, unpacked from the zip and started on a private Xvfb with the fake
#      tools on its search path (tests/program/windows_program_check.py), which keeps a
#      screenshot of its Installed Apps page in BUILD_DIR/screenshots.
# Fails when any of them fails. Each step says how long it took.
#   scripts/windows_test.sh [BUILD_DIR]   (default: build-test; the Windows builds go beside it)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
build="${1:-build-test}"
mkdir -p "$build"
build="$(cd "$build" && pwd)"
work="$build/wine"
windows_tests="$build/windows-tests"

for tool in x86_64-w64-mingw32-g++ wine wineserver; do
  command -v "$tool" >/dev/null || { echo "windows_test: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done

SECONDS=0
step_start=0
step_done() {
  echo "-- windows: $1: $((SECONDS - step_start)) s"
  step_start=$SECONDS
}

scripts/build_windows.sh "$build/windows"
version="$(sed -n 's/.*APP_VERSION\[\] = "\([0-9.]*\)".*/\1/p' src/version.h)"
dist="$root/dist/TarvelloKeelgate-$version-win64"
step_done "the program and its zip"

echo "-- building the Windows test programs in $windows_tests"
scripts/cross_build_windows.sh "$windows_tests" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g0
step_done "the Windows test programs"

echo "-- building the Win32 platform test programs with x86_64-w64-mingw32-g++"
rm -rf "$work"
mkdir -p "$work/obj"
# Each file is compiled once, side by side; the platform layer's objects go into both programs.
printf '%s\n' src/platform/*.cpp src/platform/win/*.cpp tests/platform/win/win_platform_test.cpp \
    tests/platform/win/win_shell_launch_test.cpp |
  xargs -P "$(nproc)" -I{} sh -c 'f="$1"; o="$2/$(echo "$f" | tr / _).o"
    x86_64-w64-mingw32-g++ -std=c++20 -O1 -Wall -Wextra -Werror -Isrc -Itests -c "$f" -o "$o" || { echo "windows_test: $f did not compile" >&2; exit 255; }' \
    sh {} "$work/obj"
platform_objects=("$work"/obj/src_platform_*.o)
link() {
  x86_64-w64-mingw32-g++ -static -static-libgcc -static-libstdc++ "${platform_objects[@]}" "$1" -o "$2" \
    -lshell32 -ladvapi32 -lwintrust -lole32 -lcrypt32
}
exe="$work/win_platform_test.exe"
link "$work/obj/tests_platform_win_win_platform_test.cpp.o" "$exe"
launch_exe="$work/win_shell_launch_test.exe"
link "$work/obj/tests_platform_win_win_shell_launch_test.cpp.o" "$launch_exe"

export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY
# Windows paths of our files: Wine shows the Linux root as drive Z:.
winpath() { printf 'Z:%s' "$1" | tr '/' '\\'; }
stop_wine() { wineserver -k >/dev/null 2>&1 || true; }
trap stop_wine EXIT

# One Wine session for the whole stage. Wine's server ends as soon as its last program has,
# so each wine command would start a session of its own, and the session's start-up
# (wineboot, services.exe and the services it starts, the desktop process) would run beside
# that command's checks: the first new console of the launch checks then found no desktop
# yet and started one of its own, and a command could come while the last session was
# still shutting down. A Wine process that ends before it has started is what CreateProcess
# reports as "[WinError 1359] Internal error". Started here and kept until stop_wine, the
# server makes the session start once, before any check.
# Makes the prefix WINEPREFIX and starts its session; the logs go to $work/<name>-*.log.
start_new_prefix() {
  echo "-- making a Wine prefix in $WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  # The server runs on in the background: it must hold no pipe of the caller's open.
  wineserver --persistent </dev/null >"$work/$1-wineserver.log" 2>&1 || {
    cat "$work/$1-wineserver.log" >&2
    echo "windows_test: the Wine server of $WINEPREFIX could not be started" >&2
    exit 1
  }
  if ! timeout 300 wine wineboot --init >"$work/$1-wineboot.log" 2>&1; then
    cat "$work/$1-wineboot.log" >&2
    echo "windows_test: the Wine prefix $WINEPREFIX could not be made" >&2
    exit 1
  fi
}
start_new_prefix tests

# The Windows version Wine reports.
report_version() {
  timeout 120 wine reg add 'HKCU\Software\Wine' /v Version /d "$1" /f >"$work/reg.log" 2>&1 || {
    cat "$work/reg.log" >&2
    echo "windows_test: Wine could not be told to report $1" >&2
    exit 1
  }
}
# The program is made for Windows 10 and 11: report 10 (a new prefix reports 7).
report_version win10

# The registry cases of the platform checks, and the uninstall entries of the full scan's
# test (tst_pipeline), which the stand-in reads from the same file.
for reg in tests/data/platform/registry.reg tests/data/scanning/full_scan/uninstall.reg; do
  echo "-- importing $reg with regedit /S"
  timeout 120 wine regedit /S "$(winpath "$root/$reg")" >"$work/regedit.log" 2>&1 || {
    cat "$work/regedit.log" >&2
    echo "windows_test: regedit could not import $reg" >&2
    exit 1
  }
done
step_done "the Wine session"

echo "-- running the Win32 platform checks under Wine"
status=0
timeout 120 wine "$exe" "$(winpath "$root/tests/data/platform/registry_cases.txt")" "two words" 'quote"inside' \
  >"$work/output.txt" 2>"$work/stderr.txt" || status=$?
tr -d '\r' <"$work/output.txt" | grep -v '^ok ' || true
# The release name follows the version Wine is told to report (Wine 8 knows no Windows 11).
for row in "win81 8.1 6.3." "win8 8 6.2." "win10 10 10.0."; do
  set -- $row
  report_version "$1"
  os_status=0
  timeout 120 wine "$exe" --os "$2" "$3" >"$work/os-$1.txt" 2>&1 || os_status=$?
  tr -d '\r' <"$work/os-$1.txt"
  [ "$os_status" -eq 0 ] || status=1
done

echo "-- running the Win32 launch checks under Wine"
launch_status=0
(cd "$work" && timeout 120 wine "$launch_exe" >"$work/launch-output.txt" 2>"$work/launch-stderr.txt") || launch_status=$?
tr -d '\r' <"$work/launch-output.txt" | grep -v '^ok ' || true
[ "$launch_status" -eq 0 ] || { sed -n '1,20p' "$work/launch-stderr.txt" >&2; status=1; }

if [ "$status" -ne 0 ]; then
  sed -n '1,40p' "$work/stderr.txt" >&2
  echo "windows_test: the Win32 platform checks failed (exit code $status); all lines in $work/output.txt" >&2
  exit 1
fi
step_done "the Win32 platform checks"

echo "-- running the Windows tests of the platform, utils, core and app layers under Wine"
# The test programs find the Qt libraries and the mingw-w64 run-time on Wine's search path,
# and Qt its plugins beside its libraries.
qt="$(scripts/setup_qt_windows.sh --print)"
gcc_runtime="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"
WINEPATH="$(winpath "$qt/bin");$(winpath "$gcc_runtime");$(winpath /usr/x86_64-w64-mingw32/lib)" \
  ctest --test-dir "$windows_tests" --output-on-failure -j "$(nproc)" || {
  echo "windows_test: a Windows test failed under Wine" >&2
  exit 1
}
step_done "the Windows tests"

echo "-- running the Windows program unpacked from the zip under Wine, on a private Xvfb"
# What a user gets: the zip unpacked, nothing else.
unpacked="$work/unpacked"
rm -rf "$unpacked"
mkdir -p "$unpacked"
(cd "$unpacked" && cmake -E tar xf "$dist.zip")
# A prefix and a session of its own: a user's Windows with applications installed (the
# check imports the full scan's uninstall entries), not the platform test cases' registry;
# and Wine's desktop process takes the display the session was started with, which the
# session above did not have.
stop_wine
wineserver -w
export WINEPREFIX="$work/program-prefix"
start_new_prefix program
report_version win10
stop_wine
wineserver -w
python3 -u tests/program/windows_program_check.py "$unpacked/$(basename "$dist")" "$windows_tests/tests/fake_package_manager.exe" \
  "$root/tests/data/scanning/full_scan/uninstall.reg" "$build/screenshots" || {
  echo "windows_test: the Windows program's check under Wine failed" >&2
  exit 1
}
step_done "the program under Wine"

echo "-- the Windows stage took $SECONDS s"
