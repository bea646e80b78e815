# The web preset's native build: it configures and builds the same sources
# with Emscripten beside it (in <build>/wasm, writing <build>/node and
# <build>/site), and registers the tests that compare the WebAssembly build
# with this one and drive the page in a browser (tests/web).
include(ExternalProject)

find_program(ALTFIL_EMCONFIG em-config DOC "Emscripten's em-config, to find its CMake toolchain file")
if(NOT ALTFIL_EMSCRIPTEN_TOOLCHAIN AND ALTFIL_EMCONFIG)
  execute_process(COMMAND ${ALTFIL_EMCONFIG} EMSCRIPTEN_ROOT
    OUTPUT_VARIABLE emscripten_root OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE emconfig_failed)
  if(NOT emconfig_failed)
    set(toolchain_guess ${emscripten_root}/cmake/Modules/Platform/Emscripten.cmake)
  endif()
endif()
if(NOT ALTFIL_EMSCRIPTEN_TOOLCHAIN AND toolchain_guess)
  set(ALTFIL_EMSCRIPTEN_TOOLCHAIN "${toolchain_guess}" CACHE FILEPATH "Emscripten's CMake toolchain file" FORCE)
endif()
if(NOT EXISTS "${ALTFIL_EMSCRIPTEN_TOOLCHAIN}")
  message(FATAL_ERROR "The web build needs Emscripten (apt-get install emscripten); "
    "set ALTFIL_EMSCRIPTEN_TOOLCHAIN to its Emscripten.cmake")
endif()
find_program(ALTFIL_NODE node REQUIRED DOC "Node.js, to run the WebAssembly programs and the browser test")
message(STATUS "Web build: Emscripten toolchain ${ALTFIL_EMSCRIPTEN_TOOLCHAIN}, Node.js ${ALTFIL_NODE}")

# The software format's 128-bit products in 64-bit halves: WebAssembly has
# 64-bit multiplications but no wider ones, and Emscripten makes a product of
# the compiler's 128-bit type a call of a library routine; in halves the
# programs' passes take about 0.8 of the time under Node.js.
ExternalProject_Add(altfil_wasm
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${CMAKE_BINARY_DIR}/wasm
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${ALTFIL_EMSCRIPTEN_TOOLCHAIN}
    -DCMAKE_BUILD_TYPE=Release
    -DALTFIL_WARNINGS_AS_ERRORS=${ALTFIL_WARNINGS_AS_ERRORS}
    -DALTFIL_BUILD_TESTS=OFF
    -DALTFIL_BUILD_BENCHMARKS=OFF
    -DALTFIL_PORTABLE_WIDE_INTEGERS=ON
    -DALTFIL_WEB_OUTPUT_DIR=${CMAKE_BINARY_DIR}
    -DALTFIL_NODE_MODULES=${ALTFIL_NODE_MODULES}
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS
    ${CMAKE_BINARY_DIR}/node/altfil32.js
    ${CMAKE_BINARY_DIR}/node/altfil31.js
    ${CMAKE_BINARY_DIR}/site/index.html)

# Its tests are in tests/web, added with the other tests.

# The static page as a download: altfil-page-<version>.tar.gz, one folder
# with index.html and all it loads, to put on any static file server. The
# browser test serves it unpacked.
set(ALTFIL_PAGE_ARCHIVE_NAME "altfil-page-${PROJECT_VERSION}" CACHE INTERNAL "The page's archive's folder")
set(ALTFIL_PAGE_ARCHIVE "${CMAKE_BINARY_DIR}/${ALTFIL_PAGE_ARCHIVE_NAME}.tar.gz" CACHE INTERNAL "The page's archive")
set(page_stage "${CMAKE_BINARY_DIR}/page-archive")
add_custom_target(altfil_page_archive ALL
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${page_stage}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${page_stage}"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${CMAKE_BINARY_DIR}/site" "${page_stage}/${ALTFIL_PAGE_ARCHIVE_NAME}"
  COMMAND ${CMAKE_COMMAND} -E copy "${PROJECT_SOURCE_DIR}/LICENSE" "${page_stage}/${ALTFIL_PAGE_ARCHIVE_NAME}/LICENSE"
  COMMAND ${CMAKE_COMMAND} -E chdir "${page_stage}"
    ${CMAKE_COMMAND} -E tar czf "${ALTFIL_PAGE_ARCHIVE}" --format=gnutar --mtime=2026-12-24 "${ALTFIL_PAGE_ARCHIVE_NAME}"
  DEPENDS altfil_wasm
  BYPRODUCTS "${ALTFIL_PAGE_ARCHIVE}"
  COMMENT "${ALTFIL_PAGE_ARCHIVE_NAME}.tar.gz")
