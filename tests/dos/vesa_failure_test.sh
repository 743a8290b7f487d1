#!/usr/bin/env bash
# The two failures of the video set-up on DOSBox's real BIOS:
#   vesa_failure_test.sh DOS_BUILD_DIR WORK_DIR novesa
#     DEMO800.EXE on machine=vgaonly (no VBE): prints "VESA not supported",
#     waits for a key, then ends.
#   vesa_failure_test.sh DOS_BUILD_DIR WORK_DIR nomode
#     MODETEST.EXE asks the S3 board for 1024 x 768 x 32, which it lacks:
#     prints "VESA: Mode not found" and ends at once.
# Standard output goes to a file so that the message can be read exactly.
source "$(dirname "$0")/dosbox_lib.sh"
dos_build=$1
case "$3" in
  novesa) program=DEMO800.EXE machine=vgaonly message="VESA not supported" waits=1 ;;
  nomode) program=MODETEST.EXE machine=svga_s3 message="VESA: Mode not found" waits=0 ;;
  *) dos_fail "unknown case $3" ;;
esac
dos_prepare "$2" "$dos_build/$program"
w=$DOS_WORK
dos_config "$machine" max
mapfile -t lines < <(dos_exit_code_lines "$program > OUT.TXT")
dos_batch "${lines[@]}"
dos_start_display
dos_start 60
if [ "$waits" = 1 ]; then
  # DOSBox writes the redirected output when the program ends, so the
  # message is read after the key; until then the program must wait.
  sleep 3
  [ -e "$w/RC.TXT" ] && dos_fail "ended without waiting for a key"
  dos_focus
  xdotool key space
fi
dos_wait_file "$w/RC.TXT" 20
dos_wait_exit 20
[ "$(tr -d '\r' < "$w/OUT.TXT")" = "$message" ] || dos_fail "printed: $(cat -A "$w/OUT.TXT")"
# The set-up's failure status (VesaFailureStatus).
[ "$(tr -d ' \r\n' < "$w/RC.TXT")" = 1 ] || dos_fail "exit code $(cat "$w/RC.TXT")"
echo "PASS"
