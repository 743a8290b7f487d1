# MemHeapLimitHost: HEAPLIM's host twin, headless, prints the lines that
# heap_limit.txt holds (the DOSBox test checks the DOS program, the browser
# test the page, against the same file).
file(WRITE ${WORK}/end.script "key\n")
execute_process(COMMAND ${PROGRAM} --headless --script ${WORK}/end.script
                OUTPUT_VARIABLE output RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "heaplimit ended with ${status}:\n${output}")
endif()
file(READ ${EXPECTED} expected)
if(NOT output STREQUAL expected)
  file(WRITE ${WORK}/heap_limit.out "${output}")
  message(FATAL_ERROR "heaplimit's lines differ from ${EXPECTED}:\n${output}")
endif()
