#!/usr/bin/env bash
# DEMO800.EXE in DOSBox with memsize=1: DOSBox's XMS driver is there but has
# no extended memory to hand out, so every allocation of a drag fails. The
# host program plays the same drag script with --xms-kb 0, and every shot of
# DOSBox must equal the host's: the drags work, without an outline, and
# leave the screen as the host leaves it.
#   dos_memsize_test.sh DOS_BUILD_DIR HOST_PROGRAM WORK_DIR SCRIPT
#
# The DOSBox steps are those of tests/dos/demo_e2e.sh (program_e2e.sh), run from a private
# copy in which only the host's XMS size differs, with the machine's memory
# size given to the settings (DOS_MEMSIZE); the copy and the settings used
# are checked so that a change there shows up here.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dos_tests=$(cd "$here/../dos" && pwd)
work=$(realpath -m "$3")
copy="$work/harness"
rm -rf "$work"
mkdir -p "$copy"
cp "$dos_tests/dosbox_lib.sh" "$dos_tests/demo_e2e.sh" "$dos_tests/program_e2e.sh" "$copy/"

sed -i 's/^    no-xms) xms=false host_options+=(--no-xms) ;;$/    no-xms) xms=true host_options+=(--xms-kb 0) ;;/' \
  "$copy/program_e2e.sh"
grep -q 'host_options+=(--xms-kb 0)' "$copy/program_e2e.sh" ||
  { echo "FAIL: no no-xms case to change in program_e2e.sh" >&2; exit 1; }

export SVGAWIN_DOSBOX="$here/../../scripts/svgawin-dosbox" DOS_MEMSIZE=1
bash "$copy/demo_e2e.sh" "$1" "$2" "$work/run" 800 "$4" no-xms
grep -q '^memsize=1$' "$work/run/dosbox.conf" || { echo "FAIL: DOSBox did not run with memsize=1" >&2; exit 1; }
