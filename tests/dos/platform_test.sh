#!/usr/bin/env bash
# DosPlatform: PLATTEST.EXE and FONTDUMP.EXE in DOSBox (S3 board, XMS).
#   platform_test.sh DOS_BUILD_DIR WORK_DIR
# Checks on DOSBox's own screen capture that every 64 KB bank of the
# 800 x 600 x 32 screen got its colour through the window, that the glyphs
# drawn from the ROM font pointer match the dumped 8 x 16 font, that the
# mouse handler saw the X pointer's position and button, and the exit code.
source "$(dirname "$0")/dosbox_lib.sh"
dos_build=$1
dos_prepare "$2" "$dos_build/PLATTEST.EXE" "$dos_build/FONTDUMP.EXE"
w=$DOS_WORK
dos_config svga_s3 max
mapfile -t lines < <(echo "FONTDUMP.EXE > FONTDUMP.TXT"; dos_exit_code_lines "PLATTEST.EXE > OUT.TXT")
dos_batch "${lines[@]}"
dos_start_display
dos_start 60

# Ready: the program turns pixel (0, 599) black when its own checks passed.
dos_wait_pixel 0 599 000000 30
dos_shot "$w/screen.png" || dos_fail "no capture"

colours=(FF0000 00FF00 0000FF FFFF00 00FFFF FF00FF 808080 FFFFFF)
for bank in $(seq 0 28); do
  offset=$(( bank * 65536 + 32768 ))
  x=$(( offset % 3200 / 4 )) y=$(( offset / 3200 ))
  got=$(dos_pixel "$w/screen.png" $x $y)
  [ "$got" = "${colours[bank % 8]}" ] || dos_fail "bank $bank: pixel ($x, $y) is $got"
done

# 256 glyphs of 8, 14 and 16 rows (DOSBox may show a file before all of it
# is written, so the size is waited for).
dos_wait_size "$w/FONT8.BIN" 2048 10
dos_wait_size "$w/FONT14.BIN" 3584 10
dos_wait_size "$w/FONT16.BIN" 4096 10
# The 8 x 8 font's upper half (codes 128-255) comes from a second table.
[ -n "$(od -An -v -tx1 -j 1024 -N 1024 "$w/FONT8.BIN" | tr -d ' 0\n')" ] ||
  dos_fail "codes 128-255 of FONT8.BIN are blank"

# "DOS" in the 8 x 16 font, white on black, at (8, 2).
convert "$w/screen.png" -crop 24x16+8+2 -depth 8 txt:- | sed 1d |
  awk '{ split($1, p, /[,:]/); print p[1], p[2], ($0 ~ /#FFFFFF/) ? 1 : 0 }' | sort -n -k2 -k1 \
  > "$w/glyphs.txt"
expected=""
for row in $(seq 0 15); do
  for code in 68 79 83; do
    byte=$(od -An -tu1 -j $(( code * 16 + row )) -N 1 "$w/FONT16.BIN" | tr -d ' ')
    for bit in 7 6 5 4 3 2 1 0; do expected+="$(( (byte >> bit) & 1 ))"; done
  done
done
got=$(awk '{ printf "%s", $3 }' "$w/glyphs.txt")
[ "$got" = "$expected" ] || dos_fail "glyphs differ from FONT16.BIN"

# The mouse handler: X pointer to (123, 45), a left click, then a key.
dos_focus
xdotool mousemove --window "$DOS_WINDOW" 400 300
sleep 0.3
xdotool mousemove --window "$DOS_WINDOW" 123 45
sleep 0.3
xdotool click 1
sleep 0.3
xdotool key space
dos_wait_exit 20
[ "$(tr -d ' \r\n' < "$w/RC.TXT")" = 0 ] || dos_fail "exit code $(cat "$w/RC.TXT"): $(cat "$w/OUT.TXT")"
grep -q "^mouse 123 45" "$w/OUT.TXT" || dos_fail "mouse handler saw: $(cat "$w/OUT.TXT")"
grep -q "^buttons 1 1" "$w/OUT.TXT" || dos_fail "buttons: $(cat "$w/OUT.TXT")"
echo "PASS"
