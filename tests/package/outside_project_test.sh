#!/usr/bin/env bash
# An example program built as an outside project, both ways a project takes
# svgawin: add_subdirectory of this source tree, and find_package of a copy
# installed from this build tree. Each build must make the host program and
# the DOS program, and the host program must play the example's script to
# the example's golden images.
#   outside_project_test.sh SOURCE_DIR BUILD_DIR WORK_DIR EXAMPLE GOLDEN_DIR
set -euo pipefail
source=$(realpath "$1") build=$(realpath "$2") work=$(realpath -m "$3") example=$4
golden=$(realpath "$5")
exe=${example^^}
rm -rf "$work"
mkdir -p "$work"

fail() { echo "$1: $2" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail install "cmake --install failed"; }

# The whole CMakeLists.txt of an outside project; only the line that takes
# svgawin differs between the two routes.
write_project() {  # folder take-line
  cat >"$1/CMakeLists.txt" <<END
cmake_minimum_required(VERSION 3.25)
project($example CXX)
$2
svgawin_add_program($example SOURCES $example.cpp)
END
}

build_and_run() {  # route take-line
  local route=$1 app=$work/$1
  mkdir -p "$app"
  cp "$source/examples/$example/$example.cpp" "$source/examples/$example/$example.txt" "$app/"
  write_project "$app" "$2"
  cmake -S "$app" -B "$app/build" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" \
    >"$app/configure.log" 2>&1 || { cat "$app/configure.log"; fail "$route" "configure failed"; }
  cmake --build "$app/build" >"$app/build.log" 2>&1 ||
    { tail -40 "$app/build.log"; fail "$route" "build failed"; }
  [ -x "$app/build/$example" ] || fail "$route" "no host program build/$example"
  [ -s "$app/build/$exe.EXE" ] || fail "$route" "no DOS program build/$exe.EXE"
  (cd "$app" && "./build/$example" --headless --script "$example.txt") ||
    fail "$route" "the host program exited with $?"
  local shot
  for shot in $(awk '$1 == "shot" { print $2 }' "$app/$example.txt"); do
    compare -metric AE "$app/$shot" "$golden/$shot" null: 2>/dev/null ||
      fail "$route" "$shot differs from $golden/$shot"
  done
  echo "$route: $example and $exe.EXE built; the shots match"
}

build_and_run source "add_subdirectory(\"$source\" svgawin)"
build_and_run installed "find_package(svgawin CONFIG REQUIRED)"
