# Installs the build into a temporary prefix and checks what a user gets:
# both programs, both manual pages (gzipped with gzip -9n where the build
# compresses them), the changelog and the copyright file where they belong;
# programs that run from there and print their version; pages that render
# without warnings. Then, where dpkg-deb is at hand, that the Debian package
# holds the same files, and, where lintian is, that lintian reports no error
# and no warning on it. For Windows (-DWINDOWS=ON): the programs, README.md,
# LICENSE and the pages as text in one folder, and the ZIP that cpack makes
# of them, unpacked, whose programs print the worked examples.
#
# cmake -DBUILD_DIR=... -DWORK_DIR=... -DEXPECTED_DIR=... -P check_install.cmake
# and for a cross build: -DPROGRAM_SUFFIX=.exe, -DEMULATOR=<command|arguments>
# to run the programs with, and -DCHECK_PACKAGE=OFF (no package checked) or
# -DWINDOWS=ON.

foreach(var BUILD_DIR WORK_DIR EXPECTED_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

load_cache("${BUILD_DIR}" READ_WITH_PREFIX build_ ALTFIL_COMPRESS_DOCUMENTS ALTFIL_GZIP CMAKE_HOME_DIRECTORY)
set(source_dir "${build_CMAKE_HOME_DIRECTORY}")

if(NOT DEFINED CHECK_PACKAGE)
  set(CHECK_PACKAGE ON)
endif()
string(REPLACE "|" ";" EMULATOR "${EMULATOR}")

set(prefix "${WORK_DIR}/prefix")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

if(build_ALTFIL_COMPRESS_DOCUMENTS)
  set(gz .gz)
else()
  set(gz "")
endif()
set(pages altfil32 altfil31)
if(DESIGN)
  list(APPEND pages altfil-design)
endif()
if(WINDOWS)
  set(bin "")
  set(installed README.md LICENSE)
  foreach(page IN LISTS pages)
    list(APPEND installed ${page}.exe ${page}.txt)
  endforeach()
else()
  set(bin bin/)
  set(installed share/doc/altfil/copyright share/doc/altfil/changelog${gz})
  foreach(page IN LISTS pages)
    list(APPEND installed bin/${page}${PROGRAM_SUFFIX} share/man/man1/${page}.1${gz})
  endforeach()
endif()
foreach(path IN LISTS installed)
  if(NOT EXISTS "${prefix}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

# A file gzipped as gzip -9n does it: no name and no time stamp in the
# header, best compression, and the source's bytes inside.
function(expect_gzip_of source compressed)
  file(READ "${compressed}" header LIMIT 10 HEX)
  # bytes: 1f 8b, method 08, flags, 4 bytes of time, extra flags (02: best), OS
  string(SUBSTRING "${header}" 0 6 magic)
  string(SUBSTRING "${header}" 6 2 flags)
  string(SUBSTRING "${header}" 8 8 time)
  string(SUBSTRING "${header}" 16 2 extra)
  if(NOT magic STREQUAL "1f8b08" OR NOT flags STREQUAL "00" OR NOT time STREQUAL "00000000" OR NOT extra STREQUAL "02")
    message(FATAL_ERROR "${compressed} is not as gzip -9n writes it: header ${header}")
  endif()
  execute_process(COMMAND "${build_ALTFIL_GZIP}" -dc "${compressed}" OUTPUT_VARIABLE content RESULT_VARIABLE status)
  file(READ "${source}" expected)
  if(NOT status EQUAL 0 OR NOT content STREQUAL expected)
    message(FATAL_ERROR "${compressed} does not hold ${source}")
  endif()
endfunction()
if(build_ALTFIL_COMPRESS_DOCUMENTS)
  foreach(page IN LISTS pages)
    expect_gzip_of("${source_dir}/${page}/${page}.1" "${prefix}/share/man/man1/${page}.1.gz")
  endforeach()
  expect_gzip_of("${source_dir}/cmake/debian/changelog" "${prefix}/share/doc/altfil/changelog.gz")
endif()

function(expect_run folder program expected_file expected_status)
  execute_process(COMMAND ${EMULATOR} "${folder}/${program}${PROGRAM_SUFFIX}" ${ARGN}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  # execute_process drops the CR of each CR LF a Windows program writes.
  file(READ "${EXPECTED_DIR}/${expected_file}" expected)
  if(NOT status EQUAL expected_status OR NOT out STREQUAL expected OR NOT err STREQUAL "")
    message(FATAL_ERROR "installed ${program} ${ARGN}: status ${status}\n${out}${err}")
  endif()
endfunction()
expect_run("${prefix}/${bin}" altfil31 altfil31/worked_100_15_2000.out 0 100 15 2000)
expect_run("${prefix}/${bin}" altfil32 altfil32/worked_20_6_15_100.out 0 20 6 15 100)
expect_run("${prefix}/${bin}" altfil32 altfil32/zero_sample_rate.out 4 0 6 15 100)
foreach(page altfil32 altfil31)
  expect_run("${prefix}/${bin}" ${page} ${page}/version.out 0 --version)
endforeach()
if(DESIGN)
  execute_process(COMMAND ${EMULATOR} "${prefix}/${bin}altfil-design${PROGRAM_SUFFIX}" --version
                  OUTPUT_VARIABLE out RESULT_VARIABLE status)
  file(READ "${EXPECTED_DIR}/altfil32/version.out" version_line)
  string(REPLACE "altfil32" "altfil-design" expected_line "${version_line}")
  if(NOT status EQUAL 0 OR NOT out STREQUAL expected_line)
    message(FATAL_ERROR "installed altfil-design --version: status ${status}\n${out}")
  endif()
endif()

# Every page names the version the programs print.
file(READ "${EXPECTED_DIR}/altfil32/version.out" version_line)
string(REGEX REPLACE "^altfil32 \\(altfil\\) ([^\n]+)\n$" "\\1" version "${version_line}")
foreach(page IN LISTS pages)
  file(STRINGS "${source_dir}/${page}/${page}.1" title REGEX "^\\.TH ")
  if(NOT title MATCHES " \"altfil ${version}\" ")
    message(FATAL_ERROR "${page}.1 is not the page of version ${version}: ${title}")
  endif()
endforeach()

if(WINDOWS)
  # The pages as text: each names its program and holds no escape or
  # overstrike.
  foreach(page IN LISTS pages)
    file(READ "${prefix}/${page}.txt" text)
    string(FIND "${text}" "\b" overstrike)
    string(FIND "${text}" "\e" escape)
    if(NOT text MATCHES "${page}" OR NOT overstrike EQUAL -1 OR NOT escape EQUAL -1)
      message(FATAL_ERROR "${page}.txt is not the page as plain text")
    endif()
  endforeach()
  # The ZIP, unpacked, and its programs on the worked examples.
  execute_process(COMMAND cpack -G ZIP --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK_DIR}/package"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(GLOB zips "${WORK_DIR}/package/*.zip")
  list(LENGTH zips count)
  if(NOT status EQUAL 0 OR NOT count EQUAL 1)
    message(FATAL_ERROR "cpack -G ZIP failed: ${status}\n${out}${err}")
  endif()
  file(MAKE_DIRECTORY "${WORK_DIR}/unpacked")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf ${zips} WORKING_DIRECTORY "${WORK_DIR}/unpacked"
                  RESULT_VARIABLE status)
  get_filename_component(folder ${zips} NAME_WLE)
  set(unpacked "${WORK_DIR}/unpacked/${folder}")
  foreach(path IN LISTS installed)
    if(NOT EXISTS "${unpacked}/${path}")
      message(FATAL_ERROR "the ZIP lacks ${folder}/${path}")
    endif()
  endforeach()
  expect_run("${unpacked}" altfil32 altfil32/worked_20_6_15_100.out 0 20 6 15 100)
  expect_run("${unpacked}" altfil32 altfil32/negative_sample_rate.out 0 -20 6 15 100)
  expect_run("${unpacked}" altfil31 altfil31/worked_100_15_2000.out 0 100 15 2000)
  expect_run("${unpacked}" altfil31 altfil31/rising_and_falling_gains.out 0 100 1 1)
  message(STATUS "the ZIP ${folder}.zip unpacks and its programs print the worked examples")
  return()
endif()

find_program(GROFF groff)
if(GROFF)
  foreach(page IN LISTS pages)
    set(installed_page "${prefix}/share/man/man1/${page}.1${gz}")
    if(build_ALTFIL_COMPRESS_DOCUMENTS)
      execute_process(COMMAND "${build_ALTFIL_GZIP}" -dc "${installed_page}"
                      COMMAND "${GROFF}" -ww -man -z
                      OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
    else()
      execute_process(COMMAND "${GROFF}" -ww -man -z "${installed_page}"
                      OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
    endif()
    if(NOT status EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
      message(FATAL_ERROR "groff warns about ${page}.1:\n${out}${err}")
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

  find_program(LINTIAN lintian)
  if(LINTIAN)
    execute_process(COMMAND "${LINTIAN}" --fail-on error,warning ${packages}
                    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
    string(REGEX MATCHALL "(^|\n)[EW]: [^\n]*" tags "${out}")
    if(NOT status EQUAL 0 OR tags)
      message(FATAL_ERROR "lintian finds faults in the package (status ${status}):\n${out}${err}")
    endif()
  else()
    message(STATUS "lintian not found: package not checked against Debian's policy")
  endif()
else()
  message(STATUS "dpkg-deb not found: package not checked")
endif()
