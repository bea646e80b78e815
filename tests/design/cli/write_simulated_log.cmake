# Writes a simulated flight log for the tests that read one.
#   cmake -DSIMULATOR=<simulate_flight> [-DEMULATOR=<command|arguments>] -DOUTPUT=<file>
#         -DOPTIONS=<a|b|...> -P write_simulated_log.cmake
string(REPLACE "|" ";" EMULATOR "${EMULATOR}")
string(REPLACE "|" ";" OPTIONS "${OPTIONS}")
execute_process(COMMAND ${EMULATOR} "${SIMULATOR}" ${OPTIONS} OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "simulate_flight ${OPTIONS}: status ${status}")
endif()
