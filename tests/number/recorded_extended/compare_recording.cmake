# Runs record_extended_operations and checks that it prints exactly the
# recorded file: the file is what this machine's x87 format gives, and it was
# written by the tool as it stands.
#
# cmake -DTOOL=<command|arguments> -DRECORDED=<file> -DWORK_DIR=<dir> -P compare_recording.cmake

string(REPLACE "|" ";" TOOL "${TOOL}")
execute_process(COMMAND ${TOOL} OUTPUT_VARIABLE recording RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "record_extended_operations failed: ${status}")
endif()
file(READ "${RECORDED}" recorded)
if(NOT recording STREQUAL recorded)
  file(MAKE_DIRECTORY "${WORK_DIR}")
  file(WRITE "${WORK_DIR}/recorded_extended.inc" "${recording}")
  message(FATAL_ERROR "the recording differs from ${RECORDED}:\n"
                      "  diff ${RECORDED} ${WORK_DIR}/recorded_extended.inc")
endif()
