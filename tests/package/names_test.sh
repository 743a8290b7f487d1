#!/usr/bin/env bash
# Program names as an outside project gives them to svgawin_add_program
# (after add_subdirectory of this source tree): the names that cannot make
# the promised programs are refused at configure with one line saying why,
# and names that are svgawin's own libraries and tools work.
#   names_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source=$(realpath "$1") work=$(realpath -m "$2")
rm -rf "$work"
mkdir -p "$work"

# name | the project's calls (";" between lines) | what the configure must say
# ("" for a configure that must succeed)
cases=(
  "con|svgawin_add_program(con SOURCES p.cpp)|'CON' is a DOS device name, so DOS would never run CON.EXE"
  "aux|svgawin_add_program(aux SOURCES p.cpp)|'AUX' is a DOS device name"
  "nul|svgawin_add_program(nul SOURCES p.cpp)|'NUL' is a DOS device name"
  "prn|svgawin_add_program(Prn SOURCES p.cpp)|'PRN' is a DOS device name"
  "com4|svgawin_add_program(modem SOURCES p.cpp DOS_NAME COM4)|'COM4' is a DOS device name"
  "lpt1|svgawin_add_program(lpt1 SOURCES p.cpp)|'LPT1' is a DOS device name"
  "clock|svgawin_add_program(clock SOURCES p.cpp DOS_NAME CLOCK\$)|'CLOCK\$' is a DOS device name"
  "twins|svgawin_add_program(one SOURCES p.cpp DOS_NAME TWIN);svgawin_add_program(two SOURCES p.cpp DOS_NAME TWIN)|svgawin_add_program(two): TWIN.EXE is already the DOS program of 'one'"
  "space|svgawin_add_program(\"my app\" SOURCES p.cpp)|'my app' is not a program name"
  "taken|add_library(tool_program STATIC p.cpp);svgawin_add_program(tool SOURCES p.cpp)|'tool_program', a target this program makes, is already a target of the project"
  "long|svgawin_add_program(inventory SOURCES p.cpp)|'INVENTORY' is not a DOS program name"
  "svgawin's own names|svgawin_add_program(gui SOURCES p.cpp);svgawin_add_program(platform SOURCES p.cpp);svgawin_add_program(elf_to_mz SOURCES p.cpp DOS_NAME ELF2MZ);svgawin_add_program(emu SOURCES p.cpp)|"
)

failures=0
for entry in "${cases[@]}"; do
  IFS='|' read -r label calls expected <<<"$entry"
  project="$work/${label// /_}"
  mkdir -p "$project"
  echo 'void ProgramMain() {}' > "$project/p.cpp"
  { echo "cmake_minimum_required(VERSION 3.25)"
    echo "project(names CXX)"
    echo "add_subdirectory(\"$source\" svgawin)"
    echo "${calls//;/$'\n'}"
  } > "$project/CMakeLists.txt"
  status=0
  cmake -S "$project" -B "$project/build" -G Ninja -DSVGAWIN_WEB_PAGES=OFF \
    >"$project/configure.log" 2>&1 || status=$?
  # CMake wraps its messages; the line is read back joined.
  said=$(tr '\n' ' ' <"$project/configure.log" | tr -s ' ')
  if [ -z "$expected" ]; then
    if [ $status -ne 0 ]; then
      echo "FAIL $label: the configure failed:"; tail -20 "$project/configure.log"; failures=$((failures + 1))
    else
      echo "ok   $label: configured"
    fi
  elif [ $status -eq 0 ]; then
    echo "FAIL $label: the configure succeeded"; failures=$((failures + 1))
  elif [[ "$said" != *"$expected"* ]]; then
    echo "FAIL $label: the configure did not say \"$expected\":"; tail -20 "$project/configure.log"
    failures=$((failures + 1))
  else
    echo "ok   $label: refused ($expected)"
  fi
done
[ $failures -eq 0 ]
