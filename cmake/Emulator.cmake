# How the tests start the programs they run, said in the configure output.
#
# ALTFIL_PROGRAM_LAUNCHER: the command put before a target program that a
# test starts itself: the emulator of a Linux cross build (qemu-user), and
# nothing natively or for Windows, whose tests run under wine together with
# the programs they start.
#
# For a Windows target run under wine, the wine prefix in the build tree is
# made here once, so that no test pays for it or prints wine's messages; and
# ALTFIL_TEST_FIXTURE names the fixture every test requires: wine_session,
# which keeps a wine session open while the tests run (see
# tests/wine_session.cmake).
set(ALTFIL_PROGRAM_LAUNCHER "")
if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR AND NOT WIN32)
  set(ALTFIL_PROGRAM_LAUNCHER ${CMAKE_CROSSCOMPILING_EMULATOR})
endif()

if(CMAKE_CROSSCOMPILING)
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    message(WARNING "altfil: cross build without CMAKE_CROSSCOMPILING_EMULATOR: its tests cannot run here")
  endif()
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " altfil_emulator_text)
  message(STATUS "altfil: tests run under: ${altfil_emulator_text}")
endif()

if(WIN32 AND CMAKE_CROSSCOMPILING_EMULATOR MATCHES "WINEPREFIX=([^;]+)")
  set(altfil_wine_prefix "${CMAKE_MATCH_1}")
  if(NOT EXISTS "${altfil_wine_prefix}/system.reg")
    message(STATUS "altfil: making the wine prefix ${altfil_wine_prefix}")
    # Files, not pipes: wine's own processes outlive wineboot and would keep
    # a pipe open.
    execute_process(COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init
                    RESULT_VARIABLE altfil_wineboot_status
                    INPUT_FILE /dev/null OUTPUT_FILE /dev/null ERROR_FILE /dev/null)
    if(NOT EXISTS "${altfil_wine_prefix}/system.reg")
      message(WARNING "altfil: wineboot could not make the wine prefix (${altfil_wineboot_status})")
    endif()
  endif()
endif()

set(ALTFIL_TEST_FIXTURE "")
if(altfil_wine_prefix)
  find_program(ALTFIL_WINESERVER wineserver PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR "|" altfil_wine_command)
  foreach(action start stop)
    add_test(NAME wine_session_${action}
      COMMAND ${CMAKE_COMMAND} -DACTION=${action} "-DWINE=${altfil_wine_command}"
        -DWINESERVER=${ALTFIL_WINESERVER} -DWINEPREFIX=${altfil_wine_prefix}
        -P ${PROJECT_SOURCE_DIR}/cmake/wine_session.cmake)
  endforeach()
  set_tests_properties(wine_session_start PROPERTIES FIXTURES_SETUP wine_session)
  set_tests_properties(wine_session_stop PROPERTIES FIXTURES_CLEANUP wine_session)
  set(ALTFIL_TEST_FIXTURE wine_session)
endif()
