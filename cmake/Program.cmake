# svgawin_add_program(<name> SOURCES <files...> [DEFINITIONS <definitions...>]
#                     [DOS_NAME <NAME>] [OUTPUT_DIRECTORY <dir>] [HEAP_BYTES <n>]
#                     [FILES <files...>] [DOS_FAR_CODE])
#
# A program of one's own, from sources that define ProgramMain (gui/program.h),
# made by one configure and one build into <dir> (default: the caller's
# CMAKE_CURRENT_BINARY_DIR):
#   <name>          the host program: the emulated PC in an SDL2 window, or
#                   headless from a script (--headless --script FILE)
#   <NAME>.EXE      the real-mode DOS program; DOS_NAME defaults to <name>
#                   in upper case and must be a DOS name of 1-8 characters
#   <name>.html     with <name>.js, <name>.wasm, svgawin.js and svgawin.css:
#                   the program's browser page, when emscripten is found and
#                   SVGAWIN_WEB_PAGES is on (the default)
#   <name>_program  a library of the program's own code, for its tests
# svgawin's own programs' pages go to the site folder of its web tree.
# HEAP_BYTES (default 8192, at most 65536) sizes the program's heap
# (mem/memory.h) alike on every platform: its new-expressions and MemAlloc
# run out at the same point on the host, in the browser and on DOS, where
# the heap takes that much of the data segment's free space. The
# program's sources are compiled with mem/program_new.h included first,
# which routes their new and delete to that heap.
# FILES are data files the program reads from its drive C: its page ships
# them in the page's folder (each must have an 8.3 name; a folder given
# there ships its contents, subfolders kept); on the host and on DOS drive
# C: is a folder of the user's (--files DIR).
# On DOS a program whose code does not fit one 64 KB segment gets the
# toolkit's opt-in code (the kinds beyond the five of every program,
# dialogs, memory, files, text) in a second code segment by itself;
# DOS_FAR_CODE puts it there even when the program would fit one, leaving
# the first segment to the program's own code.
# It works alike after add_subdirectory(<svgawin>) and after
# find_package(svgawin CONFIG) of an installed copy. The DOS programs and
# the pages are built by a second and a third build tree (the real-mode and
# the WebAssembly toolchain), configured and built as part of the caller's
# build; all their paths are svgawin's own or inside the caller's build tree.

# Refuses, in one line that says why, a name the build could not make into
# the programs it promises.
function(_svgawin_check_names name dos_name)
  set(where "svgawin_add_program(${name})")
  if(NOT name MATCHES "^[A-Za-z0-9_.+-]+$")
    message(FATAL_ERROR "${where}: '${name}' is not a program name "
                        "(letters, digits and _ . + - only: it names files and targets)")
  endif()
  foreach(target ${name} ${name}_program)
    if(TARGET ${target})
      message(FATAL_ERROR "${where}: '${target}', a target this program makes, "
                          "is already a target of the project; give the program another name")
    endif()
  endforeach()
  # DOS opens these devices whatever the extension: CON.EXE never runs.
  set(devices CON AUX NUL PRN COM1 COM2 COM3 COM4 LPT1 LPT2 LPT3 CLOCK$)
  string(TOUPPER "${dos_name}" upper)
  if(upper IN_LIST devices)
    message(FATAL_ERROR "${where}: '${dos_name}' is a DOS device name, so DOS would never run "
                        "${dos_name}.EXE; give another with DOS_NAME")
  endif()
  string(LENGTH "${dos_name}" length)
  if(NOT dos_name MATCHES "^[A-Z0-9_-]+$" OR length GREATER 8)
    message(FATAL_ERROR "${where}: '${dos_name}' is not a DOS program "
                        "name (1-8 of A-Z 0-9 _ -); give one with DOS_NAME")
  endif()
  get_property(owner GLOBAL PROPERTY SVGAWIN_DOS_NAME_${dos_name})
  if(owner)
    message(FATAL_ERROR "${where}: ${dos_name}.EXE is already the DOS program of '${owner}'; "
                        "give one of them another DOS_NAME")
  endif()
  set_property(GLOBAL PROPERTY SVGAWIN_DOS_NAME_${dos_name} ${name})
endfunction()

function(svgawin_add_program name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "DOS_FAR_CODE" "DOS_NAME;OUTPUT_DIRECTORY;HEAP_BYTES"
                        "SOURCES;DEFINITIONS;FILES")
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "svgawin_add_program(${name}): no SOURCES")
  endif()
  if(NOT ARG_DOS_NAME)
    string(TOUPPER "${name}" ARG_DOS_NAME)
  endif()
  _svgawin_check_names("${name}" "${ARG_DOS_NAME}")
  if(NOT ARG_OUTPUT_DIRECTORY)
    set(ARG_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  if(NOT DEFINED ARG_HEAP_BYTES)
    set(ARG_HEAP_BYTES 8192)
  endif()
  if(NOT ARG_HEAP_BYTES MATCHES "^[0-9]+$" OR ARG_HEAP_BYTES GREATER 65536)
    message(FATAL_ERROR "svgawin_add_program(${name}): HEAP_BYTES '${ARG_HEAP_BYTES}' is not a "
                        "number of bytes from 0 to 65536")
  endif()
  set(sources)
  foreach(source ${ARG_SOURCES})
    get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND sources "${source}")
  endforeach()

  add_library(${name}_program STATIC ${sources})
  # The header is found through svgawin's include folder, in the source
  # tree and in an installed copy alike.
  target_compile_options(${name}_program PRIVATE ${SVGAWIN_CORE_OPTIONS}
                         ${SVGAWIN_PROGRAM_NEW_OPTIONS})
  target_compile_definitions(${name}_program PRIVATE ${ARG_DEFINITIONS})
  # An #include of what DOS lacks stops at once, on every platform.
  target_include_directories(${name}_program SYSTEM BEFORE PRIVATE ${SVGAWIN_LIMITS_INCLUDE})
  target_link_libraries(${name}_program PUBLIC
                        svgawin::gui svgawin::vesa svgawin::svga svgawin::mouse svgawin::xms
                        svgawin::mem svgawin::text svgawin::files)
  set(heap SVGAWIN_HEAP_BYTES=${ARG_HEAP_BYTES})
  set(files)
  foreach(file ${ARG_FILES})
    get_filename_component(file "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND files "${file}")
  endforeach()

  if(SVGAWIN_WEB)
    set(output "${ARG_OUTPUT_DIRECTORY}")
    if(SVGAWIN_OWN_DOS_TREE)
      set(output "${SVGAWIN_WEB_SITE}")
    endif()
    _svgawin_add_web_program(${name} "${output}" "${files}")
    target_compile_definitions(${name} PRIVATE ${heap})
    return()
  endif()
  if(SVGAWIN_DOS)
    set(far_code)
    if(ARG_DOS_FAR_CODE)
      set(far_code FAR_CODE)
    endif()
    add_dos_program(${ARG_DOS_NAME} SOURCES ${SVGAWIN_DOS_ENTRY} LIBS ${name}_program
                    OUTPUT_DIRECTORY "${ARG_OUTPUT_DIRECTORY}" ${far_code})
    target_compile_definitions(dos_${ARG_DOS_NAME} PRIVATE ${heap})
    return()
  endif()

  add_executable(${name} ${SVGAWIN_HOST_ENTRY})
  target_compile_definitions(${name} PRIVATE SVGAWIN_PROGRAM_NAME="${name}" ${heap})
  target_link_libraries(${name} PRIVATE ${name}_program svgawin::frontend_program)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${ARG_OUTPUT_DIRECTORY}")

  # svgawin's own programs get their DOS twins and pages from its own DOS
  # and web trees; any other program's are built by the trees of the
  # caller's build, which repeat this call.
  if(SVGAWIN_OWN_DOS_TREE)
    return()
  endif()
  set(call "${name} DOS_NAME ${ARG_DOS_NAME} OUTPUT_DIRECTORY \"${ARG_OUTPUT_DIRECTORY}\"")
  if(ARG_DOS_FAR_CODE)
    string(APPEND call " DOS_FAR_CODE")
  endif()
  string(APPEND call " HEAP_BYTES ${ARG_HEAP_BYTES} SOURCES")
  foreach(source ${sources})
    string(APPEND call " \"${source}\"")
  endforeach()
  if(ARG_DEFINITIONS)
    string(APPEND call " DEFINITIONS")
    foreach(definition ${ARG_DEFINITIONS})
      string(APPEND call " \"${definition}\"")
    endforeach()
  endif()
  # The page of the web tree ships them; the paths are absolute, as the
  # nested trees' sources are generated elsewhere.
  if(files)
    string(APPEND call " FILES")
    foreach(file ${files})
      string(APPEND call " \"${file}\"")
    endforeach()
  endif()
  set_property(GLOBAL APPEND PROPERTY SVGAWIN_PROGRAMS ${name})
  set_property(GLOBAL PROPERTY SVGAWIN_PROGRAM_${name} "${call}")
  get_property(scheduled GLOBAL PROPERTY SVGAWIN_TREES_SCHEDULED)
  if(NOT scheduled)
    set_property(GLOBAL PROPERTY SVGAWIN_TREES_SCHEDULED ON)
    cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _svgawin_add_program_trees)
  endif()
endfunction()

# The caller's programs again, in a generated project that takes the core
# from svgawin's sources or from the installed package, for one toolchain.
function(_svgawin_write_program_tree folder project languages)
  set(content "cmake_minimum_required(VERSION 3.25)\nproject(${project} ${languages})\n")
  if(SVGAWIN_SOURCE_DIR)
    string(APPEND content "add_subdirectory(\"${SVGAWIN_SOURCE_DIR}\" svgawin)\n")
  else()
    string(APPEND content "find_package(svgawin CONFIG REQUIRED PATHS \"${svgawin_DIR}\"\n                      NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)\n")
  endif()
  get_property(programs GLOBAL PROPERTY SVGAWIN_PROGRAMS)
  foreach(name ${programs})
    get_property(call GLOBAL PROPERTY SVGAWIN_PROGRAM_${name})
    string(APPEND content "svgawin_add_program(${call})\n"
      "set(includes \"$<JOIN:$<TARGET_PROPERTY:${name}_program,INCLUDE_DIRECTORIES>,;>\")\n"
      "if(includes)\n  target_include_directories(${name}_program PRIVATE \${includes})\nendif()\n")
  endforeach()
  file(GENERATE OUTPUT "${folder}/CMakeLists.txt" CONTENT "${content}")
endfunction()

function(_svgawin_add_program_trees)
  include(ExternalProject)
  # The DOS tree. The depths of svgawin's raster library from its sources;
  # an installed package's DOS libraries keep the ones they were built with.
  set(folder ${CMAKE_BINARY_DIR}/svgawin-dos)
  _svgawin_write_program_tree("${folder}" svgawin_dos_programs "C CXX ASM")
  set(depends)
  if(TARGET svgawin_elf_to_mz)
    set(depends DEPENDS svgawin_elf_to_mz)
  endif()
  set(formats)
  if(SVGAWIN_SOURCE_DIR AND DEFINED SVGAWIN_PIXEL_FORMATS)
    string(REPLACE ";" "|" formats "${SVGAWIN_PIXEL_FORMATS}")
    set(formats -DSVGAWIN_PIXEL_FORMATS=${formats} LIST_SEPARATOR |)
  endif()
  ExternalProject_Add(svgawin_dos_programs
    SOURCE_DIR ${folder}
    BINARY_DIR ${folder}/build
    CMAKE_ARGS -G ${CMAKE_GENERATOR}
               -DCMAKE_TOOLCHAIN_FILE=${SVGAWIN_DOS_TOOLCHAIN}
               -DCMAKE_BUILD_TYPE=
               -DSVGAWIN_ELF_TO_MZ=$<TARGET_FILE:svgawin::elf_to_mz>
    ${formats}
    ${depends}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    USES_TERMINAL_BUILD ON)

  # The web tree, when it can be built: emscripten, and the web libraries
  # (svgawin's sources with the host's font converter, or a package
  # installed from a build that had emscripten).
  if(NOT SVGAWIN_WEB_PAGES)
    return()
  endif()
  find_program(SVGAWIN_EMCC em++)
  set(web_args)
  if(NOT SVGAWIN_EMCC)
    message(STATUS "svgawin: emscripten not found: the programs get no browser pages")
    return()
  elseif(TARGET svgawin_psf2rom)
    set(web_args -DSVGAWIN_PSF2ROM=$<TARGET_FILE:svgawin_psf2rom>
                 -DSVGAWIN_CONSOLE_FONTS=${SVGAWIN_CONSOLE_FONTS} DEPENDS svgawin_psf2rom)
  elseif(NOT EXISTS "${svgawin_DIR}/svgawin-web-targets.cmake")
    message(STATUS "svgawin: the package has no web libraries (emscripten was missing when it "
                   "was built): the programs get no browser pages")
    return()
  endif()
  set(folder ${CMAKE_BINARY_DIR}/svgawin-web)
  _svgawin_write_program_tree("${folder}" svgawin_web_programs "C CXX")
  ExternalProject_Add(svgawin_web_programs
    SOURCE_DIR ${folder}
    BINARY_DIR ${folder}/build
    CMAKE_ARGS -G ${CMAKE_GENERATOR}
               -DCMAKE_TOOLCHAIN_FILE=${SVGAWIN_WEB_TOOLCHAIN}
               -DCMAKE_BUILD_TYPE=Release
    ${web_args}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    USES_TERMINAL_BUILD ON)
endfunction()
