#!/usr/bin/env bash
# DosFiles: FILEPROB.EXE in DOSBox on a mounted folder against its host twin
# on the emulated PC over a copy of the same folder.
#   files_test.sh DOS_BUILD_DIR HOST_PROBE WORK_DIR
# The probe writes, lists, reads back, renames and removes files in WORLD
# and tries the calls DOS refuses; its output (every status, size and byte
# read) and the folder it leaves (names, kinds, sizes, contents) must be the
# same on both machines.
source "$(dirname "$0")/dosbox_lib.sh"
dos_build=$1 probe=$(realpath "$2")
[ -x "$probe" ] || dos_fail "missing $probe"
dos_prepare "$3" "$dos_build/FILEPROB.EXE"
w=$DOS_WORK

# The folder both start from.
seed() {
  mkdir -p "$1/WORLD/SUB" "$1/WORLD/EMPTY"
  printf 'hello, world\r\n' > "$1/WORLD/README.TXT"
  printf 'read only\r\n' > "$1/WORLD/RO.TXT"
  printf 'inner' > "$1/WORLD/SUB/INNER.DAT"
}
seed "$w"
mkdir -p "$w/host"
seed "$w/host"

dos_config svga_s3 max
mapfile -t lines < <(dos_exit_code_lines "FILEPROB.EXE > OUT.TXT")
dos_batch "${lines[@]}"
dos_start_display
dos_start 60
dos_wait_file "$w/RC.TXT" 40
dos_wait_exit 20
[ "$(tr -d ' \r\n' < "$w/RC.TXT")" = 0 ] || dos_fail "exit code $(cat "$w/RC.TXT")"
"$probe" "$w/host" > "$w/host-out.txt" || dos_fail "the host probe failed"
dos_wait_file "$w/PROBE.TXT" 10
tr -d '\r' < "$w/PROBE.TXT" > "$w/dosbox.txt"

# Where DOSBox answers otherwise than DOS is documented to (the interrupt
# list's codes for each function, MS-DOS's folders), the emulated PC follows
# DOS: each such DOSBox line is put as DOS gives it before the comparison,
# and must be there as DOSBox gives it, so that a change on either side
# shows. DOSBOX_LINE|DOS_LINE, with the reason.
differences=(
  # 42h with an origin beyond 2: 01h invalid function.
  "seek 0 0 19 0 0 28 0 0 28 0 1 8 6 0 6|seek 0 0 19 0 0 28 0 0 28 0 1 1 6 0 6"
  # 3Dh with an access code beyond 2: 0Ch invalid access code.
  "open bad mode 5|open bad mode 12"
  # ".." above the top: DOSBox stays at the top; the folder has no "..".
  "open above 2|open above 3"
  # 3Ch on a folder: 05h access denied (3Ch gives 03h, 04h, 05h).
  "create over a folder 2|create over a folder 5"
  # 39h on an existing name: 05h access denied (39h gives 03h, 05h).
  "mkdir over a file 3|mkdir over a file 5"
  # A folder on the way missing: 03h path not found.
  "rename into no folder 2|rename into no folder 3"
  "delete in no folder 2|delete in no folder 3"
  # 41h cannot remove a folder: 05h access denied.
  "delete a folder 2|delete a folder 5"
)
for pair in "${differences[@]}"; do
  dosbox_line=${pair%%|*} dos_line=${pair#*|}
  grep -qxF -- "$dosbox_line" "$w/dosbox.txt" ||
    dos_fail "DOSBox no longer prints '$dosbox_line': the list of differences is out of date"
  awk -v from="$dosbox_line" -v to="$dos_line" '$0 == from { $0 = to } { print }' \
    "$w/dosbox.txt" > "$w/dosbox.tmp" && mv "$w/dosbox.tmp" "$w/dosbox.txt"
done
# A folder's size is 0 on DOS; DOSBox gives the host's.
sed -E 's/^ ([^ ]+) 16 [0-9]+$/ \1 16 0/' "$w/dosbox.txt" > "$w/dos.txt"
tr -d '\r' < "$w/host/PROBE.TXT" > "$w/host.txt"
grep -q '^done$' "$w/dos.txt" || dos_fail "FILEPROB.EXE did not finish: $(tail -3 "$w/dos.txt")"
diff -u "$w/dos.txt" "$w/host.txt" > "$w/output.diff" ||
  dos_fail "the outputs differ (DOSBox first): $(cat "$w/output.diff")"

tree() {
  ( cd "$1/WORLD" && find . -mindepth 1 -printf '%p %y %s\n' | sort &&
    find . -type f -print0 | sort -z | xargs -0 md5sum )
}
diff -u <(tree "$w") <(tree "$w/host") > "$w/folder.diff" ||
  dos_fail "the folders differ (DOSBox first): $(cat "$w/folder.diff")"
echo "PASS ($(wc -l < "$w/dos.txt") lines alike)"
