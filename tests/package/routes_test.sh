#!/usr/bin/env bash
# Every route from svgawin's sources to an outside program's host program,
# DOS program, page and debug checks, with a space in every path:
# - svgawin's sources copied to a folder with a space, built as
#   scripts/build.sh release builds them (the tests left out) and installed
#   to a prefix with a space: the package must hold the debug libraries and
#   the two commands;
# - an outside project (a folder with a space) of two programs, `settings`
#   (the example) and `careless` (a control created before any form), built
#   by one configure and one build per route: the installed package in
#   Release and Debug, and svgawin's sources by add_subdirectory. Each makes
#   the host programs and the EXEs, the page where pages are on, and the
#   misuse report exactly in the Debug builds, the page shipping the data
#   file the example names (FILES); and with the web toolchain
#   itself, on both routes, the page alone; a program that grows past its
#   code segment leaves no EXE of the build before;
# - the Release build's page served by the installed svgawin-serve and
#   opened in headless Chromium (page_test.mjs): its start screen is the
#   host program's, and its drive C: holds the shipped file;
# - the installed svgawin-dosbox: what it hands DOSBox, and the example's
#   SETTINGS.EXE played in DOSBox with its settings against the host program
#   (tests/dos/program_e2e.sh): the mouse works as in the host window.
#   routes_test.sh SOURCE_DIR DOS_BUILD_DIR WORK_DIR NODE_MODULES
set -euo pipefail
source=$(realpath "$1") dos_build=$(realpath "$2") work=$(realpath -m "$3") modules=$(realpath -m "$4")
rm -rf "$work"
mkdir -p "$work"
# The builds (and the nested trees' builds) share the test's processors.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
fail() { echo "FAIL $1: $2" >&2; exit 1; }
log_tail() { tail -30 "$1" >&2; }

# ---- svgawin from a folder with a space, installed to a prefix with one ----
copy="$work/svgawin src" prefix="$work/pre fix"
mkdir -p "$copy"
for item in CMakeLists.txt LICENSE cmake pc svga mouse xms mem text files vesa gui frontend web tools \
            examples scripts; do
  cp -r "$source/$item" "$copy/"
done
tree="$copy/build/re lease"
cmake -S "$copy" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSVGAWIN_BUILD_TESTS=OFF \
  >"$work/svgawin-configure.log" 2>&1 || { log_tail "$work/svgawin-configure.log"; fail svgawin "configure failed"; }
cmake --build "$tree" >"$work/svgawin-build.log" 2>&1 ||
  { log_tail "$work/svgawin-build.log"; fail svgawin "build failed"; }
[ -s "$tree/dos/DEMO800.EXE" ] || fail svgawin "no dos/DEMO800.EXE"
cmake --install "$tree" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { log_tail "$work/install.log"; fail install "cmake --install failed"; }
for file in lib/svgawin/host/libsvgawin_gui.a lib/svgawin/host/debug/libsvgawin_gui.a \
            lib/svgawin/dos/libsvgawin_gui.a bin/svgawin-dosbox bin/svgawin-serve; do
  [ -e "$prefix/$file" ] || fail install "no $file in the package"
done
pages=false
[ -e "$prefix/lib/svgawin/web/libsvgawin_gui.a" ] && pages=true
echo "ok   svgawin built from '$copy' and installed to '$prefix' (web libraries: $pages)"

# ---- The outside project, by every route ----
app="$work/my programs"
mkdir -p "$app"
cp "$source/examples/settings/settings.cpp" "$source/examples/settings/settings.txt" "$app/"
cat >"$app/careless.cpp" <<'END'
#include "gui/elements.h"
#include "gui/program.h"
#include "mouse/mouse.h"
#include "vesa/vesa.h"

static Element Desktop, Early;
static InputState Input;

void ProgramMain() {
  StartScreen(640, 480, 32);
  CreateControl(&Early, 1, KindButton, 1, 10, 10, 80, 20, "Early");  // before any form
  CreateForm(&Desktop, 1, 0, 0, 0, 0, "Desktop");
  ShowCursor();
  for (bool done = false; !done;) {
    HideCursor();
    DrawAll();
    ShowCursor();
    SampleInput(&Input);
    done = Input.KeyWaiting;
  }
  RestoreTextMode();
}
END
echo key >"$app/end.txt"
# A data file the example ships (FILES): its page must put it on drive C:.
echo "Shipped with the program." >"$app/NOTE.TXT"
# The report names the record (it has no id yet) with its kind and caption.
report='svgawin: a control is created before any form \(the record at 0x[0-9a-f]+, Button "Early"\)$'

# route | the line that takes svgawin | configure options | page expected | report expected
routes=(
  "installed Release|find_package(svgawin CONFIG REQUIRED)|-DCMAKE_BUILD_TYPE=Release|$pages|no"
  "installed Debug|find_package(svgawin CONFIG REQUIRED)|-DCMAKE_BUILD_TYPE=Debug -DSVGAWIN_WEB_PAGES=OFF|false|yes"
  "installed, no build type|find_package(svgawin CONFIG REQUIRED)|-DSVGAWIN_WEB_PAGES=OFF|false|no"
  "source Debug|add_subdirectory(\"$copy\" svgawin)|-DCMAKE_BUILD_TYPE=Debug|$pages|yes"
)
for entry in "${routes[@]}"; do
  IFS='|' read -r route take options page expect_report <<<"$entry"
  project="$app/$route"
  mkdir -p "$project"
  cat >"$project/CMakeLists.txt" <<END
cmake_minimum_required(VERSION 3.25)
project(mine CXX)
$take
svgawin_add_program(settings SOURCES ../settings.cpp FILES ../NOTE.TXT)
svgawin_add_program(careless SOURCES ../careless.cpp)
END
  build="$project/build dir"
  read -ra configure_options <<<"$options"
  cmake -S "$project" -B "$build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" "${configure_options[@]}" \
    >"$project/configure.log" 2>&1 || { log_tail "$project/configure.log"; fail "$route" "configure failed"; }
  cmake --build "$build" >"$project/build.log" 2>&1 ||
    { log_tail "$project/build.log"; fail "$route" "build failed"; }
  for file in settings careless SETTINGS.EXE CARELESS.EXE; do
    [ -s "$build/$file" ] || fail "$route" "no $file in the build folder"
  done
  for file in settings.html settings.js settings.wasm careless.html svgawin.js svgawin.css; do
    if $page; then
      [ -s "$build/$file" ] || fail "$route" "no $file in the build folder"
    else
      [ ! -e "$build/$file" ] || fail "$route" "$file made with the pages off"
    fi
  done
  ! $page || grep -aqF /files/NOTE.TXT "$build/settings.wasm" ||
    fail "$route" "the page does not ship NOTE.TXT on its drive C:"
  "$build/careless" --headless --script "$app/end.txt" >"$project/careless.out" 2>"$project/careless.err" ||
    fail "$route" "careless exited with $?: $(head -3 "$project/careless.err")"
  if [ "$expect_report" = yes ]; then
    grep -qE "$report" "$project/careless.err" || fail "$route" "no \"$report\" on stderr: $(cat "$project/careless.err")"
  else
    ! grep -q "^svgawin: " "$project/careless.err" || fail "$route" "a report without NDEBUG off: $(cat "$project/careless.err")"
  fi
  echo "ok   $route: host programs, EXEs$($page && echo ", pages"), reports $expect_report"
done
release="$app/installed Release/build dir"

# A program that grows past its code segment: the build stops with the one
# line that says by how much, and the EXE of the build before is gone.
grows="$app/grows"
mkdir -p "$grows"
cat >"$grows/grows.cpp" <<'END'
#include "gui/program.h"

void ProgramMain() {
#ifdef GROW
  asm volatile(".fill 70000, 1, 0x90");  // 70,000 bytes of code
#endif
}
END
cat >"$grows/CMakeLists.txt" <<'END'
cmake_minimum_required(VERSION 3.25)
project(grows CXX)
find_package(svgawin CONFIG REQUIRED)
option(GROW "" OFF)
if(GROW)
  set(definitions DEFINITIONS GROW)
endif()
svgawin_add_program(grows SOURCES grows.cpp ${definitions})
END
for grow in OFF ON; do
  status=0
  { cmake -S "$grows" -B "$grows/build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" -DSVGAWIN_WEB_PAGES=OFF \
      -DGROW=$grow && cmake --build "$grows/build"; } >"$grows/build-$grow.log" 2>&1 || status=$?
  if [ $grow = OFF ]; then
    [ $status -eq 0 ] && [ -s "$grows/build/GROWS.EXE" ] ||
      { log_tail "$grows/build-$grow.log"; fail grows "the small program did not build"; }
  else
    [ $status -ne 0 ] || fail grows "the program over its code segment built"
    grep -q "GROWS.EXE: the code segment is [0-9,]* bytes over its 65,536" "$grows/build-$grow.log" ||
      { log_tail "$grows/build-$grow.log"; fail grows "no line saying by how much the code is over"; }
    [ ! -e "$grows/build/GROWS.EXE" ] || fail grows "the GROWS.EXE of the build before is still there"
  fi
done
echo "ok   a program over its code segment: one line, and no EXE left"

# The same project configured with the web toolchain itself: the pages alone.
if $pages; then
  for entry in "web toolchain, installed|find_package(svgawin CONFIG REQUIRED)|$prefix/share/svgawin/cmake/web-toolchain.cmake" \
               "web toolchain, source|add_subdirectory(\"$copy\" svgawin)|$copy/cmake/web-toolchain.cmake"; do
    IFS='|' read -r route take toolchain <<<"$entry"
    project="$app/$route"
    mkdir -p "$project"
    printf '%s\n' "cmake_minimum_required(VERSION 3.25)" "project(mine CXX)" "$take" \
      "svgawin_add_program(settings SOURCES ../settings.cpp FILES ../NOTE.TXT)" >"$project/CMakeLists.txt"
    build="$project/build dir"
    cmake -S "$project" -B "$build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      >"$project/configure.log" 2>&1 || { log_tail "$project/configure.log"; fail "$route" "configure failed"; }
    cmake --build "$build" >"$project/build.log" 2>&1 ||
      { log_tail "$project/build.log"; fail "$route" "build failed"; }
    for file in settings.html settings.js settings.wasm svgawin.js svgawin.css; do
      [ -s "$build/$file" ] || fail "$route" "no $file in the build folder"
    done
    grep -aqF /files/NOTE.TXT "$build/settings.wasm" ||
      fail "$route" "the page does not ship NOTE.TXT on its drive C:"
    echo "ok   $route: the page"
  done
fi

# ---- The page, served and opened as its user does ----
if $pages && command -v node >/dev/null; then
  status=0
  node "$source/tests/package/page_test.mjs" --serve "$prefix/bin/svgawin-serve" --folder "$release" \
    --program settings --modules "$modules" --work "$work/page" --file "$app/NOTE.TXT" || status=$?
  [ $status -eq 0 ] || [ $status -eq 77 ] || fail page "the page test failed"
else
  echo "skip the page: emscripten or node is missing"
fi

# ---- DOSBox through the installed command ----
# What it hands DOSBox, seen through a stand-in on PATH.
stand_in="$work/stand-in"
mkdir -p "$stand_in"
cat >"$stand_in/dosbox" <<END
#!/bin/sh
[ "\$1" = -conf ] && cp "\$2" "$work/handed.conf"
END
chmod +x "$stand_in/dosbox"
PATH="$stand_in:$PATH" "$prefix/bin/svgawin-dosbox" "$release/SETTINGS.EXE" --cycles 20000 ||
  fail svgawin-dosbox "exited with $?"
for line in "autolock=false" "machine=svga_s3" "cycles=fixed 20000" "xms=true" \
            "mount c \"$release\"" "SETTINGS.EXE" "exit"; do
  grep -qxF "$line" "$work/handed.conf" || fail svgawin-dosbox "no line '$line' in what it handed DOSBox"
done
echo "ok   svgawin-dosbox SETTINGS.EXE runs DOSBox on the build folder"

# The example's script in DOSBox with those settings, against the host program.
if command -v dosbox >/dev/null && command -v Xvfb >/dev/null && command -v xdotool >/dev/null &&
   command -v compare >/dev/null; then
  run="$work/dos run"
  mkdir -p "$run"
  cp "$release/SETTINGS.EXE" "$dos_build/FONTDUMP.EXE" "$dos_build/NUMLOCK.EXE" "$run/"
  SVGAWIN_DOSBOX="$prefix/bin/svgawin-dosbox" bash "$source/tests/dos/program_e2e.sh" "$run" SETTINGS.EXE \
    "$release/settings" "$work/dos e2e" 640 480 "$app/settings.txt" ||
    fail dosbox "SETTINGS.EXE in DOSBox differs from the host program"
  echo "ok   SETTINGS.EXE in DOSBox with svgawin-dosbox's settings plays the script as the host program"
else
  echo "skip SETTINGS.EXE in DOSBox: dosbox, Xvfb, xdotool or imagemagick missing"
fi
