#!/usr/bin/env bash
# The file viewer's figures in DOSBox (for the record, not a pass/fail
# test): opening a file of a megabyte, listing a folder of 500 files into
# the open dialog, and main-loop passes with PgDn held, from VIEWRATE.EXE.
#   viewer_rate.sh DOS_BUILD_DIR WORK_DIR "CORE CYCLES"...
# e.g. viewer_rate.sh build/release/dos /tmp/viewrate "normal fixed 3000"
# VIEWRATE.EXE is the DOS tree's, with all five pixel formats, as users run
# the viewer. Prints one line a setting:
#   VIEWER normal fixed 3000: open 1.81 s (33 ticks), list 0.66 s (12 ticks), PgDn 3.5 passes/s (36 passes in 185 ticks)
source "$(dirname "$0")/dosbox_lib.sh"
dos_build=$(realpath "$1") work=$(realpath -m "$2")
shift 2
program="$dos_build/VIEWRATE.EXE"
[ -f "$program" ] || dos_fail "missing $program (is the DOS tree built?)"
mkdir -p "$work"

# 16,384 lines of 64 bytes, and 500 files of a few bytes each.
make_folder() {
  local run=$1 i
  for i in $(seq 1 16384); do printf 'Line %05d of a file of one megabyte, paged with PgDn held.....\r\n' "$i"; done \
    > "$run/BIG.TXT"
  mkdir -p "$run/MANY"
  for i in $(seq 1 500); do echo "file $i" > "$run/MANY/F$(printf %05d "$i").TXT"; done
}

for setting in "$@"; do
  read -r core cycles <<<"$setting"
  dos_prepare "$work/run" "$program"
  make_folder "$work/run"
  dos_config svga_s3 "$cycles" true "$core"
  dos_batch "VIEWRATE.EXE > OUT.TXT"
  [ -n "$DOS_XVFB_PID" ] || dos_start_display
  dos_start 90
  dos_wait_exit 80
  tr -d '\r' < "$work/run/OUT.TXT" > "$work/out.txt"
  read -r _ _ open < <(grep '^open ticks' "$work/out.txt") || true
  read -r _ _ list < <(grep '^list ticks' "$work/out.txt") || true
  read -r _ passes _ ticks < <(grep '^passes' "$work/out.txt") || true
  [ "${ticks:-0}" -gt 0 ] && [ -n "${open:-}" ] && [ -n "${list:-}" ] ||
    dos_fail "VIEWRATE.EXE printed: $(cat "$work/out.txt")"
  seconds() { awk -v t="$1" 'BEGIN { printf "%.2f", t / 18.2 }'; }
  echo "VIEWER $core $cycles: open $(seconds "$open") s ($open ticks)," \
    "list $(seconds "$list") s ($list ticks)," \
    "PgDn $(awk -v p="$passes" -v t="$ticks" 'BEGIN { printf "%.1f", p * 18.2 / t }') passes/s ($passes passes in $ticks ticks)"
done
