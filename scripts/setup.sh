#!/usr/bin/env bash
# Installs what building, running and testing need on Debian (12 or later).
# Runs apt-get only when something is missing; uses sudo unless already root.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  clang-14 lld-14 llvm-14
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libpng-dev zlib1g-dev
  libpixman-1-dev liballegro4-dev
  console-setup-linux
  dosbox xvfb xdotool imagemagick
  doxygen
  emscripten chromium
)

# Node.js and npm from Debian only where the machine has none of its own.
command -v npm >/dev/null || packages+=(nodejs npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  echo "installing: ${missing[*]}"
  "${as_root[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The browser tests' and the DOS page's npm packages, from the lock file.
cd "$(dirname "$0")/.."
if ! npm ls --silent >/dev/null 2>&1; then
  npm ci --no-audit --no-fund
fi
