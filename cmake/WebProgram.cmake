# The web tree's half of svgawin_add_program (cmake/Program.cmake calls it
# when SVGAWIN_WEB is set): <name>.js and <name>.wasm, the program's own
# library over the browser front-end (web/), and its page <name>.html with
# the page's script and style beside it. svgawin's own programs go to the
# site folder of its web tree (with the index, web/CMakeLists.txt); any
# other program's go to its OUTPUT_DIRECTORY, the caller's build folder.
# ASYNCIFY lets the program's blocking loops (the main loop, a drag's wait
# loop) give the browser its turn at every poll.
#
# SVGAWIN_WEB_ENTRY, SVGAWIN_WEB_LIBRARY and SVGAWIN_WEB_PAGES_DIR (the
# page's files) name svgawin's sources or an installed copy of them.
set(SVGAWIN_WEB_SITE ${PROJECT_BINARY_DIR}/site CACHE INTERNAL "")

# _svgawin_add_web_program(<name> <output folder> <files>): the files are put
# in the page's drive C: (the folder /files), each under its own name (an
# 8.3 name in upper case); a folder among them gives drive C: its contents,
# its subfolders kept.
function(_svgawin_add_web_program name output files)
  add_executable(${name} ${SVGAWIN_WEB_ENTRY})
  target_compile_definitions(${name} PRIVATE SVGAWIN_PROGRAM_NAME="${name}")
  target_link_libraries(${name} PRIVATE ${name}_program svgawin::web_frontend)
  set_target_properties(${name} PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY "${output}")
  target_link_options(${name} PRIVATE
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sASYNCIFY_IMPORTS=['svgawin_wait']
    -sMODULARIZE=1 -sEXPORT_NAME=SvgawinProgram -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
    "-sEXPORTED_FUNCTIONS=['_main','_svgawin_mouse_move','_svgawin_mouse_button','_svgawin_key','_svgawin_passes','_svgawin_recording','_svgawin_tones','_svgawin_pause','_svgawin_resume','_malloc','_free']"
    "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString','stringToUTF8','lengthBytesUTF8','FS']"
    -sFORCE_FILESYSTEM=1
    --js-library "${SVGAWIN_WEB_LIBRARY}")
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS "${SVGAWIN_WEB_LIBRARY}")
  foreach(file ${files})
    if(IS_DIRECTORY "${file}")
      target_link_options(${name} PRIVATE "--embed-file=${file}@/files")
      file(GLOB_RECURSE inside LIST_DIRECTORIES false "${file}/*")
      set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${inside})
      continue()
    endif()
    get_filename_component(file_name "${file}" NAME)
    target_link_options(${name} PRIVATE "--embed-file=${file}@/files/${file_name}")
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${file})
  endforeach()
  if("${output}" STREQUAL "${SVGAWIN_WEB_SITE}")
    set_property(GLOBAL APPEND PROPERTY SVGAWIN_WEB_PROGRAMS ${name})
    return()
  endif()
  # A page on its own: the header names the program with no link to an index.
  set(NAME ${name})
  set(PAGE_HOME "svgawin")
  configure_file("${SVGAWIN_WEB_PAGES_DIR}/program.html.in" "${output}/${name}.html" @ONLY)
  foreach(file svgawin.js svgawin.css)
    configure_file("${SVGAWIN_WEB_PAGES_DIR}/${file}" "${output}/${file}" COPYONLY)
  endforeach()
endfunction()
