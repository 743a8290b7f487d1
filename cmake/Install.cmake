# `cmake --install <build> --prefix <prefix>` makes a package that outside
# projects take with find_package(svgawin CONFIG):
#   include/svgawin           the headers
#   lib/svgawin/host          the host libraries (core, emulated PC, front-end)
#                             and the ELF-to-MZ converter, of the build's type
#   lib/svgawin/host/debug    the same without NDEBUG, for a project's Debug
#                             builds (the misuse reports); a tree of its own
#                             that the install of any other build type
#                             configures and builds first
#   lib/svgawin/dos           the real-mode DOS libraries (the DOS tree)
#   lib/svgawin/web           the WebAssembly libraries (the web tree, when
#                             emscripten was found)
#   share/svgawin             the config, svgawin_add_program, the DOS and
#                             web toolchains, the linker script, the program
#                             entries and the page's files
#   bin/svgawin-dosbox        runs a DOS program in DOSBox
#   bin/svgawin-serve         serves a build folder's pages on 127.0.0.1
option(SVGAWIN_INSTALL "Add the install rules of the package" ${PROJECT_IS_TOP_LEVEL})
if(NOT SVGAWIN_INSTALL)
  return()
endif()

set(core_targets svgawin_svga svgawin_mouse svgawin_xms svgawin_mem svgawin_text svgawin_files
                 svgawin_vesa svgawin_gui svgawin_platform)
set(package_dir share/svgawin/cmake)

if(SVGAWIN_DOS)
  install(TARGETS ${core_targets} EXPORT svgawin-dos ARCHIVE DESTINATION lib/svgawin/dos)
  install(EXPORT svgawin-dos NAMESPACE svgawin:: DESTINATION ${package_dir}
          FILE svgawin-dos-targets.cmake)
  return()
endif()
if(SVGAWIN_WEB)
  install(TARGETS ${core_targets} svgawin_emu svgawin_frontend_headless svgawin_web_frontend
          EXPORT svgawin-web ARCHIVE DESTINATION lib/svgawin/web)
  install(EXPORT svgawin-web NAMESPACE svgawin:: DESTINATION ${package_dir}
          FILE svgawin-web-targets.cmake)
  return()
endif()

# A Debug tree's files go to a folder of their own, so that the two builds'
# libraries sit side by side under one export (one file per build type).
set(host_dir lib/svgawin/host$<$<CONFIG:Debug>:/debug>)
install(TARGETS ${core_targets} svgawin_emu svgawin_frontend_headless svgawin_frontend_png
                svgawin_frontend_window svgawin_frontend_program
        EXPORT svgawin-host ARCHIVE DESTINATION ${host_dir})
install(TARGETS svgawin_elf_to_mz EXPORT svgawin-host RUNTIME DESTINATION ${host_dir})
install(EXPORT svgawin-host NAMESPACE svgawin:: DESTINATION ${package_dir}
        FILE svgawin-host-targets.cmake)
if(SVGAWIN_HOST_LIBRARIES_ONLY)
  return()
endif()

foreach(folder pc svga mouse xms mem text files vesa gui frontend web)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${folder} DESTINATION include/svgawin
          FILES_MATCHING PATTERN "*.h" PATTERN "demo" EXCLUDE)
endforeach()
# The headers without an extension of the DOS limits too.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/pc/dos/include/ DESTINATION include/svgawin/pc/dos/include
        PATTERN README.md EXCLUDE)

install(FILES ${PROJECT_SOURCE_DIR}/cmake/svgawinConfig.cmake
              ${PROJECT_SOURCE_DIR}/cmake/Program.cmake
              ${PROJECT_SOURCE_DIR}/cmake/DosProgram.cmake
              ${PROJECT_SOURCE_DIR}/cmake/WebProgram.cmake
              ${PROJECT_SOURCE_DIR}/cmake/dos-toolchain.cmake
              ${PROJECT_SOURCE_DIR}/cmake/web-toolchain.cmake
        DESTINATION ${package_dir})
install(FILES ${PROJECT_SOURCE_DIR}/pc/dos/dos.ld DESTINATION share/svgawin)
install(FILES ${SVGAWIN_HOST_ENTRY} DESTINATION share/svgawin/entry/host)
install(FILES ${SVGAWIN_DOS_ENTRY} DESTINATION share/svgawin/entry/dos)
install(FILES ${SVGAWIN_WEB_ENTRY} DESTINATION share/svgawin/entry/web)
install(FILES ${SVGAWIN_WEB_LIBRARY} ${SVGAWIN_WEB_PAGES_DIR}/program.html.in
              ${SVGAWIN_WEB_PAGES_DIR}/svgawin.js ${SVGAWIN_WEB_PAGES_DIR}/svgawin.css
              ${PROJECT_SOURCE_DIR}/web/serve.mjs
        DESTINATION share/svgawin/web)
install(PROGRAMS ${PROJECT_SOURCE_DIR}/scripts/svgawin-dosbox ${PROJECT_SOURCE_DIR}/scripts/svgawin-serve
        DESTINATION bin)

include(CMakePackageConfigHelpers)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/svgawinConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion ARCH_INDEPENDENT)
install(FILES ${PROJECT_BINARY_DIR}/svgawinConfigVersion.cmake DESTINATION ${package_dir})

# The nested trees' libraries, installed into the same prefix: the DOS
# tree's, the web tree's when there is one, and the debug host libraries
# (configured and built here, unless this build is a Debug one itself).
set(nested "\"${PROJECT_BINARY_DIR}/dos\"")
if(SVGAWIN_WEB_PAGES AND SVGAWIN_EMCC)
  string(APPEND nested " \"${PROJECT_BINARY_DIR}/web\"")
endif()
if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(debug_tree "${PROJECT_BINARY_DIR}/host-debug")
  install(CODE "
    message(STATUS \"Building the debug libraries in ${debug_tree}\")
    execute_process(COMMAND \"${CMAKE_COMMAND}\" -S \"${PROJECT_SOURCE_DIR}\" -B \"${debug_tree}\"
                            -G \"${CMAKE_GENERATOR}\" -DCMAKE_BUILD_TYPE=Debug
                            -DSVGAWIN_HOST_LIBRARIES_ONLY=ON -DSVGAWIN_BUILD_TESTS=OFF
                            -DSVGAWIN_BUILD_PROGRAMS=OFF -DSVGAWIN_SANITIZE=${SVGAWIN_SANITIZE}
                            \"-DSVGAWIN_CONSOLE_FONTS=${SVGAWIN_CONSOLE_FONTS}\"
                    OUTPUT_QUIET RESULT_VARIABLE status)
    if(status EQUAL 0)
      execute_process(COMMAND \"${CMAKE_COMMAND}\" --build \"${debug_tree}\" RESULT_VARIABLE status)
    endif()
    if(NOT status EQUAL 0)
      message(FATAL_ERROR \"building the debug libraries in ${debug_tree} failed\")
    endif()")
  string(APPEND nested " \"${debug_tree}\"")
endif()
install(CODE "
  foreach(tree ${nested})
    execute_process(COMMAND \"${CMAKE_COMMAND}\" --install \"\${tree}\"
                            --prefix \"\${CMAKE_INSTALL_PREFIX}\" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR \"installing the libraries of \${tree} failed\")
    endif()
  endforeach()")
