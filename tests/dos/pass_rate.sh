#!/usr/bin/env bash
# Measures the demo's main-loop passes per second in DOSBox (a figure for
# the record, not a pass/fail test).
#   pass_rate.sh DOS_BUILD_DIR WORK_DIR 800|640|LIST|TEXT idle|glide|everything "CORE CYCLES"...
# CORE is normal or dynamic, CYCLES what DOSBox's cycles= takes. E.g.
#   pass_rate.sh build/release/dos /tmp/rate 800 glide "normal fixed 3000" "dynamic max"
# "normal fixed 3000" is what a user of DOSBox's defaults gets (cycles=auto
# gives a real-mode program 3000 cycles a millisecond, core=auto stays on
# the normal core for it); at fixed cycles a run is deterministic. glide
# moves the mouse to and fro over Form3 and the panel, one move a pass;
# everything is idle with the plain order that draws everything each pass.
# LIST runs PASSLIST.EXE (a list box of 10,000 rows scrolled a row a pass,
# the Down arrow held) in place of the demo; it takes idle alone. TEXT runs
# PASSTEXT.EXE (the file viewer's page of text paged with PgDn held) and
# takes the program's own words for a mode: 8, 32, "8 DRAW", "32 DRAW".
# Prints one line a setting:
#   DEMO800 glide normal fixed 3000: 772 passes in 182 ticks = 77.2 passes/s
source "$(dirname "$0")/dosbox_lib.sh"
dos_build=$1 work=$2 width=$3 mode=$4
shift 4
case "$width:$mode" in
  TEXT:*) arguments=$mode ;;
  *:idle) arguments="" ;;
  *:glide) arguments="GLIDE" ;;
  *:everything) arguments="EVERYTHING" ;;
  *) dos_fail "mode $mode" ;;
esac
for setting in "$@"; do
  read -r core cycles <<<"$setting"
  dos_prepare "$work" "$dos_build/PASS$width.EXE"
  dos_config svga_s3 "$cycles" true "$core"
  dos_batch "PASS$width.EXE $arguments > OUT.TXT"
  [ -n "$DOS_XVFB_PID" ] || dos_start_display
  dos_start 60
  dos_wait_exit 50
  read -r word passes _ ticks < <(tr -d '\r' < "$work/OUT.TXT") || true
  [ "${word:-}" = passes ] && [ "${ticks:-0}" -gt 0 ] || dos_fail "PASS$width.EXE printed: $(cat "$work/OUT.TXT")"
  label=DEMO$width
  [ "$width" = LIST ] && label=PASSLIST
  [ "$width" = TEXT ] && label=PASSTEXT
  echo "$label $mode $core $cycles: $passes passes in $ticks ticks =" \
    "$(( passes * 182 / ticks / 10 )).$(( passes * 1820 / ticks / 10 % 10 )) passes/s"
done
