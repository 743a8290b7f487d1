# The web tree's half of svgawin_add_program (cmake/Program.cmake calls it
# when SVGAWIN_WEB is set): <name>.js and <name>.wasm in the site folder,
# the program's own library over the browser front-end (web/), and its page
# <name>.html. ASYNCIFY lets the program's blocking loops (the main loop, a
# drag's wait loop) give the browser its turn at every poll.
set(SVGAWIN_WEB_SITE ${PROJECT_BINARY_DIR}/site CACHE INTERNAL "")

function(_svgawin_add_web_program name)
  add_executable(${name} ${SVGAWIN_SOURCE_DIR}/web/program_main.cpp)
  target_compile_definitions(${name} PRIVATE SVGAWIN_PROGRAM_NAME="${name}")
  target_link_libraries(${name} PRIVATE ${name}_program svgawin::web_frontend)
  set_target_properties(${name} PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${SVGAWIN_WEB_SITE})
  set(library ${SVGAWIN_SOURCE_DIR}/web/library_svgawin.js)
  target_link_options(${name} PRIVATE
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sASYNCIFY_IMPORTS=['svgawin_wait']
    -sMODULARIZE=1 -sEXPORT_NAME=SvgawinProgram -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
    "-sEXPORTED_FUNCTIONS=['_main','_svgawin_mouse_move','_svgawin_mouse_button','_svgawin_key','_svgawin_passes','_svgawin_recording','_svgawin_tones','_svgawin_pause','_svgawin_resume','_malloc','_free']"
    "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString','stringToUTF8','lengthBytesUTF8']"
    --js-library ${library})
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${library})
  set_property(GLOBAL APPEND PROPERTY SVGAWIN_WEB_PROGRAMS ${name})
endfunction()
