#!/usr/bin/env bash
# DosTextDepths: TEXTDEPT.EXE in DOSBox at every depth the S3 board offers
# at 800 x 600 (8, 15, 16 and 32 bits; it has no 24-bit mode): the DOS
# build's own loops for text and rectangle rows draw what a per-pixel
# drawing of the same draws (the host's tests cover the host's loops).
#   text_depths_test.sh DOS_BUILD_DIR WORK_DIR
source "$(dirname "$0")/dosbox_lib.sh"
dos_build=$1
dos_prepare "$2" "$dos_build/TEXTDEPT.EXE"
w=$DOS_WORK
dos_config svga_s3 max
depths=(8 15 16 32)
mapfile -t lines < <(for d in "${depths[@]}"; do echo "TEXTDEPT.EXE $d >> OUT.TXT"; done)
dos_batch "${lines[@]}"
dos_start_display
dos_start 120
dos_wait_exit 110
tr -d '\r' < "$w/OUT.TXT" > "$w/out.txt"
for d in "${depths[@]}"; do
  grep -qx "depth $d: [0-9]* cases, 0 differ" "$w/out.txt" ||
    dos_fail "depth $d: $(cat "$w/out.txt")"
done
cat "$w/out.txt"
echo "PASS"
