#!/usr/bin/env bash
# Configures and builds one tree: scripts/build.sh [release|debug]
#   release: -O2 (the benchmark and demo build)
#   debug:   AddressSanitizer and UndefinedBehaviorSanitizer (the test build)
# The DOS programs are built inside either tree (build/<kind>/dos).
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-release}
case "$kind" in
  release) args=(-DCMAKE_BUILD_TYPE=Release) ;;
  debug)   args=(-DCMAKE_BUILD_TYPE=Debug -DSVGAWIN_SANITIZE=ON) ;;
  *) echo "usage: scripts/build.sh [release|debug]" >&2; exit 2 ;;
esac
cmake -S . -B "build/$kind" -G Ninja "${args[@]}" >/dev/null
cmake --build "build/$kind" -j "$(nproc)"
