# Every option and setting of the build, in one place. The presets set
# them; `cmake -L` lists them with these descriptions.

include(CMakeDependentOption)

option(ALTFIL_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
option(ALTFIL_BUILD_TESTS "Build the tests" ON)
option(ALTFIL_BUILD_BENCHMARKS "Build the benchmarks (needs Google Benchmark)" ON)
option(ALTFIL_FUZZ "Build the libFuzzer targets (needs Clang)" OFF)
option(ALTFIL_WEB "Build the web page and the Node.js programs with Emscripten beside this build, and their tests" OFF)

# The number format (see NumberFormat.cmake and docs/number-format.md).
option(ALTFIL_SOFTWARE_FORMAT
  "Compute on the software extended format even where long double is the 64-bit-significand format" OFF)
option(ALTFIL_PORTABLE_WIDE_INTEGERS
  "Compute the software format's 128-bit products in 64-bit halves even where the compiler has a 128-bit integer type"
  OFF)

# Where the tests find what they need.
set(ALTFIL_GOOGLETEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH
  "GoogleTest sources, built with the project where no GoogleTest package links for the target")
if(CMAKE_CROSSCOMPILING)
  set(altfil_native_reference_default ON)
else()
  set(altfil_native_reference_default OFF)
endif()
option(ALTFIL_NATIVE_REFERENCE
  "Make the reference runs that the programs must repeat with native programs built beside this build (a cross build, or one with another standard library)"
  ${altfil_native_reference_default})
set(ALTFIL_REFERENCE_RUNS "" CACHE FILEPATH
  "Runs of the native programs (a native build's tests/cli/reference_runs.jsonl) that this build's programs must repeat, instead of making them")

# The design tools' header-only libraries, where their CMake packages are
# not found (see DesignLibraries.cmake).
set(ALTFIL_EIGEN_INCLUDE_DIR "" CACHE PATH "Eigen 3's include directory (the one holding Eigen/)")
set(ALTFIL_JSON_INCLUDE_DIR "" CACHE PATH "nlohmann-json's include directory (the one holding nlohmann/)")

# Installation.
find_program(ALTFIL_GZIP gzip)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND ALTFIL_GZIP)
  set(altfil_compress_by_default ON)
else()
  set(altfil_compress_by_default OFF)
endif()
option(ALTFIL_COMPRESS_DOCUMENTS "Install the manual pages and the changelog gzipped (gzip -9n)"
  ${altfil_compress_by_default})

# The web build (ALTFIL_WEB, and the Emscripten build it configures).
set(ALTFIL_EMSCRIPTEN_TOOLCHAIN "" CACHE FILEPATH "Emscripten's CMake toolchain file (found with em-config if empty)")
set(ALTFIL_NODE_MODULES "/usr/share/nodejs" CACHE PATH
  "Folder of Node.js modules in which Emscripten's optimizer finds acorn (Debian installs them there)")
set(ALTFIL_WEB_OUTPUT_DIR "${CMAKE_BINARY_DIR}" CACHE PATH
  "Where the Emscripten build writes node/ (the Node.js programs) and site/ (the page)")
