# add_dos_program(<EXE name without .EXE> SOURCES <files...> [LIBS <targets...>]
#                 [OUTPUT_DIRECTORY <dir>] [FAR_CODE])
# Links the sources with the real-mode platform (target `platform`) and the
# linker script SVGAWIN_DOS_LINKER_SCRIPT into <dir>/<name>.EXE (default:
# the top of the DOS build tree) through the ELF-to-MZ converter
# SVGAWIN_ELF_TO_MZ, which prints the bytes used and free in the code and
# data segments (or by how much the program overflows them). Used in the
# DOS tree only, from any folder, by this project and, installed, by
# programs of one's own. A program whose code overflows its segment is
# linked again with the toolkit's movable code in a second code segment;
# FAR_CODE puts it there even when the program would fit one.
function(add_dos_program name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "FAR_CODE" "OUTPUT_DIRECTORY" "SOURCES;LIBS")
  if(NOT ARG_OUTPUT_DIRECTORY)
    set(ARG_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
  endif()
  set(elf dos_${name})
  add_executable(${elf} ${ARG_SOURCES})
  set_target_properties(${elf} PROPERTIES SUFFIX .elf)
  target_compile_options(${elf} PRIVATE ${SVGAWIN_CORE_OPTIONS})
  # An #include of what DOS lacks stops with one line naming what to use.
  target_include_directories(${elf} SYSTEM BEFORE PRIVATE ${SVGAWIN_LIMITS_INCLUDE})
  target_link_libraries(${elf} PRIVATE ${ARG_LIBS} svgawin::platform)
  target_link_options(${elf} PRIVATE -T "${SVGAWIN_DOS_LINKER_SCRIPT}"
                      --no-check-sections --gc-sections -u _start
                      "-Map=${ARG_OUTPUT_DIRECTORY}/${name}.map")
  set_property(TARGET ${elf} APPEND PROPERTY LINK_DEPENDS "${SVGAWIN_DOS_LINKER_SCRIPT}")
  if(SVGAWIN_ELF_TO_MZ)
    # The converter runs the link too: a program too big for its segments
    # gets one line saying by how much instead of lld's relocation errors.
    # The launcher is put before the link command as it is, for the shell:
    # its paths are quoted, as they may hold spaces.
    set(far_code)
    if(ARG_FAR_CODE)
      set(far_code " --far-code")
    endif()
    set_property(TARGET ${elf} PROPERTY RULE_LAUNCH_LINK
                 "\"${SVGAWIN_ELF_TO_MZ}\" --link${far_code} \"${ARG_OUTPUT_DIRECTORY}/${name}.EXE\"")
    add_custom_command(TARGET ${elf} POST_BUILD
      COMMAND "${SVGAWIN_ELF_TO_MZ}" $<TARGET_FILE:${elf}> "${ARG_OUTPUT_DIRECTORY}/${name}.EXE"
      VERBATIM)
  endif()
endfunction()
