#!/usr/bin/env bash
# Makes the README's screenshots (docs/<program>.png) from the scripts in
# docs/screenshots/, with the headless host programs of the release tree.
# tests/docs checks that they still show what the programs draw.
#   scripts/screenshots.sh [BUILD_DIR]   (default: build/release, built first)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-}
if [ -z "$build" ]; then
  scripts/build.sh release >/dev/null
  build=build/release
fi
build=$(realpath "$build")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Each program runs in a folder of its own, its drive C:, with copies of
# its example's data files: the names there in upper case (ADDRESS.TXT).
data_files() {
  local f
  for f in "$1"/*; do
    case "$(basename "$f")" in *[a-z]*) ;; *) [ -f "$f" ] && cp "$f" "$2/" ;; esac
  done
  return 0
}
for script in docs/screenshots/*.txt; do
  name=$(basename "$script" .txt)
  case "$name" in
    demo800) program=$build/frontend/demo800 ;;
    *)       program=$build/examples/$name/$name ;;
  esac
  # An example with a folder of sample files has it as its drive C:.
  files=()
  [ -d "$PWD/examples/$name/files" ] && files=(--files "$PWD/examples/$name/files")
  run=$work/$name
  mkdir -p "$run"
  data_files "examples/$name" "$run"
  (cd "$run" && "$program" --headless --script "$OLDPWD/$script" "${files[@]}")
  cp "$run/$name.png" "docs/$name.png"
  echo "docs/$name.png"
done
