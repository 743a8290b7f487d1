#!/usr/bin/env bash
# DosFarCalls: FARCALLS.EXE in DOSBox, its far side in the second code
# segment: every kind of call across the segments gives what it gives
# inside one, and transfers nested deeper than they are kept track of stop
# the program with its own line and status 255.
#   far_calls_test.sh DOS_BUILD_DIR WORK_DIR
source "$(dirname "$0")/dosbox_lib.sh"
dos_build=$1
dos_prepare "$2" "$dos_build/FARCALLS.EXE"
w=$DOS_WORK
dos_config svga_s3 max
mapfile -t lines < <(dos_exit_code_lines "FARCALLS.EXE > OUT.TXT")
dos_batch "${lines[@]}" "FARCALLS.EXE deep > DEEP.TXT" "if errorlevel 255 goto deep255" \
  "echo other > DEEPRC.TXT" "goto deepdone" ":deep255" "echo 255 > DEEPRC.TXT" ":deepdone"
dos_start_display
dos_start 60
dos_wait_file "$w/DEEPRC.TXT" 30
dos_wait_exit 20
[ "$(tr -d ' \r\n' < "$w/RC.TXT")" = 0 ] || dos_fail "exit code $(cat "$w/RC.TXT")"
tr -d '\r' < "$w/OUT.TXT" > "$w/out.txt"
printf '%s ok\n' arguments structure variadic callbacks pointer constructor virtual > "$w/expected.txt"
diff -u "$w/expected.txt" "$w/out.txt" >&2 || dos_fail "calls across the segments went wrong"
[ "$(tr -d ' \r\n' < "$w/DEEPRC.TXT")" = 255 ] || dos_fail "deep: exit code $(cat "$w/DEEPRC.TXT"), not 255"
grep -q "^calls between the code segments nested too deeply" "$w/DEEP.TXT" ||
  dos_fail "deep: no line of its own: $(cat "$w/DEEP.TXT")"
echo "PASS"
