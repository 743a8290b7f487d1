# Runs the host demo headless with one adapter and checks how it ends:
# cmake -DPROGRAM=... -DSCRIPT=... -DADAPTER=... -DMESSAGE=... -DSTATUS=... -P
execute_process(
  COMMAND ${PROGRAM} --headless --script ${SCRIPT} --adapter ${ADAPTER}
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  RESULT_VARIABLE status
  TIMEOUT 60)
string(STRIP "${output}" output)
if(NOT "${status}" STREQUAL "${STATUS}")
  message(FATAL_ERROR "--adapter ${ADAPTER}: exit status ${status}, expected ${STATUS}\n${output}\n${errors}")
endif()
if(NOT "${output}" STREQUAL "${MESSAGE}")
  message(FATAL_ERROR "--adapter ${ADAPTER}: printed '${output}', expected '${MESSAGE}'")
endif()
