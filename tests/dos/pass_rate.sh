#!/usr/bin/env bash
# Measures the demo's idle main-loop passes per second in DOSBox (not a
# test: a figure for the record).
#   pass_rate.sh DOS_BUILD_DIR WORK_DIR 800|640 CYCLES...
# e.g. pass_rate.sh build/release/dos /tmp/rate 800 "fixed 50000" max
source "$(dirname "$0")/dosbox_lib.sh"
dos_build=$1 work=$2 width=$3
shift 3
for cycles in "$@"; do
  dos_prepare "$work" "$dos_build/PASS$width.EXE"
  dos_config svga_s3 "$cycles"
  dos_batch "PASS$width.EXE > OUT.TXT"
  [ -n "$DOS_XVFB_PID" ] || dos_start_display
  dos_start 60
  dos_wait_exit 50
  read -r _ passes _ ticks < <(tr -d '\r' < "$work/OUT.TXT")
  echo "DEMO$width, cycles=$cycles: $passes passes in $ticks ticks =" \
    "$(( passes * 182 / ticks / 10 )).$(( passes * 1820 / ticks / 10 % 10 )) passes/s"
done
