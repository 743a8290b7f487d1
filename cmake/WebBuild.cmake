# The browser pages (web/) are a third build tree of the same sources,
# configured with cmake/web-toolchain.cmake and built as part of every host
# build when emscripten is installed, as the DOS tree is: a change that the
# WebAssembly build cannot compile breaks the build. The host tree builds
# the font converter whose tables the web tree compiles in, and the DOS
# tree the DEMO800.EXE that the DOS page runs. Without emscripten the pages
# are left out with one line, and their tests say why they skip. Its
# libraries are installed with the package (cmake/Install.cmake), for the
# pages of programs of one's own.
if(NOT SVGAWIN_WEB_PAGES)
  return()
endif()
find_program(SVGAWIN_EMCC em++)
if(NOT SVGAWIN_EMCC)
  message(STATUS "emscripten not found: the browser pages are not built (scripts/setup.sh installs it)")
  return()
endif()
include(ExternalProject)
ExternalProject_Add(svgawin_web
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${PROJECT_BINARY_DIR}/web
  CMAKE_ARGS -G ${CMAKE_GENERATOR}
             -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/web-toolchain.cmake
             -DCMAKE_BUILD_TYPE=Release
             -DSVGAWIN_PSF2ROM=$<TARGET_FILE:svgawin_psf2rom>
             -DSVGAWIN_CONSOLE_FONTS=${SVGAWIN_CONSOLE_FONTS}
             -DSVGAWIN_BUILD_TESTS=OFF
             -DSVGAWIN_BUILD_PROGRAMS=${SVGAWIN_BUILD_PROGRAMS}
             -DSVGAWIN_INSTALL=ON
  DEPENDS svgawin_psf2rom
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  USES_TERMINAL_BUILD ON)
