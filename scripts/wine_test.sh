#!/usr/bin/env bash
# Builds the Windows test programs of the Win32 platform layer with the mingw-w64 cross
# compiler and runs them under Wine, in a new Wine prefix inside the build tree, after
# importing the shared registry cases. Fails when a check fails.
#   scripts/wine_test.sh [BUILD_DIR]   (default: build-test)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
build="${1:-build-test}"
mkdir -p "$build"
build="$(cd "$build" && pwd)"
work="$build/wine"

for tool in x86_64-w64-mingw32-g++ wine wineserver; do
  command -v "$tool" >/dev/null || { echo "wine_test: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done

echo "-- building the Win32 platform test programs with x86_64-w64-mingw32-g++"
rm -rf "$work"
mkdir -p "$work/obj"
# Each file is compiled once, side by side; the platform layer's objects go into both programs.
printf '%s\n' src/platform/*.cpp src/platform/win/*.cpp tests/platform/win/win_platform_test.cpp \
    tests/platform/win/win_shell_launch_test.cpp |
  xargs -P "$(nproc)" -I{} sh -c 'f="$1"; o="$2/$(echo "$f" | tr / _).o"
    x86_64-w64-mingw32-g++ -std=c++20 -O1 -Wall -Wextra -Werror -Isrc -Itests -c "$f" -o "$o" || { echo "wine_test: $f did not compile" >&2; exit 255; }' \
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
echo "-- making a Wine prefix in $WINEPREFIX"
mkdir -p "$WINEPREFIX"
# The server runs on in the background: it must hold no pipe of the caller's open.
wineserver --persistent </dev/null >"$work/wineserver.log" 2>&1 || {
  cat "$work/wineserver.log" >&2
  echo "wine_test: the Wine server could not be started" >&2
  exit 1
}
if ! timeout 300 wine wineboot --init >"$work/wineboot.log" 2>&1; then
  cat "$work/wineboot.log" >&2
  echo "wine_test: the Wine prefix could not be made" >&2
  exit 1
fi

# The Windows version Wine reports.
report_version() {
  timeout 120 wine reg add 'HKCU\Software\Wine' /v Version /d "$1" /f >"$work/reg.log" 2>&1 || {
    cat "$work/reg.log" >&2
    echo "wine_test: Wine could not be told to report $1" >&2
    exit 1
  }
}
# The program is made for Windows 10 and 11: report 10 (a new prefix reports 7).
report_version win10

echo "-- importing tests/data/platform/registry.reg with regedit /S"
timeout 120 wine regedit /S "$(winpath "$root/tests/data/platform/registry.reg")" >"$work/regedit.log" 2>&1 || {
  cat "$work/regedit.log" >&2
  echo "wine_test: regedit could not import the registry cases" >&2
  exit 1
}

echo "-- running the Win32 platform checks under Wine"
status=0
timeout 120 wine "$exe" "$(winpath "$root/tests/data/platform/registry_cases.txt")" "two words" 'quote"inside' \
  >"$work/output.txt" 2>"$work/stderr.txt" || status=$?
tr -d '\r' <"$work/output.txt" | grep -v '^ok ' || true
# The release name follows the version Wine is told to report (Wine 8 knows no Windows 11).
for row in "win10 10 10.0." "win81 8.1 6.3." "win8 8 6.2."; do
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
  echo "wine_test: the Win32 platform checks failed (exit code $status); all lines in $work/output.txt" >&2
  exit 1
fi
