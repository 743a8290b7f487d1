# find_package(svgawin CONFIG): the toolkit's libraries as svgawin::<name>
# and svgawin_add_program (Program.cmake). In a host build: the core, the
# emulated PC and the front-end, built with NDEBUG for every build type but
# Debug, which gets the debug libraries (the misuse reports); in the DOS
# and web builds that svgawin_add_program starts (SVGAWIN_DOS or
# SVGAWIN_WEB, set by their toolchains), the real-mode or WebAssembly core.
include(CMakeFindDependencyMacro)
get_filename_component(_svgawin_share "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

set(SVGAWIN_CORE_OPTIONS -fno-exceptions -fno-rtti)
# As cmake/Core.cmake sets them for a program's own sources.
set(SVGAWIN_PROGRAM_NEW_OPTIONS "SHELL:-include mem/program_new.h"
    $<$<CXX_COMPILER_ID:GNU>:-Wno-mismatched-new-delete -Wno-free-nonheap-object
                             -Wno-mismatched-dealloc -Wno-use-after-free>)
set(SVGAWIN_HOST_ENTRY ${_svgawin_share}/entry/host/program_main.cpp)
set(SVGAWIN_DOS_ENTRY ${_svgawin_share}/entry/dos/program_main.cpp)
set(SVGAWIN_WEB_ENTRY ${_svgawin_share}/entry/web/program_main.cpp)
set(SVGAWIN_WEB_LIBRARY ${_svgawin_share}/web/library_svgawin.js)
set(SVGAWIN_WEB_PAGES_DIR ${_svgawin_share}/web)
set(SVGAWIN_DOS_TOOLCHAIN ${CMAKE_CURRENT_LIST_DIR}/dos-toolchain.cmake)
set(SVGAWIN_WEB_TOOLCHAIN ${CMAKE_CURRENT_LIST_DIR}/web-toolchain.cmake)
option(SVGAWIN_WEB_PAGES "Make a browser page of every program when emscripten is found" ON)
get_filename_component(SVGAWIN_LIMITS_INCLUDE "${_svgawin_share}/../../include/svgawin/pc/dos/include"
                       ABSOLUTE)

if(SVGAWIN_DOS)
  include(${CMAKE_CURRENT_LIST_DIR}/svgawin-dos-targets.cmake)
  set(SVGAWIN_DOS_LINKER_SCRIPT ${_svgawin_share}/dos.ld)
  include(${CMAKE_CURRENT_LIST_DIR}/DosProgram.cmake)
elseif(SVGAWIN_WEB)
  if(NOT EXISTS ${CMAKE_CURRENT_LIST_DIR}/svgawin-web-targets.cmake)
    message(FATAL_ERROR "svgawin: this package has no web libraries (emscripten was missing "
                        "when it was built)")
  endif()
  include(${CMAKE_CURRENT_LIST_DIR}/svgawin-web-targets.cmake)
  include(${CMAKE_CURRENT_LIST_DIR}/WebProgram.cmake)
else()
  find_dependency(PNG)
  find_dependency(PkgConfig)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  include(${CMAKE_CURRENT_LIST_DIR}/svgawin-host-targets.cmake)
  # A build type the package has no libraries of (none, RelWithDebInfo,
  # MinSizeRel) takes the first one listed: the release libraries.
  foreach(_svgawin_target svga mouse xms mem text files vesa gui platform emu frontend_headless
                          frontend_png frontend_window frontend_program elf_to_mz)
    get_target_property(_svgawin_types svgawin::${_svgawin_target} IMPORTED_CONFIGURATIONS)
    list(FIND _svgawin_types DEBUG _svgawin_debug)
    if(_svgawin_debug EQUAL 0 AND NOT _svgawin_types STREQUAL "DEBUG")
      list(REMOVE_AT _svgawin_types 0)
      list(APPEND _svgawin_types DEBUG)
      set_property(TARGET svgawin::${_svgawin_target} PROPERTY IMPORTED_CONFIGURATIONS ${_svgawin_types})
    endif()
  endforeach()
endif()
include(${CMAKE_CURRENT_LIST_DIR}/Program.cmake)
