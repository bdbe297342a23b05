#!/usr/bin/env bash
# Builds the program for Windows (64-bit) with mingw-w64 against the Qt for Windows of
# scripts/setup_qt_windows.sh (built first when it is missing), a Release build for users
# (no tests, no test hooks), and lays it out as a Windows user gets it:
#   dist/TarvelloKeelgate-<version>-win64/       TarvelloKeelgate.exe, the Qt and mingw-w64
#                                                run-time DLLs, the Qt plugins it loads,
#                                                qt.conf, resources/ and
#                                                THIRD-PARTY-NOTICES.txt; every binary stripped
#   dist/TarvelloKeelgate-<version>-win64.zip    the same folder, zipped
#   dist/TarvelloKeelgate-<version>-win64-debug.zip
#                                                the debug information of each binary
#                                                (<file>.debug), kept for crash reports
#   scripts/build_windows.sh [BUILD_DIR] [-DOPTION=VALUE...]   (default: build-windows)
# The options go to the program's CMake configure; a release names the maker's update host
# and the installer's signer:
#   scripts/build_windows.sh build-release -DKEELGATE_UPDATE_HOST=https://... -DKEELGATE_INSTALLER_SIGNER="..."
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
build=build-windows
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then
  build="$1"
  shift
fi
for option in "$@"; do
  case "$option" in
    -D?*=*) ;;
    *) echo "build_windows: '$option' is not a CMake option (-DNAME=VALUE)" >&2; exit 2 ;;
  esac
done

scripts/setup_qt_windows.sh
qt="$(scripts/setup_qt_windows.sh --print)"

echo "-- building TarvelloKeelgate.exe for Windows in $build"
scripts/cross_build_windows.sh "$build" -DCMAKE_BUILD_TYPE=Release -DKEELGATE_BUILD_TESTS=OFF "$@"

version="$(sed -n 's/.*APP_VERSION\[\] = "\([0-9.]*\)".*/\1/p' src/version.h)"
name="TarvelloKeelgate-$version-win64"
dist="$root/dist/$name"
echo "-- laying out $dist"
debug="$dist-debug"
rm -rf "$dist" "$dist.zip" "$debug" "$debug.zip"
mkdir -p "$dist"
cp "$build/app/TarvelloKeelgate.exe" "$dist/"
cp -r "$build/app/resources" "$dist/"
for dll in Qt6Core Qt6Gui Qt6Widgets Qt6Network; do cp "$qt/bin/$dll.dll" "$dist/"; done
# The plugins Qt loads from the program's folder: the window system, the native look, TLS
# through Schannel, and the image formats of the window and tray icons.
for plugin in platforms/qwindows styles/qwindowsvistastyle tls/qschannelbackend tls/qcertonlybackend \
    imageformats/qico; do
  mkdir -p "$dist/$(dirname "$plugin")"
  cp "$qt/plugins/$plugin.dll" "$dist/$plugin.dll"
done
# The mingw-w64 run-time that the program and the Qt libraries link.
gcc_runtime="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"
for dll in "$gcc_runtime/libstdc++-6.dll" "$gcc_runtime/libgcc_s_seh-1.dll" /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll; do
  cp "$dll" "$dist/"
done
# Qt's own texts (dialog buttons, context menus) in every language it has them for, beside the
# program's catalogues; qt.conf tells Qt that its folders are the program's.
cp /usr/share/qt6/translations/qtbase_*.qm "$dist/resources/translations/"
cat >"$dist/qt.conf" <<'EOF'
[Paths]
Prefix = .
Plugins = .
Translations = resources/translations
EOF

# Every DLL the program and its plugins import must be in the folder or be Windows' own.
python3 scripts/windows_imports.py "$dist"

# Each component's licence, and the exact source of the Qt inside (Debian's source package
# and the patches applied, as the Qt prefix records them).
python3 scripts/third_party_notices.py "$qt" "$build/app/resources/fonts/LICENSE-fontawesome.txt" "$dist/THIRD-PARTY-NOTICES.txt"

# The binaries without their debug information (a third of the size), which goes beside the
# zip: each file's own in <file>.debug, linked from the file by name and checksum, so that a
# debugger given the folder finds it.
objcopy=x86_64-w64-mingw32-objcopy
(cd "$dist" && find . -type f \( -name '*.exe' -o -name '*.dll' \) | sort) | while read -r file; do
  file="${file#./}"
  mkdir -p "$debug/$(dirname "$file")"
  "$objcopy" --only-keep-debug "$dist/$file" "$debug/$file.debug"
  "$objcopy" --strip-debug --strip-unneeded "$dist/$file"
  (cd "$debug/$(dirname "$file")" && "$objcopy" --add-gnu-debuglink="$(basename "$file").debug" "$dist/$file")
done

(cd "$root/dist" && cmake -E tar cf "$name.zip" --format=zip "$name" && cmake -E tar cf "$name-debug.zip" --format=zip "$name-debug")
echo "-- $dist.zip ($(du -h "$dist.zip" | cut -f1)), unpacked $(du -sh "$dist" | cut -f1); debug information in $debug.zip"
