# Compresses one file as Debian's policy asks for manual pages and
# changelogs: gzip -9n, best compression and no name or time stamp in the
# header, so that the same input always gives the same bytes.
#
# cmake -DGZIP=... -DINPUT=... -DOUTPUT=... -P GzipFile.cmake

execute_process(COMMAND "${GZIP}" -9n -c "${INPUT}" OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "gzip -9n ${INPUT} failed: ${status}")
endif()
