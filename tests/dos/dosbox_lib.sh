# Shared steps of the DOSBox tests: a private X display, one DOSBox running
# a batch file in a work folder, input through xdotool, and screenshots
# through DOSBox's own capture (Ctrl+F5), which saves the emulated screen
# exactly, pixel for pixel. Sourced by the test scripts; every process it
# starts is ended by its own id when the script exits.

set -euo pipefail

DOS_WORK=""       # folder mounted as C:
DOS_XVFB_PID=""
DOS_BOX_PID=""
DOS_WINDOW=""
DOS_SHOT_SERIAL=0

dos_fail() {
  echo "FAIL: $*" >&2
  exit 1
}

dos_cleanup() {
  if [ -n "$DOS_BOX_PID" ] && kill -0 "$DOS_BOX_PID" 2>/dev/null; then
    kill "$DOS_BOX_PID" 2>/dev/null || true
    wait "$DOS_BOX_PID" 2>/dev/null || true
  fi
  if [ -n "$DOS_XVFB_PID" ]; then
    kill "$DOS_XVFB_PID" 2>/dev/null || true
    wait "$DOS_XVFB_PID" 2>/dev/null || true
  fi
}
trap dos_cleanup EXIT

# dos_prepare WORK_DIR FILE...: an empty work folder holding the files.
dos_prepare() {
  DOS_WORK=$1
  shift
  rm -rf "$DOS_WORK"
  mkdir -p "$DOS_WORK/capture"
  local f
  for f in "$@"; do
    [ -f "$f" ] || dos_fail "missing $f (is the DOS tree built?)"
    cp "$f" "$DOS_WORK/"
  done
}

# The settings come from svgawin-dosbox, the command users run their DOS
# programs with, so that the tests run them as users do.
SVGAWIN_DOSBOX=${SVGAWIN_DOSBOX:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts/svgawin-dosbox}

# dos_config MACHINE CYCLES [XMS [CORE]]: writes $DOS_WORK/dosbox.conf that
# runs RUN.BAT and closes DOSBox when it ends, with no sound devices; XMS is
# true (the default) or false, CORE dynamic (the default), normal or auto.
# The memory is $DOS_MEMSIZE MB (16 unless set).
dos_config() {
  local xms=()
  [ "${3:-true}" = true ] || xms=(--no-xms)
  "$SVGAWIN_DOSBOX" "$DOS_WORK/RUN.BAT" --print-config --machine "$1" --cycles "$2" \
    --core "${4:-dynamic}" --memsize "${DOS_MEMSIZE:-16}" "${xms[@]}" --no-sound \
    --captures "$DOS_WORK/capture" > "$DOS_WORK/dosbox.conf" ||
    dos_fail "svgawin-dosbox refused the settings"
}

# dos_batch LINE...: RUN.BAT with these lines, then "exit".
dos_batch() {
  { echo "@echo off"; printf '%s\r\n' "$@"; echo "exit"; } > "$DOS_WORK/RUN.BAT"
}

# dos_exit_code_lines PROGRAM [FILE]: batch lines that run PROGRAM and write
# its exit code to FILE, RC.TXT unless given (0-31, or "32+").
dos_exit_code_lines() {
  echo "$1"
  local i rc=${2:-RC.TXT}
  echo "if errorlevel 32 goto rcbig"
  for i in $(seq 31 -1 1); do echo "if errorlevel $i goto rc$i"; done
  echo "echo 0 > $rc"
  echo "goto done"
  for i in $(seq 1 31); do echo ":rc$i"; echo "echo $i > $rc"; echo "goto done"; done
  echo ":rcbig"; echo "echo 32+ > $rc"
  echo ":done"
}

# dos_start_display: a fresh Xvfb on a free display number; a display that
# does not open gets one more try on another number.
dos_start_display() {
  local candidate n launches=0
  for candidate in $(seq 1 20); do
    [ $launches -ge 2 ] && break
    n=$(( 100 + ( $$ * 7 + candidate * 131 + RANDOM ) % 800 ))
    if [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; then continue; fi
    launches=$(( launches + 1 ))
    Xvfb ":$n" -noreset -screen 0 1024x768x24 >"$DOS_WORK/xvfb.log" 2>&1 &
    DOS_XVFB_PID=$!
    local t
    for t in $(seq 1 50); do
      if DISPLAY=":$n" xdotool getmouselocation >/dev/null 2>&1; then
        export DISPLAY=":$n"
        return 0
      fi
      kill -0 "$DOS_XVFB_PID" 2>/dev/null || break
      sleep 0.1
    done
    kill "$DOS_XVFB_PID" 2>/dev/null || true
    wait "$DOS_XVFB_PID" 2>/dev/null || true
    DOS_XVFB_PID=""
    echo "display :$n did not open; retrying" >&2
  done
  dos_fail "no X display"
}

# dos_start TIMEOUT_SECONDS: DOSBox on the work folder, its window found.
# When DOSBox cannot open its window the display gets one more chance.
dos_start() {
  dos_start_once "$1" && return 0
  echo "DOSBox did not open a window: $(tail -2 "$DOS_WORK/dosbox.log"); retrying" >&2
  dos_cleanup
  DOS_BOX_PID="" DOS_XVFB_PID=""
  dos_start_display
  dos_start_once "$1" || dos_fail "no DOSBox window: $(tail -3 "$DOS_WORK/dosbox.log")"
}

dos_start_once() {
  ( cd "$DOS_WORK" && SDL_AUDIODRIVER=dummy exec timeout "$1" dosbox -conf dosbox.conf \
      -noconsole >dosbox.log 2>&1 ) &
  DOS_BOX_PID=$!
  local t
  for t in $(seq 1 100); do
    DOS_WINDOW=$(xdotool search --class dosbox 2>/dev/null | head -1 || true)
    if [ -n "$DOS_WINDOW" ]; then
      xdotool windowfocus "$DOS_WINDOW" 2>/dev/null || true
      return 0
    fi
    kill -0 "$DOS_BOX_PID" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# dos_wait_exit SECONDS: waits for DOSBox to close by itself.
dos_wait_exit() {
  local t
  for t in $(seq 1 $(( $1 * 10 ))); do
    if ! kill -0 "$DOS_BOX_PID" 2>/dev/null; then
      wait "$DOS_BOX_PID" 2>/dev/null || true
      DOS_BOX_PID=""
      return 0
    fi
    sleep 0.1
  done
  dos_fail "DOSBox did not end"
}

# dos_wait_file FILE SECONDS
dos_wait_file() {
  local t
  for t in $(seq 1 $(( $2 * 10 ))); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  dos_fail "no $1 after $2 s"
}

# dos_wait_size FILE BYTES SECONDS
dos_wait_size() {
  local t
  for t in $(seq 1 $(( $3 * 10 ))); do
    [ "$(stat -c %s "$1" 2>/dev/null || echo 0)" = "$2" ] && return 0
    sleep 0.1
  done
  dos_fail "$1 is not $2 bytes after $3 s"
}

dos_focus() { xdotool windowfocus "$DOS_WINDOW" 2>/dev/null || true; }

# dos_shot FILE: the emulated screen as DOSBox captures it.
dos_shot() {
  rm -f "$DOS_WORK"/capture/*.png
  dos_focus
  xdotool key ctrl+F5
  local t f
  for t in $(seq 1 50); do
    f=$(ls "$DOS_WORK"/capture/*.png 2>/dev/null | head -1 || true)
    if [ -n "$f" ] && identify "$f" >/dev/null 2>&1; then
      mv "$f" "$1"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# dos_pixel FILE X Y: the pixel as RRGGBB.
dos_pixel() {
  convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | sed -n 2p | grep -o '#[0-9A-F]\{6\}' | tr -d '#'
}

# dos_differing FILE_A FILE_B: the number of pixels that differ.
dos_differing() {
  compare -metric AE "$1" "$2" null: 2>&1 || true
}

# dos_wait_screen EXPECTED.png SHOT.png SECONDS: polls DOSBox's screen until
# it equals EXPECTED; the last capture is left in SHOT. Fails with the count
# of differing pixels when it never does.
dos_wait_screen() {
  local deadline=$(( $(date +%s) + $3 )) differing=""
  while :; do
    if dos_shot "$2"; then
      differing=$(dos_differing "$1" "$2")
      [ -n "${DOS_KEEP_POLLS:-}" ] && cp "$2" "${2%.png}-$(date +%s.%N)-$differing.png"
      [ "$differing" = "0" ] && return 0
    fi
    [ "$(date +%s)" -ge "$deadline" ] && break
    sleep 0.1
  done
  compare "$1" "$2" "${2%.png}-diff.png" 2>/dev/null || true
  dos_fail "$2 differs from $1 in $differing pixels (see ${2%.png}-diff.png)"
}

# dos_wait_pixel X Y RRGGBB SECONDS: polls until the pixel has that colour.
dos_wait_pixel() {
  local deadline=$(( $(date +%s) + $4 )) shot="$DOS_WORK/poll.png"
  while :; do
    if dos_shot "$shot" && [ "$(dos_pixel "$shot" "$1" "$2")" = "$3" ]; then return 0; fi
    [ "$(date +%s)" -ge "$deadline" ] && dos_fail "pixel ($1, $2) never became $3"
    sleep 0.3
  done
}

# The scripts' key names are the host's: DOS_KEY_PLACES (set by the tests'
# build) is the host's key table, printed at build time by
# tools/key_places.cpp as "NAME CODE PLAIN SHIFT CTRL ALT" lines: a place's
# script name, its DOM code and its four words. So any name the headless
# runner takes, and so any window or page recording, can be typed into
# DOSBox, which reads the X key's place and gives the program its BIOS's
# word for the key with the keys held, as the host's table does.
DOS_KEY_PLACES=${DOS_KEY_PLACES:-}

# dos_x_key CODE: the X key at the place of a DOM code. The keypad's keys
# are named as without Num Lock, the X server's state: the level X gives
# them alone, so xdotool adds no modifier to reach them; DOSBox's own Num
# Lock, which the BIOS keeps (programs/num_lock.cpp turns it on, as the
# scripts' names read), makes them digits.
dos_x_key() {
  local keypad=(KP_Insert KP_End KP_Down KP_Next KP_Left KP_Begin KP_Right KP_Home KP_Up KP_Prior)
  case "$1" in
    Key[A-Z]) echo "${1#Key}" | tr A-Z a-z ;;
    Digit[0-9]) echo "${1#Digit}" ;;
    F[1-9]|F1[0-2]) echo "$1" ;;
    Enter) echo Return ;;
    Escape|Tab|Insert|Delete|Home|End) echo "$1" ;;
    Backspace) echo BackSpace ;;
    Space|Minus|Equal|Backslash|Semicolon|Comma|Period|Slash) echo "$1" | tr A-Z a-z ;;
    BracketLeft) echo bracketleft ;;
    BracketRight) echo bracketright ;;
    Quote) echo apostrophe ;;
    Backquote) echo grave ;;
    PageUp) echo Prior ;;
    PageDown) echo Next ;;
    ArrowUp|ArrowDown|ArrowLeft|ArrowRight) echo "${1#Arrow}" ;;
    Numpad[0-9]) echo "${keypad[${1#Numpad}]}" ;;
    NumpadDecimal) echo KP_Delete ;;
    NumpadDivide|NumpadMultiply|NumpadSubtract|NumpadAdd|NumpadEnter) echo "KP_${1#Numpad}" ;;
    *) return 1 ;;
  esac
}

# dos_place NAME: the table's line of a place's script name.
dos_place() {
  [ -n "$DOS_KEY_PLACES" ] && [ -s "$DOS_KEY_PLACES" ] ||
    dos_fail "no key table (DOS_KEY_PLACES: ${DOS_KEY_PLACES:-unset}; is the host tree built?)"
  awk -v name="$1" '$1 == name { print; found = 1; exit } END { exit !found }' "$DOS_KEY_PLACES"
}

# dos_key_name NAME: the xdotool key (with its modifiers) for a script's
# `key NAME`: a place's name after any of shift+, ctrl+ and alt+, each at
# most once. Fails with a line saying why for an unknown name and for the
# keys DOSBox keeps for itself (Ctrl with F1 and F4-F12, Alt with F12 or
# Enter: its mapper, captures, speed, shutdown and full screen), which the
# program would never see. One place where DOSBox's BIOS is not a PC's:
# under Num Lock, Shift with the keypad's digits and point still gives the
# digit (a PC gives the cursor word, as the host does), so such a name is
# typed as the grey key of that word (shift+kp7, 4700h, as home) and
# shift+kp5 (4C00h, which no other key gives) is refused. alt+kpN is typed
# by dos_script_key.
dos_key_name() {
  local name=$1 shift="" ctrl="" alt="" place code word x
  while :; do
    case "$name" in
      shift+*) [ -z "$shift" ] || break; shift=shift+ ;;
      ctrl+*) [ -z "$ctrl" ] || break; ctrl=ctrl+ ;;
      alt+*) [ -z "$alt" ] || break; alt=alt+ ;;
      *) break ;;
    esac
    name=${name#*+}
  done
  place=$(dos_place "$name") || { echo "unknown key $1"; return 1; }
  read -r _ code _ <<< "$place"
  case "$ctrl$alt:$name" in
    ctrl+*:f1|ctrl+*:f[4-9]|ctrl+*:f1[0-2]|*alt+:f12|*alt+:enter)
      echo "DOSBox keeps $1 for itself"; return 1 ;;
    :kp[0-9]|:kpperiod)
      if [ -n "$shift" ]; then
        read -r _ _ _ word _ <<< "$place"
        code=$(awk -v word="$word" '$3 == word && $2 !~ /^Numpad/ { print $2; exit }' "$DOS_KEY_PLACES")
        [ -n "$code" ] || { echo "DOSBox gives $1 as the digit, not ${word}h"; return 1; }
        shift=""
      fi ;;
  esac
  x=$(dos_x_key "$code") || { echo "no X key for $code"; return 1; }
  echo "$shift$ctrl$alt$x"
}

# dos_script_key WHERE NAME: one key of a script into DOSBox: plain `key`
# (no NAME) as the space bar, alt+kpN as Alt held over the keypad's digits
# of N (the code DOSBox's BIOS composes, as the host does), any other name
# as its key.
dos_script_key() {
  local x i digit
  dos_focus
  if [ -z "$2" ]; then
    xdotool key space
    return
  fi
  if [[ "$2" =~ ^alt\+kp([1-9][0-9]{0,2})$ ]] && [ "${BASH_REMATCH[1]}" -le 255 ]; then
    xdotool keydown Alt_L
    for (( i = 0; i < ${#BASH_REMATCH[1]}; i++ )); do
      digit=${BASH_REMATCH[1]:i:1}
      xdotool key "$(dos_x_key "Numpad$digit")"
    done
    xdotool keyup Alt_L
    return
  fi
  x=$(dos_key_name "$2") || dos_fail "$1: $x"
  xdotool key "$x"
}

# dos_script_type LINE GAP: the text of a `type` line (all after "type "),
# one key each GAP seconds.
dos_script_type() {
  local text=${1#*type } i
  dos_focus
  for (( i = 0; i < ${#text}; i++ )); do
    xdotool type -- "${text:i:1}"
    sleep "$2"
  done
}
