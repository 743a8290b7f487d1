#!/usr/bin/env bash
# A program end to end: its DOS executable in DOSBox against the host
# program on the same script.
#   program_e2e.sh DOS_BUILD_DIR EXE HOST_PROGRAM WORK_DIR WIDTH HEIGHT SCRIPT
#                  [no-xms] [data=FILE]... [folder=DIR]
# EXE is the executable's path inside DOS_BUILD_DIR (DEMO800.EXE,
# examples/settings/SETTINGS.EXE). FONTDUMP.EXE first saves DOSBox's ROM
# fonts, which the host program is given, and NUMLOCK.EXE turns Num Lock on,
# as the script's key names read; the host program plays SCRIPT headless;
# then the same script is played in DOSBox through xdotool (the key names as
# dosbox_lib.sh types them), and every "shot" must equal the host's, pixel
# for pixel. DOSBox's screen is polled until it does
# (a pass there takes far longer than on the host), so a shot fails only
# when the screen never gets there. The script may end with a plain "key"
# or let the program end by itself (an OK button, the last window closed):
# either way it must exit with code 0 and DOSBox close once the batch file
# has gone on. With no-xms neither machine has an XMS driver. With
# data=FILE (one or more) both folders (DOSBox's mounted drive C: and the
# host program's) start with a copy of each FILE, and the files the two
# programs leave there under the first FILE's base name (BASE.*: the file
# itself, a temporary or a backup beside it) must be the same, names and
# contents. With folder=DIR the program starts in a copy of DIR (its
# subfolders kept) on each machine, holding nothing else: DOSBox mounts it
# as drive D: and makes it current (C: keeps the programs, the fonts and the
# shots), the host program gets it as its drive C: (--files); the two
# copies must be the same afterwards.
source "$(dirname "$0")/dosbox_lib.sh"
dos_build=$(realpath "$1") exe_path=$2 host_program=$(realpath "$3") work=$(realpath -m "$4")
width=$5 height=$6 script=$(realpath "$7")
exe=$(basename "$exe_path" .EXE)
xms=true host_options=() data=() folder=""
for option in "${@:8}"; do
  case "$option" in
    no-xms) xms=false host_options+=(--no-xms) ;;
    data=*) data+=("$(realpath "${option#data=}")") ;;
    folder=*) folder=$(realpath "${option#folder=}") ;;
    *) dos_fail "unknown option $option" ;;
  esac
done
[ -x "$host_program" ] || dos_fail "missing $host_program"
dos_prepare "$work" "$dos_build/$exe_path" "$dos_build/FONTDUMP.EXE" "$dos_build/NUMLOCK.EXE"
mkdir -p "$work/host" "$work/dos"
for file in "${data[@]}"; do
  [ -f "$file" ] || dos_fail "missing $file"
  cp "$file" "$work/"
  cp "$file" "$work/host/"
done
program="$exe.EXE" rc=RC.TXT setup=()
if [ -n "$folder" ]; then
  [ -d "$folder" ] || dos_fail "missing folder $folder"
  cp -R "$folder" "$work/folder"
  cp -R "$folder" "$work/host-folder"
  host_options+=(--files "$work/host-folder")
  # The host path relative to DOSBox's own folder (the work folder): a DOS
  # command line has room for 127 characters, a build tree's path may not.
  setup=("mount d folder" "D:") program="C:\\$exe.EXE" rc="C:\\RC.TXT"
fi
dos_config svga_s3 max "$xms"
mapfile -t lines < <(echo "FONTDUMP.EXE > FONTDUMP.TXT"; echo NUMLOCK.EXE
                     [ ${#setup[@]} -eq 0 ] || printf '%s\n' "${setup[@]}"
                     dos_exit_code_lines "$program" "$rc")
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
# (the demo and every example keep the desktop's title at the top), grey
# behind an active window, blue when the desktop is the active form.
deadline=$(( $(date +%s) + 30 ))
until dos_shot "$work/ready.png" &&
      [ "$(identify -format %wx%h "$work/ready.png")" = "${width}x$height" ] &&
      [[ "$(dos_pixel "$work/ready.png" $(( width / 2 )) 2)" =~ ^(3C3C3C|0000FF)$ ]]; do
  [ "$(date +%s)" -ge "$deadline" ] && dos_fail "$exe did not start"
  sleep 0.3
done

# Time for the program to take in one input event before the next: with
# cycles=max (dynamic core) an idle pass of DEMO800 takes well under a
# millisecond here (pass_rate.sh: about 16,000 passes a second idle, 4,900
# with the mouse gliding; at fixed 3000, DOSBox's default, 199 and 77) and a
# pass that draws everything about 4.5 ms (225 a second; 6.4 at fixed 3000),
# so 0.25 s spans many passes even on a loaded machine.
# The driver keeps only the latest state: two events inside one pass would
# merge (a press and its release would never be seen).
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
if [ ${#data[@]} -gt 0 ]; then
  base=$(basename "${data[0]}"); base=${base%.*}
  left() { ( cd "$1" && for f in "$base".*; do [ -f "$f" ] && echo "$f $(md5sum < "$f")"; done ) | sort; }
  [ "$(left "$work")" = "$(left "$work/host")" ] ||
    dos_fail "the files left differ: DOSBox: $(left "$work" | tr '\n' ';') host: $(left "$work/host" | tr '\n' ';')"
  echo "same files: $(left "$work" | cut -d' ' -f1 | tr '\n' ' ')"
fi
if [ -n "$folder" ]; then
  diff -r "$work/folder" "$work/host-folder" >/dev/null ||
    dos_fail "the folders differ afterwards: $(diff -rq "$work/folder" "$work/host-folder" | head -3)"
fi
echo "PASS"
