#!/usr/bin/env bash
# The DOS budget figures of README.md and docs/guide.md are what the links
# print now: the guide's table (between its dos-budget markers) and the
# README's line are made again from the DOS tree's programs, and from the
# demo and ALLKINDS.EXE (every opt-in kind, tests/dos/programs/all_kinds.cpp)
# linked with SVGAWIN_PIXEL_FORMATS=32 in a DOS tree of its own, and must
# match. With DOCS_UPDATE=1 the two files are rewritten instead.
#   budget_test.sh SOURCE_DIR DOS_BUILD_DIR ELF_TO_MZ WORK_DIR PIXEL_FORMATS
set -euo pipefail
source=$(realpath "$1") dos=$(realpath "$2") converter=$(realpath "$3") work=$(realpath -m "$4")
formats=$5
if [ "$formats" != "8;15;16;24;32" ]; then
  echo "the figures are those of the default SVGAWIN_PIXEL_FORMATS, not $formats: skipped"
  exit 77
fi
rm -rf "$work"
mkdir -p "$work"

# What the converter prints for one linked program.
budget() {
  local name
  name=$(basename "$1" .elf)
  "$converter" "$1" "$work/${name#dos_}.EXE"
}

# The demo and the program of all kinds with 32 bits only: the libraries
# and those two, nothing else (the tests' folders are configured for
# ALLKINDS.EXE, not built).
cmake -S "$source" -B "$work/dos32" -G Ninja -DCMAKE_BUILD_TYPE= \
  -DCMAKE_TOOLCHAIN_FILE="$source/cmake/dos-toolchain.cmake" -DSVGAWIN_ELF_TO_MZ="$converter" \
  -DSVGAWIN_BUILD_TESTS=ON -DSVGAWIN_PIXEL_FORMATS=32 >"$work/dos32.txt"
cmake --build "$work/dos32" --target dos_DEMO800 dos_ALLKINDS >>"$work/dos32.txt"

demo800=$(budget "$dos/gui/demo/dos_DEMO800.elf")
# "NAME.EXE: code 1 bytes, 2 free[; far code 5 bytes, 6 free]; data 3 bytes
# (+ 8,192 stack), 4 free" as a row of the table.
row() {
  sed -E -e 's/; data /; far code - bytes, - free; data /; s/(far code [0-9,]+ bytes, [0-9,]+ free); far code - bytes, - free/\1/' \
    -e 's/^([A-Z0-9]+\.EXE): code ([0-9,]+) bytes, ([0-9,]+) free; far code ([-0-9,]+) bytes, ([-0-9,]+) free; data ([0-9,]+) bytes \(\+ 8,192 stack\), ([0-9,]+) free$/| `\1`'"$1"' | \2 | \3 | \4 | \5 | \6 | \7 |/'
}
{
  echo '| program | code | free | far code | free | data (+ 8,192 stack) | free |'
  echo '|---|--:|--:|--:|--:|--:|--:|'
  echo "$demo800" | row ""
  budget "$dos/gui/demo/dos_DEMO640.elf" | row ""
  # Every example the DOS tree links, in the order of their folders' names.
  for elf in "$dos"/examples/*/dos_*.elf; do
    budget "$elf" | row ""
  done
  budget "$dos/tests/dos/programs/dos_ALLKINDS.elf" | row ' (every opt-in kind)'
  budget "$work/dos32/gui/demo/dos_DEMO800.elf" | row ' with `SVGAWIN_PIXEL_FORMATS=32`'
  budget "$work/dos32/tests/dos/programs/dos_ALLKINDS.elf" | row ' (every opt-in kind) with `SVGAWIN_PIXEL_FORMATS=32`'
} >"$work/table.md"
echo "    $demo800" >"$work/line.md"

# Prints FILE with the lines between the markers of each kind (table,
# line) replaced by what was made for it.
replaced() {
  awk -v table="$work/table.md" -v line="$work/line.md" '
    /<!-- dos-budget-(table|line): begin/ {
      print
      new = $0 ~ /-table:/ ? table : line
      while ((getline text < new) > 0) print text
      close(new)
      skip = 1
      next
    }
    /<!-- dos-budget-(table|line): end/ { skip = 0 }
    !skip { print }
  ' "$1"
}

status=0
for file in docs/guide.md README.md; do
  if ! grep -q '<!-- dos-budget-line: begin' "$source/$file"; then
    echo "$file: no dos-budget-line markers" >&2
    status=1
    continue
  fi
  replaced "$source/$file" >"$work/$(basename "$file")"
  if cmp -s "$work/$(basename "$file")" "$source/$file"; then continue; fi
  if [ "${DOCS_UPDATE:-}" = 1 ]; then
    cp "$work/$(basename "$file")" "$source/$file"
    echo "$file: rewritten with the figures the build prints now"
  else
    echo "$file: the DOS budget figures are not what the build prints now; they are:" >&2
    cat "$work/line.md" "$work/table.md" >&2
    echo "(DOCS_UPDATE=1 ctest -R DocsDosBudget rewrites them)" >&2
    status=1
  fi
done
exit $status
