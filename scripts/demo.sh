#!/usr/bin/env bash
# Builds the release tree and opens demo800 in a window (demo640 with "640").
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh release
program=build/release/frontend/demo${1:-800}
shift || true
exec "$program" "$@"
