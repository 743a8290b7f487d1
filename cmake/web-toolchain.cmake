# WebAssembly for the browser pages, with Debian's emscripten (3.1.6). Its
# own toolchain file does the work; emcmake is not used because it hands
# node a flag that node 20 refuses. Its tools run node scripts that need
# acorn from /usr/share/nodejs, so every compile and link gets NODE_PATH.
set(SVGAWIN_EMSCRIPTEN_ROOT /usr/share/emscripten CACHE PATH "Where emscripten is installed")
include(${SVGAWIN_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
set(ENV{NODE_PATH} /usr/share/nodejs)
foreach(language C CXX)
  set(CMAKE_${language}_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
  set(CMAKE_${language}_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endforeach()
# Packages (an installed svgawin's web libraries) are found where the
# project is told to look, not in emscripten's system root alone.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(SVGAWIN_WEB ON CACHE BOOL "" FORCE)
