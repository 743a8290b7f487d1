# Compiler settings shared by every target, and add_core_library() for the
# freestanding core (svga/, mouse/, xms/, vesa/, gui/).

add_compile_options(-Wall -Wextra)
if(SVGAWIN_SANITIZE AND NOT SVGAWIN_DOS)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # The test build counts the bytes stored into emulated video memory
  # (pc/emu/window.h); the benchmarked release build stores without it.
  add_compile_definitions(SVGAWIN_COUNT_VIDEO_WRITES)
endif()

# The core uses no exceptions, no RTTI and no hosted library on either
# platform, so that what builds on the host also builds for DOS.
set(SVGAWIN_CORE_OPTIONS -fno-exceptions -fno-rtti)

# A program's own sources: their new and delete routed to the toolkit's
# heap (mem/program_new.h, found through svgawin's include folder). gcc 12
# crashes in its checks that pair each delete with its new when the
# delete has an assembler name of its own, as those of the header have;
# the four warnings those checks serve are off for these sources.
set(SVGAWIN_PROGRAM_NEW_OPTIONS "SHELL:-include mem/program_new.h"
    $<$<CXX_COMPILER_ID:GNU>:-Wno-mismatched-new-delete -Wno-free-nonheap-object
                             -Wno-mismatched-dealloc -Wno-use-after-free>)

# svgawin_size_first(<sources...>): in the DOS tree these sources of the
# current folder are built with -Oz in place of -Os. It is for code a
# program runs seldom or once (creating and removing elements, the menu bar,
# list boxes and the other opt-in kinds, dialogs, files, the heap, text
# formatting, mode setting): about a tenth fewer bytes of the 64 KB code
# segment for a little speed where it does not show. The drawing primitives
# (svga/, xms/), the mouse and what the main loop runs every pass stay at -Os.
function(svgawin_size_first)
  if(SVGAWIN_DOS)
    set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS -Oz)
  endif()
endfunction()

# svgawin_movable(<sources...>): in the DOS tree these sources of the
# current folder are compiled so that the DOS link may move them into a
# second code segment when a program's code does not fit one (see
# tools/elf_to_mz/far_code.h): their objects carry the mark of
# pc/dos/far_code.h, they call through function pointers by the named
# indirect-call routines, and they build no jump tables (code addresses
# stored as data would not survive the move). It is for the opt-in parts
# of the toolkit, which a program reaches a few times a pass at most; a
# program that fits one segment runs them in it as before.
function(svgawin_movable)
  if(SVGAWIN_DOS)
    set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS
                 -fno-jump-tables -mretpoline-external-thunk
                 -include${PROJECT_SOURCE_DIR}/pc/dos/far_code.h)
  endif()
endfunction()

# Every library <name> of svgawin is the target svgawin_<name>, so that
# none of its names can be a program of the project that adds svgawin with
# add_subdirectory, and is used by its svgawin::<name> alias, the name an
# installed package gives it. Headers are included from the top of the tree
# ("gui/elements.h"), here and in an installed copy (include/svgawin).
function(svgawin_library_interface name)
  set(target svgawin_${name})
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
                                              $<INSTALL_INTERFACE:include/svgawin>)
  target_compile_features(${target} PUBLIC cxx_std_17)
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
  add_library(svgawin::${name} ALIAS ${target})
endfunction()

# add_core_library(<name> SOURCES <files...> [DEPENDS <targets...>]):
# the library svgawin_<name> (svgawin::<name>).
function(add_core_library name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;DEPENDS")
  add_library(svgawin_${name} STATIC ${ARG_SOURCES})
  svgawin_library_interface(${name})
  target_compile_options(svgawin_${name} PRIVATE ${SVGAWIN_CORE_OPTIONS})
  target_link_libraries(svgawin_${name} PUBLIC ${ARG_DEPENDS} svgawin::platform)
endfunction()
