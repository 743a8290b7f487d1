# `cmake --install <build> --prefix <prefix>` makes a package that outside
# projects take with find_package(svgawin CONFIG): the headers under
# include/svgawin, the host libraries (core, emulated PC, front-end) and the
# real-mode DOS libraries under lib/svgawin/{host,dos}, the ELF-to-MZ
# converter, and under share/svgawin the config, svgawin_add_program, the
# DOS toolchain, linker script and the two program entries.
option(SVGAWIN_INSTALL "Add the install rules of the package" ${PROJECT_IS_TOP_LEVEL})
if(NOT SVGAWIN_INSTALL)
  return()
endif()

set(core_targets svgawin_svga svgawin_mouse svgawin_xms svgawin_vesa svgawin_gui svgawin_platform)
set(package_dir share/svgawin/cmake)

if(SVGAWIN_DOS)
  install(TARGETS ${core_targets} EXPORT svgawin-dos ARCHIVE DESTINATION lib/svgawin/dos)
  install(EXPORT svgawin-dos NAMESPACE svgawin:: DESTINATION ${package_dir}
          FILE svgawin-dos-targets.cmake)
  return()
endif()

install(TARGETS ${core_targets} svgawin_emu svgawin_frontend_headless svgawin_frontend_png svgawin_frontend_window
                svgawin_frontend_program
        EXPORT svgawin-host ARCHIVE DESTINATION lib/svgawin/host)
install(TARGETS svgawin_elf_to_mz EXPORT svgawin-host RUNTIME DESTINATION lib/svgawin/host)
install(EXPORT svgawin-host NAMESPACE svgawin:: DESTINATION ${package_dir}
        FILE svgawin-host-targets.cmake)

foreach(folder pc svga mouse xms vesa gui frontend)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${folder} DESTINATION include/svgawin
          FILES_MATCHING PATTERN "*.h" PATTERN "demo" EXCLUDE)
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/cmake/svgawinConfig.cmake
              ${PROJECT_SOURCE_DIR}/cmake/Program.cmake
              ${PROJECT_SOURCE_DIR}/cmake/DosProgram.cmake
              ${PROJECT_SOURCE_DIR}/cmake/dos-toolchain.cmake
        DESTINATION ${package_dir})
install(FILES ${PROJECT_SOURCE_DIR}/pc/dos/dos.ld DESTINATION share/svgawin)
install(FILES ${SVGAWIN_HOST_ENTRY} DESTINATION share/svgawin/entry/host)
install(FILES ${SVGAWIN_DOS_ENTRY} DESTINATION share/svgawin/entry/dos)

include(CMakePackageConfigHelpers)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/svgawinConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion ARCH_INDEPENDENT)
install(FILES ${PROJECT_BINARY_DIR}/svgawinConfigVersion.cmake DESTINATION ${package_dir})

# The DOS libraries come from the DOS tree, installed into the same prefix.
install(CODE "execute_process(COMMAND \"${CMAKE_COMMAND}\" --install \"${PROJECT_BINARY_DIR}/dos\"
                                      --prefix \"\${CMAKE_INSTALL_PREFIX}\"
                              RESULT_VARIABLE status)
              if(NOT status EQUAL 0)
                message(FATAL_ERROR \"installing the DOS libraries failed\")
              endif()")
