# svgawin's own DOS programs (the demo, the examples, the DOS test programs)
# are a second build tree of the same sources, configured with the
# real-mode toolchain and built as part of every host build, so a change
# that DOS cannot compile breaks the build at once. The host tree builds the
# ELF-to-MZ converter (tools/) that the DOS tree needs.
include(ExternalProject)
# Lists reach the DOS tree's cache with | between the items.
string(REPLACE ";" "|" formats "${SVGAWIN_PIXEL_FORMATS}")
ExternalProject_Add(svgawin_dos
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${PROJECT_BINARY_DIR}/dos
  CMAKE_ARGS -G ${CMAKE_GENERATOR}
             -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/dos-toolchain.cmake
             -DCMAKE_BUILD_TYPE=
             -DSVGAWIN_ELF_TO_MZ=$<TARGET_FILE:svgawin_elf_to_mz>
             -DSVGAWIN_BUILD_TESTS=${SVGAWIN_BUILD_TESTS}
             -DSVGAWIN_BUILD_PROGRAMS=${SVGAWIN_BUILD_PROGRAMS}
             -DSVGAWIN_PIXEL_FORMATS=${formats}
  LIST_SEPARATOR |
  DEPENDS svgawin_elf_to_mz
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  USES_TERMINAL_BUILD ON)
