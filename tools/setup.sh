#!/bin/bash
# Shared set-up for run.sh and test.sh: installs the missing Debian packages
# listed in tools/debian-packages.txt, generates the zh_CN.UTF-8 locale and
# configures the build folder. Source it; it sets ROOT and BUILD_DIR.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
# Let clones in other folders share compiler-cache entries.
export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=true

install_packages() {
  local wanted missing=()
  wanted=$(grep -v '^\s*#' "$ROOT/tools/debian-packages.txt" | grep -v '^\s*$')
  for pkg in $wanted; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Run as root, or install them with: sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

setup_locale() {
  if locale -a 2>/dev/null | grep -qi '^zh_CN\.utf8$'; then
    return
  fi
  if [ "$(id -u)" -eq 0 ] && [ -f /etc/locale.gen ]; then
    sed -i 's/^# *\(zh_CN.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' >> /etc/locale.gen
    locale-gen >/dev/null
  fi
}

configure() {
  local generator=()
  if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
    generator=(-G Ninja)
  fi
  cmake -S "$ROOT" -B "$BUILD_DIR" "${generator[@]}" "$@" >/dev/null
}

build() {
  cmake --build "$BUILD_DIR" -j "$(nproc)"
}
