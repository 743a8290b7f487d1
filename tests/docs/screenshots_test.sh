#!/usr/bin/env bash
# The README's screenshots still show what the programs draw: each script of
# docs/screenshots/ is played again and its shot compared with docs/.
# scripts/screenshots.sh makes them anew after a deliberate change.
#   screenshots_test.sh SOURCE_DIR BUILD_DIR WORK_DIR
set -euo pipefail
source=$(realpath "$1") build=$(realpath "$2") work=$(realpath -m "$3")
rm -rf "$work"
mkdir -p "$work"
status=0
# Each program runs in a folder of its own, its drive C:, with copies of
# its example's data files: the names there in upper case (ADDRESS.TXT).
data_files() {
  local f
  for f in "$1"/*; do
    case "$(basename "$f")" in *[a-z]*) ;; *) [ -f "$f" ] && cp "$f" "$2/" ;; esac
  done
  return 0
}
for script in "$source"/docs/screenshots/*.txt; do
  name=$(basename "$script" .txt)
  case "$name" in
    demo800) program=$build/frontend/demo800 ;;
    *)       program=$build/examples/$name/$name ;;
  esac
  # An example with a folder of sample files has it as its drive C:.
  files=()
  [ -d "$source/examples/$name/files" ] && files=(--files "$source/examples/$name/files")
  run=$work/$name
  mkdir -p "$run"
  data_files "$source/examples/$name" "$run"
  (cd "$run" && "$program" --headless --script "$script" "${files[@]}")
  if ! compare -metric AE "$run/$name.png" "$source/docs/$name.png" null: 2>/dev/null; then
    echo "docs/$name.png no longer matches what $name draws (run scripts/screenshots.sh)" >&2
    status=1
  fi
done
exit $status
