#!/usr/bin/env bash
# The pointer as a person sees it: DEMO800.EXE in DOSBox at its defaults
# (cycles=auto, core=auto: a real-mode program runs on the normal core at
# 3000 cycles a millisecond), jumps of the X pointer timed until the arrow
# shows, and the arrow read again and again while the mouse is still
# (tools/pointer_probe.c). A figure for the record, not a test.
#   pointer_latency.sh DOS_BUILD_DIR WORK_DIR [JUMPS [STILL_SAMPLES]]
source "$(dirname "$0")/dosbox_lib.sh"
dos_build=$(realpath "$1") work=$(realpath -m "$2")
probe="$work/pointer_probe"
dos_prepare "$work" "$dos_build/DEMO800.EXE"
cc -O2 "$(dirname "$0")/tools/pointer_probe.c" -o "$probe" -lX11 || dos_fail "cannot build the probe"
dos_config svga_s3 auto true auto
dos_batch "DEMO800.EXE"
dos_start_display
xdotool mousemove 1020 760
dos_start 120
# Ready when DOSBox shows the demo's mode and its desktop title bar.
deadline=$(( $(date +%s) + 60 ))
until dos_shot "$work/ready.png" &&
      [ "$(identify -format %wx%h "$work/ready.png")" = 800x600 ] &&
      [ "$(dos_pixel "$work/ready.png" 400 2)" = 3C3C3C ]; do
  [ "$(date +%s)" -ge "$deadline" ] && dos_fail "the demo did not start"
  sleep 0.3
done
sleep 1
"$probe" "$DOS_WINDOW" "${3:-40}" "${4:-400}"
dos_focus
xdotool key space
dos_wait_exit 30
