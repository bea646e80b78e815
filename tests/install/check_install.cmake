# Installs the build into a temporary prefix and checks what a user gets:
# both programs and both manual pages where they belong, programs that run
# from there, pages that render without warnings; then, where dpkg-deb is
# at hand, that the Debian package holds the same files.
#
# cmake -DBUILD_DIR=... -DWORK_DIR=... -DEXPECTED_DIR=... -P check_install.cmake
# and for a cross build: -DPROGRAM_SUFFIX=.exe, -DEMULATOR=<command|arguments>
# to run the programs with, and -DCHECK_PACKAGE=OFF.

foreach(var BUILD_DIR WORK_DIR EXPECTED_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

set(prefix "${WORK_DIR}/prefix")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

if(NOT DEFINED CHECK_PACKAGE)
  set(CHECK_PACKAGE ON)
endif()
string(REPLACE "|" ";" EMULATOR "${EMULATOR}")

set(installed bin/altfil32${PROGRAM_SUFFIX} bin/altfil31${PROGRAM_SUFFIX} share/man/man1/altfil32.1 share/man/man1/altfil31.1)
foreach(path IN LISTS installed)
  if(NOT EXISTS "${prefix}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

function(expect_run program expected_file)
  execute_process(COMMAND ${EMULATOR} "${prefix}/bin/${program}${PROGRAM_SUFFIX}" ${ARGN}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  # execute_process drops the CR of each CR LF a Windows program writes.
  file(READ "${EXPECTED_DIR}/${expected_file}" expected)
  if(NOT status EQUAL 0 OR NOT out STREQUAL expected OR NOT err STREQUAL "")
    message(FATAL_ERROR "installed ${program} ${ARGN}: status ${status}\n${out}${err}")
  endif()
endfunction()
expect_run(altfil31 altfil31/worked_100_15_2000.out 100 15 2000)
expect_run(altfil32 altfil32/worked_20_6_15_100.out 20 6 15 100)

find_program(GROFF groff)
if(GROFF)
  foreach(page altfil32.1 altfil31.1)
    execute_process(COMMAND "${GROFF}" -ww -man -z "${prefix}/share/man/man1/${page}"
                    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
      message(FATAL_ERROR "groff warns about ${page}:\n${out}${err}")
    endif()
  endforeach()
else()
  message(STATUS "groff not found: manual pages not rendered")
endif()

find_program(DPKG_DEB dpkg-deb)
if(NOT CHECK_PACKAGE)
  message(STATUS "cross build: package not checked")
elseif(DPKG_DEB)
  execute_process(COMMAND cpack -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK_DIR}/package"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(GLOB packages "${WORK_DIR}/package/*.deb")
  list(LENGTH packages count)
  if(NOT status EQUAL 0 OR NOT count EQUAL 1)
    message(FATAL_ERROR "cpack -G DEB failed: ${status}\n${out}${err}")
  endif()
  execute_process(COMMAND "${DPKG_DEB}" --contents ${packages} OUTPUT_VARIABLE contents RESULT_VARIABLE status)
  foreach(path IN LISTS installed)
    string(FIND "${contents}" "./usr/${path}\n" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the package lacks /usr/${path}:\n${contents}")
    endif()
  endforeach()
else()
  message(STATUS "dpkg-deb not found: package not checked")
endif()
