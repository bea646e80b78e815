# Runs altfil-design once and checks its status, standard output and
# standard error.
#
# cmake -DPROGRAM=<altfil-design> [-DEMULATOR=<command|arguments>] -DARGUMENTS=<a|b|...>
#       [-DINPUT=<file for standard input>] -DSTATUS=<status>
#       [-DEXPECTED=<file standard output must equal>] [-DOUTPUT_MATCHES=<regex>]
#       [-DERROR_MATCHES=<regex standard error must match>; without it, standard error must be empty]
#       -P run_design_case.cmake

string(REPLACE "|" ";" EMULATOR "${EMULATOR}")
string(REPLACE "|" ";" ARGUMENTS "${ARGUMENTS}")
set(input_option "")
if(INPUT)
  set(input_option INPUT_FILE "${INPUT}")
endif()
execute_process(COMMAND ${EMULATOR} "${PROGRAM}" ${ARGUMENTS} ${input_option}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
# A Windows program's CR LF, as execute_process passes it on.
string(REPLACE "\r\n" "\n" out "${out}")
string(REPLACE "\r\n" "\n" err "${err}")
set(problems "")
if(NOT status STREQUAL "${STATUS}")
  string(APPEND problems "status ${status}, expected ${STATUS}\n")
endif()
if(EXPECTED)
  file(READ "${EXPECTED}" expected)
  if(NOT out STREQUAL expected)
    string(APPEND problems "standard output differs from ${EXPECTED}\n")
  endif()
endif()
if(DEFINED OUTPUT_MATCHES AND NOT out MATCHES "${OUTPUT_MATCHES}")
  string(APPEND problems "standard output does not match ${OUTPUT_MATCHES}\n")
endif()
if(DEFINED ERROR_MATCHES)
  if(NOT err MATCHES "${ERROR_MATCHES}")
    string(APPEND problems "standard error does not match ${ERROR_MATCHES}\n")
  endif()
elseif(NOT err STREQUAL "")
  string(APPEND problems "standard error is not empty\n")
endif()
if(problems)
  message(FATAL_ERROR "altfil-design ${ARGUMENTS}:\n${problems}--- standard output:\n${out}--- standard error:\n${err}")
endif()
