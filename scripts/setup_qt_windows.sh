#!/usr/bin/env bash
# Builds Qt for Windows (64-bit, mingw-w64) from Debian's own source of the host's Qt, once per
# machine, into a cache folder outside the clone that every clone and CI run on the machine
# share. Only what the program needs: Core, Gui, Widgets, Network (TLS through Schannel), Test,
# the windows and offscreen platform plugins and the windowsvista style. The host's moc, rcc,
# uic and lrelease do the build-time work.
#   scripts/setup_qt_windows.sh          builds it when it is missing
#   scripts/setup_qt_windows.sh --print  prints the folder it is (or will be) in
# KEELGATE_CACHE chooses the cache folder (default: ~/.cache/tarvello-keelgate).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"

host_version="$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null)" || {
  echo "setup_qt_windows: the host Qt (qt6-base-dev) is missing: run scripts/setup.sh first" >&2
  exit 1
}
upstream="${host_version%%+*}"     # 6.4.2+dfsg-10 -> 6.4.2
cache="${KEELGATE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarvello-keelgate}"
prefix="$cache/qt-$host_version-mingw-w64-x86_64"
if [ "${1:-}" = "--print" ]; then
  echo "$prefix"
  exit 0
fi
# The marker is written last: a build cut short is never taken for a finished one.
[ -f "$prefix/.complete" ] && exit 0

# One build at a time on the machine: a second set-up (another clone, CI) waits for the
# first and then finds the marker.
mkdir -p "$cache"
exec 9>"$cache/qt-$host_version.lock"
if ! flock -n 9; then
  echo "setup_qt_windows: another set-up is building Qt for Windows; waiting for it"
  flock 9
fi
[ -f "$prefix/.complete" ] && exit 0

for tool in x86_64-w64-mingw32-g++-posix cmake ninja; do
  command -v "$tool" >/dev/null || { echo "setup_qt_windows: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done

cores="$(nproc)"
echo "setup_qt_windows: Qt $upstream for Windows is not in $prefix: building it from Debian's source."
echo "setup_qt_windows: this is done once per machine; it took 80 minutes on 8 busy cores here and"
echo "setup_qt_windows: 104 minutes on 2 (this machine has $cores): on 2 cores the first test run goes"
echo "setup_qt_windows: past CI's 90 minutes, so run scripts/setup_qt_windows.sh once before it."
SECONDS=0

sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"

# The source comes from the system's own Debian mirror: its deb entries again, as deb-src.
work="$cache/qt-$host_version-source"
mkdir -p "$work"
tarball="$(ls "$work"/qt6-base_"${host_version%-*}".orig.tar.* 2>/dev/null | head -n 1 || true)"
if [ -z "$tarball" ]; then
  if ! apt-cache showsrc qt6-base 2>/dev/null | grep -q "^Version: $host_version\$"; then
    system_sources=/etc/apt/sources.list.d/debian.sources
    [ -f "$system_sources" ] || { echo "setup_qt_windows: $system_sources is missing: add a deb-src entry for qt6-base $host_version by hand" >&2; exit 1; }
    echo "setup_qt_windows: adding the deb-src entries of $system_sources"
    sed -n 's/^Types: deb$/Types: deb-src/; /^#/!p' "$system_sources" |
      $sudo_cmd tee /etc/apt/sources.list.d/tarvello-keelgate-deb-src.sources >/dev/null
    $sudo_cmd apt-get update -qq
  fi
  echo "setup_qt_windows: downloading the source of qt6-base $host_version"
  (cd "$work" && apt-get source --download-only -qq "qt6-base=$host_version" >/dev/null)
  tarball="$(ls "$work"/qt6-base_"${host_version%-*}".orig.tar.* | head -n 1)"
fi

src="$work/qtbase-everywhere-src-$upstream"
if [ ! -f "$src/CMakeLists.txt" ]; then
  echo "setup_qt_windows: unpacking $(basename "$tarball")"
  rm -rf "$src"
  tar -xf "$tarball" -C "$work"
fi

build="$work/build"
rm -rf "$build" "$prefix"
mkdir -p "$build"
echo "setup_qt_windows: configuring (log: $build/configure.log)"
# Bundled third-party libraries (Windows has none of Debian's), TLS through Schannel, and no
# module or feature the program does not use. Debian's tarball lacks the Wintab header
# (tabletevent), and with OpenGL off the windows plugin must not take the dynamic GL branch.
cmake -S "$src" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DFEATURE_sql=OFF -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF \
  -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_dbus=OFF \
  -DFEATURE_openssl=OFF -DFEATURE_icu=OFF -DFEATURE_tabletevent=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
  -DFEATURE_system_freetype=OFF -DFEATURE_system_libpng=OFF -DFEATURE_system_jpeg=OFF \
  -DFEATURE_system_doubleconversion=OFF \
  >"$build/configure.log" 2>&1 || {
  tail -n 40 "$build/configure.log" >&2
  echo "setup_qt_windows: configuring Qt failed; all lines in $build/configure.log" >&2
  exit 1
}

# Ninja's own status line, printed about every 5 % with the time so far.
echo "setup_qt_windows: building with $cores jobs (log: $build/build.log)"
NINJA_STATUS="[%f/%t] " ninja -C "$build" -j "$cores" >"$build/build.log" 2>&1 &
ninja_pid=$!
trap 'kill "$ninja_pid" 2>/dev/null || true' EXIT
last=-1
while kill -0 "$ninja_pid" 2>/dev/null; do
  sleep 20
  status="$(grep -o '^\[[0-9]*/[0-9]*\]' "$build/build.log" | tail -n 1 | tr -d '[]' || true)"
  if [ -n "$status" ]; then
    done_steps="${status%/*}" total="${status#*/}"
    percent=$((done_steps * 100 / total))
    if [ $((percent / 5)) -ne $((last / 5)) ]; then
      echo "setup_qt_windows: $done_steps of $total steps ($percent %), $((SECONDS / 60)) min"
      last=$percent
    fi
  fi
done
trap - EXIT
wait "$ninja_pid" || {
  grep -B 2 -A 20 'FAILED:' "$build/build.log" | head -n 60 >&2
  echo "setup_qt_windows: building Qt failed; all lines in $build/build.log" >&2
  exit 1
}
ninja -C "$build" install >"$build/install.log" 2>&1 || {
  tail -n 20 "$build/install.log" >&2
  echo "setup_qt_windows: installing Qt failed; all lines in $build/install.log" >&2
  exit 1
}
rm -rf "$build" "$src"
echo "$host_version built in $((SECONDS / 60)) min on $cores cores" >"$prefix/.complete"
echo "setup_qt_windows: Qt for Windows is in $prefix ($((SECONDS / 60)) min on $cores cores)"
