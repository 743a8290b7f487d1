#!/usr/bin/env bash
# DosHeapLimit: HEAPLIM.EXE in DOSBox prints, line for line, what its host
# twin prints (tests/mem/heap_limit.txt, checked on the host by
# MemHeapLimitHost): the same requests granted and refused by the heap of
# the same size, and the same statuses from the block interface.
#   heap_limit_test.sh DOS_BUILD_DIR WORK_DIR EXPECTED.txt
source "$(dirname "$0")/dosbox_lib.sh"
dos_build=$1
expected=$3
dos_prepare "$2" "$dos_build/HEAPLIM.EXE"
w=$DOS_WORK
dos_config svga_s3 max
mapfile -t lines < <(dos_exit_code_lines "HEAPLIM.EXE > OUT.TXT")
dos_batch "${lines[@]}"
dos_start_display
dos_start 60
# The program waits for a key after its last line; DOSBox writes the
# redirected output when it ends.
sleep 3
dos_focus
xdotool key space
dos_wait_file "$w/RC.TXT" 20
dos_wait_exit 20
[ "$(tr -d ' \r\n' < "$w/RC.TXT")" = 0 ] || dos_fail "exit code $(cat "$w/RC.TXT")"
tr -d '\r' < "$w/OUT.TXT" > "$w/out.txt"
diff -u "$expected" "$w/out.txt" >&2 || dos_fail "DOS lines differ from the host's"
echo "PASS"
