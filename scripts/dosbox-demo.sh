#!/usr/bin/env bash
# Builds the release tree and runs the real DOS program DEMO800.EXE in
# DOSBox (DEMO640.EXE with "640"): scripts/dosbox-demo.sh [800|640] [CYCLES]
# CYCLES is DOSBox's cpu setting, "max" unless given (e.g. "fixed 50000");
# the rest are svgawin-dosbox's settings. DOSBox closes when the demo ends
# (any key).
set -euo pipefail
cd "$(dirname "$0")/.."
width=${1:-800}
cycles=${2:-max}
case "$width" in
  800|640) ;;
  *) echo "usage: scripts/dosbox-demo.sh [800|640] [CYCLES]" >&2; exit 2 ;;
esac
scripts/build.sh release
exec scripts/svgawin-dosbox "build/release/dos/DEMO$width.EXE" --cycles "$cycles"
