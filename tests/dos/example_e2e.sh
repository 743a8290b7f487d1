#!/usr/bin/env bash
# An example program end to end: its DOS executable in DOSBox against the
# host program on the same script.
#   example_e2e.sh DOS_BUILD_DIR HOST_PROGRAM WORK_DIR EXE WIDTH HEIGHT SCRIPT [no-xms]
# As demo_e2e.sh: DOSBox's ROM fonts are saved first and given to the host
# program, which plays SCRIPT headless; the script is then played in DOSBox
# through xdotool and every "shot" must equal the host's, pixel for pixel.
# The script may end with "key" or let the program end by itself (an OK
# button, the last window closed): either way it must exit with code 0 and
# DOSBox close once the batch file has gone on. With no-xms neither machine
# has an XMS driver.
source "$(dirname "$0")/dosbox_lib.sh"
dos_build=$(realpath "$1") host_program=$(realpath "$2") work=$(realpath -m "$3") exe=$4
width=$5 height=$6 script=$(realpath "$7")
xms=true host_options=()
case "${8:-}" in
  "") ;;
  no-xms) xms=false host_options=(--no-xms) ;;
  *) dos_fail "unknown option $8" ;;
esac
[ -x "$host_program" ] || dos_fail "missing $host_program"
dos_prepare "$work" "$dos_build/examples/${exe,,}/$exe.EXE" "$dos_build/FONTDUMP.EXE"
mkdir -p "$work/host" "$work/dos"
dos_config svga_s3 max "$xms"
mapfile -t lines < <(echo "FONTDUMP.EXE > FONTDUMP.TXT"; dos_exit_code_lines "$exe.EXE")
dos_batch "${lines[@]}"
dos_start_display
# Keep the X pointer off the DOSBox window until the script moves it.
xdotool mousemove 1020 760
dos_start 300

# Whole tables only: DOSBox may show a file before all of it is written.
dos_wait_size "$work/FONT8.BIN" 2048 20
dos_wait_size "$work/FONT14.BIN" 3584 20
dos_wait_size "$work/FONT16.BIN" 4096 20
( cd "$work/host" && "$host_program" --headless --script "$script" "${host_options[@]}" \
    --font8 "$work/FONT8.BIN" --font14 "$work/FONT14.BIN" --font16 "$work/FONT16.BIN" ) ||
  dos_fail "host program failed on $script"

# Ready when DOSBox shows the program's mode and the desktop's title bar
# (every example keeps the desktop's title at the top of the screen).
deadline=$(( $(date +%s) + 30 ))
until dos_shot "$work/ready.png" &&
      [ "$(identify -format %wx%h "$work/ready.png")" = "${width}x$height" ] &&
      [ "$(dos_pixel "$work/ready.png" $(( width / 2 )) 2)" = 3C3C3C ]; do
  [ "$(date +%s)" -ge "$deadline" ] && dos_fail "$exe did not start"
  sleep 0.3
done

# One input event per gap, as in demo_e2e.sh: the driver keeps only the
# latest state, so two events inside one pass would merge.
gap=0.25
button() { case "$1" in left) echo 1 ;; middle) echo 2 ;; right) echo 3 ;; *) dos_fail "button $1" ;; esac; }
number=0
while IFS= read -r line || [ -n "$line" ]; do
  number=$(( number + 1 ))
  line=${line%$'\r'}
  read -r command a b rest <<< "$line" || true
  case "$command" in
    ""|\#*) continue ;;
    move) xdotool mousemove --window "$DOS_WINDOW" "$a" "$b"; sleep $gap ;;
    press) dos_focus; xdotool mousedown "$(button "$a")"; sleep $gap ;;
    release) dos_focus; xdotool mouseup "$(button "$a")"; sleep $gap ;;
    wait) sleep "$(awk -v n="$a" 'BEGIN { print n * 0.05 }')" ;;
    sleep) sleep "$a" ;;
    key) dos_script_key "$script:$number" "$a"; [ -z "$a" ] || sleep $gap ;;
    type) dos_script_type "$line" $gap ;;
    shot) dos_wait_screen "$work/host/$a" "$work/dos/$a" 20; echo "same: $a" ;;
    *) dos_fail "$script:$number: unknown line" ;;
  esac
done < "$script"

dos_wait_file "$work/RC.TXT" 30
dos_wait_exit 30
[ "$(tr -d ' \r\n' < "$work/RC.TXT")" = 0 ] || dos_fail "exit code $(cat "$work/RC.TXT")"
echo "PASS"
