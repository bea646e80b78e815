# GoogleTest and Google Benchmark for the target the project is built for.
#
# altfil_find_googletest(<result>): the target altfil_googletest stands for
# GoogleTest, and <result> is set true. The installed package is used when it links for the
# target (not when cross compiling, and not when its standard library
# differs, e.g. a libstdc++ package under -stdlib=libc++); otherwise
# GoogleTest is built from the sources in ALTFIL_GOOGLETEST_SOURCE_DIR
# (those of Debian's googletest package by default).
#
# altfil_find_benchmark(<result>): benchmark::benchmark is available and
# links for the target.
include(CheckCXXSourceCompiles)

# True in <result> if a test program using <targets> links.
function(altfil_links_with result source)
  set(CMAKE_REQUIRED_LIBRARIES ${ARGN})
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_compiles("${source}" ${result})
  set(${result} ${${result}} PARENT_SCOPE)
endfunction()

function(altfil_find_googletest result)
  if(NOT CMAKE_CROSSCOMPILING)
    find_package(GTest QUIET)
    if(GTest_FOUND)
      altfil_links_with(ALTFIL_GTEST_PACKAGE_LINKS [[
#include <gtest/gtest.h>
TEST(probe, links) { EXPECT_EQ(1, 1); }
int main(int argc, char** argv) { ::testing::InitGoogleTest(&argc, argv); return RUN_ALL_TESTS(); }
]] GTest::gtest)
      if(ALTFIL_GTEST_PACKAGE_LINKS)
        add_library(altfil_googletest INTERFACE)
        target_link_libraries(altfil_googletest INTERFACE GTest::gtest)
        message(STATUS "altfil: GoogleTest: the installed package")
        set(${result} TRUE PARENT_SCOPE)
        return()
      endif()
    endif()
  endif()

  if(NOT EXISTS "${ALTFIL_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt")
    message(WARNING "altfil: no GoogleTest that links for this target, and no sources in "
                    "ALTFIL_GOOGLETEST_SOURCE_DIR=${ALTFIL_GOOGLETEST_SOURCE_DIR}: the tests are not built "
                    "(on Debian: apt-get install googletest)")
    set(${result} FALSE PARENT_SCOPE)
    return()
  endif()
  # GoogleTest's own options, as normal variables its option() calls take.
  set(CMAKE_POLICY_DEFAULT_CMP0077 NEW)
  set(BUILD_GMOCK OFF)
  set(INSTALL_GTEST OFF)
  set(gtest_force_shared_crt ON)  # the C runtime the project's targets use, with MSVC
  add_subdirectory("${ALTFIL_GOOGLETEST_SOURCE_DIR}" "${PROJECT_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
  # Its own warnings are not the project's (GCC 12 warns falsely in gtest.cc).
  if(MSVC)
    target_compile_options(gtest PRIVATE /w)
  else()
    target_compile_options(gtest PRIVATE -w)
  endif()
  # Its own target, not GTest::gtest, which names the package found above.
  add_library(altfil_googletest INTERFACE)
  target_link_libraries(altfil_googletest INTERFACE gtest)
  message(STATUS "altfil: GoogleTest: built from ${ALTFIL_GOOGLETEST_SOURCE_DIR}")
  set(${result} TRUE PARENT_SCOPE)
endfunction()

function(altfil_find_benchmark result)
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    altfil_links_with(ALTFIL_BENCHMARK_LINKS [[
#include <benchmark/benchmark.h>
#include <string>
static void probe(benchmark::State& state) { for (auto _ : state) {} }
BENCHMARK(probe);
int main(int argc, char** argv) {
  benchmark::AddCustomContext(std::string("a"), std::string("b"));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
}
]] benchmark::benchmark)
  endif()
  if(benchmark_FOUND AND ALTFIL_BENCHMARK_LINKS)
    message(STATUS "altfil: Google Benchmark: found, benchmarks built")
    set(${result} TRUE PARENT_SCOPE)
  else()
    message(STATUS "altfil: no Google Benchmark that links for this target: benchmarks not built")
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()
