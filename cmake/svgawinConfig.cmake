# find_package(svgawin CONFIG): the toolkit's libraries as svgawin::<name>
# and svgawin_add_program (Program.cmake). In a host build: the core, the
# emulated PC and the front-end; in the DOS build that svgawin_add_program
# starts (SVGAWIN_DOS, set by the toolchain), the real-mode core.
include(CMakeFindDependencyMacro)
get_filename_component(_svgawin_share "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

set(SVGAWIN_CORE_OPTIONS -fno-exceptions -fno-rtti)
# As cmake/Core.cmake sets them for a program's own sources.
set(SVGAWIN_PROGRAM_NEW_OPTIONS "SHELL:-include mem/program_new.h"
    $<$<CXX_COMPILER_ID:GNU>:-Wno-mismatched-new-delete -Wno-free-nonheap-object
                             -Wno-mismatched-dealloc -Wno-use-after-free>)
set(SVGAWIN_HOST_ENTRY ${_svgawin_share}/entry/host/program_main.cpp)
set(SVGAWIN_DOS_ENTRY ${_svgawin_share}/entry/dos/program_main.cpp)
set(SVGAWIN_DOS_TOOLCHAIN ${CMAKE_CURRENT_LIST_DIR}/dos-toolchain.cmake)
get_filename_component(SVGAWIN_LIMITS_INCLUDE "${_svgawin_share}/../../include/svgawin/pc/dos/include"
                       ABSOLUTE)

if(SVGAWIN_DOS)
  include(${CMAKE_CURRENT_LIST_DIR}/svgawin-dos-targets.cmake)
  set(SVGAWIN_DOS_LINKER_SCRIPT ${_svgawin_share}/dos.ld)
  include(${CMAKE_CURRENT_LIST_DIR}/DosProgram.cmake)
else()
  find_dependency(PNG)
  find_dependency(PkgConfig)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  include(${CMAKE_CURRENT_LIST_DIR}/svgawin-host-targets.cmake)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/Program.cmake)
