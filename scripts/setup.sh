#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build, run and test the program.
# Quick when everything is there already: it only asks dpkg and looks for one file.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake ninja-build g++ clang pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  qt6-translations-l10n libgl-dev
  g++-mingw-w64-x86-64 wine wine64
  dpkg-dev patch  # Qt for Windows: its Debian source package unpacked, its patches applied
  xvfb xauth x11-utils
  fonts-noto-cjk  # Chinese, Japanese and Korean texts on the test display
  dbus dbus-x11 at-spi2-core python3-pyatspi xdotool trayer imagemagick libxcb1-dev
  libbenchmark-dev
  strace  # a test watches the flush of a data file before its move
  python3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# npm may come with a Node.js that was not installed through apt: only ask apt when there is none.
command -v npm >/dev/null 2>&1 || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The icon font (Font Awesome 5 Free, solid) comes from the npm registry, with the package's
# own list of glyph names and code points, from which the build generates the name table.
font=".deps/fontawesome/fa-solid-900.ttf"
metadata=".deps/fontawesome/icons.yml"
if [ ! -f "$font" ] || [ ! -f "$metadata" ]; then
  echo "setup: fetching the Font Awesome 5 Free solid font"
  work="$(mktemp -d)"
  (cd "$work" && npm pack --silent @fortawesome/fontawesome-free@5.15.4 >/dev/null)
  tar -xzf "$work"/fortawesome-fontawesome-free-5.15.4.tgz -C "$work"
  mkdir -p "$(dirname "$font")"
  cp "$work/package/webfonts/fa-solid-900.ttf" "$font"
  cp "$work/package/LICENSE.txt" ".deps/fontawesome/LICENSE.txt"
  cp "$work/package/metadata/icons.yml" "$metadata"
  rm -rf "$work"
fi
