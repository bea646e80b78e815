# altfil-design's C header, compiled as C99 and as C++11 with every warning
# an error and included twice; the program built of it prints each
# constant, and each must be the report's HI * 256 + LO, and its value the
# report's gain.
#
# cmake -DDESIGN=<altfil-design> -DALTFIL32=<altfil32> -DC_COMPILER=... -DCXX_COMPILER=...
#       -DWORK_DIR=... -P compile_header.cmake

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(COMMAND "${DESIGN}" header altfil32 20 6 15 100 --rates 100,10
                OUTPUT_FILE "${WORK_DIR}/altfil_gains.h" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "altfil-design header: status ${status}")
endif()

set(lines "")
foreach(rate 100 10)
  foreach(k RANGE 1 6)
    string(APPEND lines "    show(\"${rate}HZ_K${k}\", ALTFIL_${rate}HZ_K${k}, ALTFIL_${rate}HZ_K${k}_VALUE);\n")
  endforeach()
endforeach()
file(WRITE "${WORK_DIR}/print_gains.c" "#include <stdio.h>
#include \"altfil_gains.h\"
#include \"altfil_gains.h\"

static void show(const char* name, unsigned fraction, double value) {
    printf(\"%s %x %x %.17g\\n\", name, fraction / 256u, fraction % 256u, value);
}

int main(void) {
${lines}    return 0;
}
")
configure_file("${WORK_DIR}/print_gains.c" "${WORK_DIR}/print_gains.cpp" COPYONLY)

set(expected "")
foreach(rate 100 10)
  execute_process(COMMAND "${ALTFIL32}" ${rate} 6 15 100 OUTPUT_VARIABLE report)
  foreach(k RANGE 1 6)
    string(REGEX MATCH "K${k}_HI = ([0-9a-f]+)\nK${k}_LO = ([0-9a-f]+)\n" found "${report}")
    string(APPEND expected "${rate}HZ_K${k} ${CMAKE_MATCH_1} ${CMAKE_MATCH_2}\n")
  endforeach()
endforeach()

foreach(compiler "${C_COMPILER}|-std=c99|print_gains.c" "${CXX_COMPILER}|-std=c++11|print_gains.cpp")
  string(REPLACE "|" ";" parts "${compiler}")
  list(GET parts 0 command)
  list(GET parts 1 standard)
  list(GET parts 2 source)
  execute_process(COMMAND "${command}" ${standard} -Wall -Wextra -Wpedantic -Werror -o "${WORK_DIR}/${source}.exe" "${WORK_DIR}/${source}"
                  RESULT_VARIABLE status ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${command} ${standard} does not compile the header:\n${err}")
  endif()
  execute_process(COMMAND "${WORK_DIR}/${source}.exe" OUTPUT_VARIABLE printed RESULT_VARIABLE status)
  # The constants' bytes, and the values: the header's 17 digits read back
  # are the gain, whose 17 digits are printed again.
  string(REGEX REPLACE " [^ \n]+\n" "\n" bytes "${printed}")
  if(NOT status EQUAL 0 OR NOT bytes STREQUAL expected)
    message(FATAL_ERROR "${standard}: the header's constants are not the reports' bytes:\n${printed}\nexpected:\n${expected}")
  endif()
  file(READ "${WORK_DIR}/altfil_gains.h" header)
  string(REGEX MATCHALL "K[1-6] [^ \n]+ [^ \n]+ ([^\n]+)" printed_values "${printed}")
  foreach(line IN LISTS printed_values)
    string(REGEX MATCH "[^ ]+$" value "${line}")
    string(FIND "${header}" "_VALUE ${value}\n" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${standard}: the value ${value} printed is not one the header defines")
    endif()
  endforeach()
endforeach()
