# Opens or closes the wine session the tests of a Windows build run in.
#
# The first wine process starts the wine server and wine's services, and
# they inherit its standard output and error. Were that a test, CTest would
# wait for those pipes to close, until the services end after the last test.
# So the server is started here, persistent for up to five minutes without a
# client, with the services, on files rather than pipes; and stopped after
# the tests.
#
# cmake -DACTION=start|stop -DWINE=<command|arguments> -DWINESERVER=<path> -DWINEPREFIX=<dir> -P wine_session.cmake

string(REPLACE "|" ";" WINE "${WINE}")
set(ENV{WINEPREFIX} "${WINEPREFIX}")
if(ACTION STREQUAL "start")
  execute_process(COMMAND "${WINESERVER}" -p300 INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null)
  execute_process(COMMAND ${WINE} wineboot RESULT_VARIABLE status
                  INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "wineboot failed: ${status}")
  endif()
else()
  execute_process(COMMAND "${WINESERVER}" -k INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null)
endif()
