# svgawin_add_program(<name> SOURCES <files...> [DEFINITIONS <definitions...>]
#                     [DOS_NAME <NAME>] [OUTPUT_DIRECTORY <dir>])
#
# A program of one's own, from sources that define ProgramMain (gui/program.h),
# made by one configure and one build into <dir> (default: the caller's
# CMAKE_CURRENT_BINARY_DIR):
#   <name>          the host program: the emulated PC in an SDL2 window, or
#                   headless from a script (--headless --script FILE)
#   <NAME>.EXE      the real-mode DOS program; DOS_NAME defaults to <name>
#                   in upper case and must be a DOS name of 1-8 characters
#   <name>_program  a library of the program's own code, for its tests
# and, in the web tree (cmake/WebProgram.cmake), <name>.js, <name>.wasm and
# the page <name>.html.
# It works alike after add_subdirectory(<svgawin>) and after
# find_package(svgawin CONFIG) of an installed copy. The DOS programs are
# built by a second build tree with the real-mode toolchain, configured and
# built as part of the caller's build; all its paths are svgawin's own or
# inside the caller's build tree.

function(svgawin_add_program name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "DOS_NAME;OUTPUT_DIRECTORY" "SOURCES;DEFINITIONS")
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "svgawin_add_program(${name}): no SOURCES")
  endif()
  if(NOT ARG_DOS_NAME)
    string(TOUPPER "${name}" ARG_DOS_NAME)
  endif()
  string(LENGTH "${ARG_DOS_NAME}" length)
  if(NOT ARG_DOS_NAME MATCHES "^[A-Z0-9_-]+$" OR length GREATER 8)
    message(FATAL_ERROR "svgawin_add_program(${name}): '${ARG_DOS_NAME}' is not a DOS program "
                        "name (1-8 of A-Z 0-9 _ -); give one with DOS_NAME")
  endif()
  if(NOT ARG_OUTPUT_DIRECTORY)
    set(ARG_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  set(sources)
  foreach(source ${ARG_SOURCES})
    get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND sources "${source}")
  endforeach()

  add_library(${name}_program STATIC ${sources})
  target_compile_options(${name}_program PRIVATE ${SVGAWIN_CORE_OPTIONS})
  target_compile_definitions(${name}_program PRIVATE ${ARG_DEFINITIONS})
  target_link_libraries(${name}_program PUBLIC
                        svgawin::gui svgawin::vesa svgawin::svga svgawin::mouse svgawin::xms)

  if(SVGAWIN_WEB)
    _svgawin_add_web_program(${name})
    return()
  endif()
  if(SVGAWIN_DOS)
    add_dos_program(${ARG_DOS_NAME} SOURCES ${SVGAWIN_DOS_ENTRY} LIBS ${name}_program
                    OUTPUT_DIRECTORY ${ARG_OUTPUT_DIRECTORY})
    return()
  endif()

  add_executable(${name} ${SVGAWIN_HOST_ENTRY})
  target_compile_definitions(${name} PRIVATE SVGAWIN_PROGRAM_NAME="${name}")
  target_link_libraries(${name} PRIVATE ${name}_program svgawin::frontend_program)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIRECTORY})

  # svgawin's own programs get their DOS twins from its own DOS tree; any
  # other program's twin is built by the DOS tree of the caller's build.
  if(SVGAWIN_OWN_DOS_TREE)
    return()
  endif()
  set(call "${name} DOS_NAME ${ARG_DOS_NAME} OUTPUT_DIRECTORY \"${ARG_OUTPUT_DIRECTORY}\" SOURCES")
  foreach(source ${sources})
    string(APPEND call " \"${source}\"")
  endforeach()
  if(ARG_DEFINITIONS)
    string(APPEND call " DEFINITIONS")
    foreach(definition ${ARG_DEFINITIONS})
      string(APPEND call " \"${definition}\"")
    endforeach()
  endif()
  set_property(GLOBAL APPEND PROPERTY SVGAWIN_DOS_PROGRAMS ${name})
  set_property(GLOBAL PROPERTY SVGAWIN_DOS_PROGRAM_${name} "${call}")
  get_property(scheduled GLOBAL PROPERTY SVGAWIN_DOS_BUILD_SCHEDULED)
  if(NOT scheduled)
    set_property(GLOBAL PROPERTY SVGAWIN_DOS_BUILD_SCHEDULED ON)
    cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _svgawin_add_dos_build)
  endif()
endfunction()

# The DOS tree of the caller's programs: a generated project that takes the
# core from svgawin's sources or from the installed package (its DOS
# libraries) and makes each recorded program again, for DOS.
function(_svgawin_add_dos_build)
  set(folder ${CMAKE_BINARY_DIR}/svgawin-dos)
  set(content "cmake_minimum_required(VERSION 3.25)\nproject(svgawin_dos_programs C CXX ASM)\n")
  if(SVGAWIN_SOURCE_DIR)
    string(APPEND content "add_subdirectory(\"${SVGAWIN_SOURCE_DIR}\" svgawin)\n")
  else()
    string(APPEND content "find_package(svgawin CONFIG REQUIRED PATHS \"${svgawin_DIR}\" NO_DEFAULT_PATH)\n")
  endif()
  get_property(programs GLOBAL PROPERTY SVGAWIN_DOS_PROGRAMS)
  foreach(name ${programs})
    get_property(call GLOBAL PROPERTY SVGAWIN_DOS_PROGRAM_${name})
    string(APPEND content "svgawin_add_program(${call})\n"
      "set(includes \"$<JOIN:$<TARGET_PROPERTY:${name}_program,INCLUDE_DIRECTORIES>,;>\")\n"
      "if(includes)\n  target_include_directories(${name}_program PRIVATE \${includes})\nendif()\n")
  endforeach()
  file(GENERATE OUTPUT ${folder}/CMakeLists.txt CONTENT "${content}")

  include(ExternalProject)
  set(depends)
  if(TARGET svgawin_elf_to_mz)
    set(depends DEPENDS svgawin_elf_to_mz)
  endif()
  # The depths of svgawin's raster library from its sources; an installed
  # package's DOS libraries keep the ones they were built with.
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
endfunction()
