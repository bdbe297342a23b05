#!/usr/bin/env bash
# Builds Qt for Windows (64-bit, mingw-w64) from Debian's own source package of the host's Qt,
# with Debian's patch series applied (its security fixes among them), once per machine, into a
# cache folder outside the clone that every clone and CI run on the machine share. Only what
# the program needs: Core, Gui, Widgets, Network (TLS through Schannel), Test, the windows and
# offscreen platform plugins and the windowsvista style. The host's moc, rcc, uic and lrelease
# do the build-time work.
#   scripts/setup_qt_windows.sh          builds it when it is missing, or goes on with a build
#                                        that was cut short
#   scripts/setup_qt_windows.sh --print  prints the folder it is (or will be) in
# KEELGATE_CACHE chooses the cache folder (default: ~/.cache/tarvello-keelgate).
#
# The folder's name carries a key made of everything that decides the binaries: the Debian
# source version (and with it the patch series), the patches left out, the configure options,
# the toolchain file and the compiler's version. Change any of them and a new Qt is built
# beside the old one.
#
# Each step leaves a marker in the work folder when it has ended well (downloaded, unpacked,
# configured, built); a set-up that was interrupted starts again at the first step without
# its marker, and Ninja goes on with the build where it stopped. The prefix's own marker,
# .complete, is written last.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"

host_version="$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null)" || {
  echo "setup_qt_windows: the host Qt (qt6-base-dev) is missing: run scripts/setup.sh first" >&2
  exit 1
}
upstream="${host_version%%+*}"     # 6.4.2+dfsg-10 -> 6.4.2
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
compiler=x86_64-w64-mingw32-g++-posix

# Patches of Debian's series that are not applied: none. Every patch of 6.4.2+dfsg-10 suits a
# Windows build: the cve-* security fixes and the two architecture detections are upstream
# code, remove_privacy_breaches.diff only touches the online documentation's script,
# build_path_embedded_qtbuildinternalsextra_cmake.patch and cross.patch only the CMake files
# of the build, force_shared_libzstd.patch only a library this build does not find, and
# armel-noyield.patch only ARM code. A patch named here is taken out of the series before
# dpkg-source applies it; say why beside it.
excluded_patches=()

# Bundled third-party libraries (Windows has none of Debian's), TLS through Schannel, and no
# module or feature the program does not use. Debian's tarball lacks the Wintab header
# (tabletevent), and with OpenGL off the windows plugin must not take the dynamic GL branch.
# PCRE2 is built without its just-in-time compiler: Qt 6.4 keeps the JIT's stack in a
# thread_local object, which the mingw-w64 run-time destroys after it has freed the thread's
# storage for it (a crash or a hang at exit once a worker thread has matched an expression).
# The interpreter is what every build of the program then runs, tests included.
configure_options=(
  -DCMAKE_BUILD_TYPE=Release
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_sql=OFF -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_dbus=OFF
  -DFEATURE_openssl=OFF -DFEATURE_icu=OFF -DFEATURE_tabletevent=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_libpng=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_doubleconversion=OFF
  -DCMAKE_C_FLAGS=-DPCRE2_DISABLE_JIT
)

compiler_version="$("$compiler" --version 2>/dev/null | head -n 1 || echo missing)"
key="$(
  {
    echo "source: $host_version, dpkg-source -x"
    echo "excluded: ${excluded_patches[*]}"
    printf '%s\n' "${configure_options[@]}"
    cat "$toolchain"
    echo "$compiler_version"
  } | sha256sum | cut -c 1-12
)"
cache="${KEELGATE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarvello-keelgate}"
prefix="$cache/qt-$host_version-mingw-w64-x86_64-$key"
if [ "${1:-}" = "--print" ]; then
  echo "$prefix"
  exit 0
fi
[ -f "$prefix/.complete" ] && exit 0

# One set-up at a time per key on the machine: a second one (another clone, CI) waits for the
# first and then finds the marker.
mkdir -p "$cache"
exec 9>"$cache/qt-$host_version-$key.lock"
if ! flock -n 9; then
  echo "setup_qt_windows: another set-up is building Qt for Windows; waiting for it"
  flock 9
fi
[ -f "$prefix/.complete" ] && exit 0

for tool in "$compiler" cmake ninja dpkg-source; do
  command -v "$tool" >/dev/null || { echo "setup_qt_windows: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done

work="$cache/qt-$host_version-$key-work"
src="$work/source"
build="$work/build"
mkdir -p "$work"
cores="$(nproc)"
if [ -f "$work/.configured" ]; then
  echo "setup_qt_windows: going on with the build of Qt $upstream for Windows in $build"
else
  echo "setup_qt_windows: Qt $upstream for Windows is not in $prefix: building it from Debian's source."
  echo "setup_qt_windows: this is done once per machine; it took 80 minutes on 8 busy cores here and"
  echo "setup_qt_windows: 104 minutes on 2 (this machine has $cores): on 2 cores the first test run goes"
  echo "setup_qt_windows: past CI's 90 minutes, so run scripts/setup_qt_windows.sh once before it."
  echo "setup_qt_windows: a set-up cut short goes on where it stopped when it is run again."
fi
SECONDS=0

sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"

# 1. The source package (.dsc, the upstream tarball, Debian's .debian.tar.xz) from the
# system's own Debian mirror: its deb entries again, as deb-src.
dsc="$work/qt6-base_${host_version#*:}.dsc"
if [ ! -f "$work/.downloaded" ]; then
  if ! apt-cache showsrc qt6-base 2>/dev/null | grep -q "^Version: $host_version\$"; then
    system_sources=/etc/apt/sources.list.d/debian.sources
    [ -f "$system_sources" ] || { echo "setup_qt_windows: $system_sources is missing: add a deb-src entry for qt6-base $host_version by hand" >&2; exit 1; }
    echo "setup_qt_windows: adding the deb-src entries of $system_sources"
    sed -n 's/^Types: deb$/Types: deb-src/; /^#/!p' "$system_sources" |
      $sudo_cmd tee /etc/apt/sources.list.d/tarvello-keelgate-deb-src.sources >/dev/null
    $sudo_cmd apt-get update -qq
  fi
  echo "setup_qt_windows: downloading the source package of qt6-base $host_version"
  (cd "$work" && apt-get source --download-only -qq "qt6-base=$host_version" >/dev/null 2>&1) || {
    echo "setup_qt_windows: downloading the source of qt6-base $host_version failed" >&2
    exit 1
  }
  [ -f "$dsc" ] || { echo "setup_qt_windows: $dsc is missing after the download" >&2; exit 1; }
  touch "$work/.downloaded"
fi

# 2. Unpacked as Debian builds it: dpkg-source checks the files against the .dsc's checksums
# and applies the patch series. A half-finished unpack is removed and done again.
if [ ! -f "$work/.unpacked" ]; then
  echo "setup_qt_windows: unpacking $(basename "$dsc") with Debian's patches"
  rm -rf "$src" "$build" "$work/.configured" "$work/.built"
  # Unpacked without the series, which is then applied here in its order, without the
  # patches left out.
  dpkg-source --skip-patches -x "$dsc" "$src" >"$work/unpack.log" 2>&1 || {
    tail -n 20 "$work/unpack.log" >&2
    echo "setup_qt_windows: unpacking the source failed; all lines in $work/unpack.log" >&2
    exit 1
  }
  series="$src/debian/patches/series"
  for patch in "${excluded_patches[@]}"; do
    grep -qx "$patch" "$series" || { echo "setup_qt_windows: $patch is not in Debian's series" >&2; exit 1; }
    sed -i "/^$(printf '%s' "$patch" | sed 's/[.[\*^$/]/\\&/g')\$/d" "$series"
  done
  # The series in order, without comments and blank lines: the record of what was applied.
  sed -e 's/#.*//' -e 's/[[:space:]]*$//' -e '/^$/d' "$series" >"$work/patches-applied"
  while read -r patch; do
    patch -d "$src" -p1 --forward --batch --quiet <"$src/debian/patches/$patch" >>"$work/unpack.log" 2>&1 || {
      tail -n 20 "$work/unpack.log" >&2
      echo "setup_qt_windows: Debian's patch $patch does not apply; all lines in $work/unpack.log" >&2
      exit 1
    }
  done <"$work/patches-applied"
  touch "$work/.unpacked"
fi

# 3. Configured once; a configure cut short is done again from a clean build folder.
if [ ! -f "$work/.configured" ]; then
  rm -rf "$build"
  mkdir -p "$build"
  echo "setup_qt_windows: configuring (log: $build/configure.log)"
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${configure_options[@]}" \
    >"$build/configure.log" 2>&1 || {
    tail -n 40 "$build/configure.log" >&2
    echo "setup_qt_windows: configuring Qt failed; all lines in $build/configure.log" >&2
    exit 1
  }
  touch "$work/.configured"
fi

# 4. Built: Ninja starts from what is already built. Its status line is printed about every
# 5 % with the time so far.
if [ ! -f "$work/.built" ]; then
  echo "setup_qt_windows: building with $cores jobs (log: $build/build.log)"
  NINJA_STATUS="[%f/%t] " ninja -C "$build" -j "$cores" >>"$build/build.log" 2>&1 &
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
  touch "$work/.built"
fi

# 5. Installed, with the record of its source, which the release zip's notice quotes.
ninja -C "$build" install >"$build/install.log" 2>&1 || {
  tail -n 20 "$build/install.log" >&2
  echo "setup_qt_windows: installing Qt failed; all lines in $build/install.log" >&2
  exit 1
}
{
  echo "qt6-base $host_version"
  echo "source: Debian's source package qt6-base $host_version (qt6-base_${host_version#*:}.dsc),"
  echo "unpacked with dpkg-source, from https://deb.debian.org/debian/pool/main/q/qt6-base/"
  echo "patches applied, in order (debian/patches/series):"
  sed 's/^/  /' "$work/patches-applied"
  if [ "${#excluded_patches[@]}" -gt 0 ]; then
    echo "patches of the series left out:"
    printf '  %s\n' "${excluded_patches[@]}"
  fi
} >"$prefix/debian-source.txt"
# What the release zip's third-party notice is made of: Qt's licence texts, and the
# attribution (qt_attribution.json) with its licence files of every bundled library of which
# this build compiled a file.
notices="$prefix/notices"
rm -rf "$notices"
mkdir -p "$notices/attributions"
cp -r "$src/LICENSES" "$notices/"
# The files compiled: the build's sources, and every file they include as Ninja recorded it
# (several libraries, the hashes among them, are included into a Qt source file).
{ cat "$build/build.ninja"; ninja -C "$build" -t deps 2>/dev/null || true; } >"$work/compiled-files"
find "$src/src" -name qt_attribution.json -printf '%h\n' | sort | while read -r dir; do
  rel="${dir#"$src"/}"
  grep -q "$rel/" "$work/compiled-files" || continue
  dest="$notices/attributions/$(printf '%s' "$rel" | tr / _)"
  mkdir -p "$dest"
  cp "$dir/qt_attribution.json" "$dest/"
  find "$dir" -maxdepth 1 -type f \( -iname '*licen[cs]e*' -o -iname 'copying*' \) -exec cp {} "$dest/" \;
done
echo "$host_version built in $((SECONDS / 60)) min on $cores cores (key $key)" >"$prefix/.complete"
rm -rf "$work"
echo "setup_qt_windows: Qt for Windows is in $prefix ($((SECONDS / 60)) min on $cores cores)"
