#!/usr/bin/env bash
# Builds the release tree and runs the real DOS program DEMO800.EXE in
# DOSBox (DEMO640.EXE with "640"): scripts/dosbox-demo.sh [800|640] [CYCLES]
# CYCLES is DOSBox's cpu setting, "max" unless given (e.g. "fixed 50000").
# DOSBox closes when the demo ends (any key).
set -euo pipefail
cd "$(dirname "$0")/.."
width=${1:-800}
cycles=${2:-max}
case "$width" in
  800|640) ;;
  *) echo "usage: scripts/dosbox-demo.sh [800|640] [CYCLES]" >&2; exit 2 ;;
esac
scripts/build.sh release
program=build/release/dos/DEMO$width.EXE
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$program" "$work/"
cat > "$work/dosbox.conf" <<CONF
[sdl]
autolock=false
output=surface
[dosbox]
machine=svga_s3
memsize=16
[render]
aspect=false
scaler=none
[cpu]
core=dynamic
cycles=$cycles
[dos]
xms=true
[autoexec]
mount c $work
c:
DEMO$width.EXE
exit
CONF
dosbox -conf "$work/dosbox.conf"
