# Builds the probe program's TARGET in BUILD_DIR and expects the build to
# stop at probe.cpp's two #include lines, with the one-line messages of
# pc/dos/include, and with no other error.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
                OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
if(status EQUAL 0)
  message(FATAL_ERROR "${TARGET} built, but it includes stdio.h and <vector>")
endif()
# (Counted by the words alone: the messages hold semicolons, which would
# split a list of whole lines.)
string(REGEX MATCHALL "error: " errors "${output}")
list(LENGTH errors count)
set(want_stdio "stdio.h: there is no C library for DOS programs; instead: FormatText (text/text.h)")
set(want_vector "<vector>: there is no C++ standard library for DOS programs; instead:")
foreach(want "probe.cpp:4" "probe.cpp:5" "${want_stdio}" "${want_vector}")
  string(FIND "${output}" "${want}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the build's output lacks '${want}':\n${output}")
  endif()
endforeach()
if(NOT count EQUAL 2)
  message(FATAL_ERROR "${count} errors, not the two of the #include lines:\n${output}")
endif()
