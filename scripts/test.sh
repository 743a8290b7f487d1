#!/usr/bin/env bash
# Builds the sanitizer tree (with the DOS programs) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh debug
ctest --test-dir build/debug --output-on-failure -j "$(nproc)" --timeout 600
