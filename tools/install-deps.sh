#!/usr/bin/env bash
# Installs with apt-get the Debian packages that building and testing Quorlin
# need, when any of them is missing; does nothing when all are there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  # Qt's CMake files look for it, and say "Could NOT find XKB" without it.
  libxkbcommon-dev
  libmcrypt-dev zlib1g-dev libcurl4-openssl-dev
  libgtest-dev libbenchmark-dev
  locales fonts-dejavu-core
  # desktop-file-validate, with which the tests check the installed menu entry.
  desktop-file-utils
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
