# The number format the programs compute with, chosen once here and said in
# the configure output. Where long double is the 64-bit-significand extended
# format (x87, on x86 and x86-64 with GCC, Clang or MinGW) the hardware's,
# unless ALTFIL_SOFTWARE_FORMAT asks for the software one; elsewhere the
# software one. Each library whose code computes in the format is made by
# altfil_format_library, which gives it the C++ definition
# ALTFIL_SOFTWARE_FORMAT (0 or 1) that number/extended.hpp reads, and where
# the hardware's format is chosen and tests or benchmarks are built, a twin
# <name>_soft on the software format, for the twin programs and the tests
# that compare the two.
include(CheckCXXSourceCompiles)

check_cxx_source_compiles([[
#include <cfloat>
#if LDBL_MANT_DIG != 64
#error long double is not the 64-bit-significand format
#endif
int main() { return 0; }
]] ALTFIL_LONG_DOUBLE_IS_EXTENDED)

if(ALTFIL_SOFTWARE_FORMAT OR NOT ALTFIL_LONG_DOUBLE_IS_EXTENDED)
  set(ALTFIL_SOFTWARE_FORMAT_CHOSEN ON)
  set(altfil_format_text "software extended format")
  if(NOT ALTFIL_LONG_DOUBLE_IS_EXTENDED)
    string(APPEND altfil_format_text " (long double is not the 64-bit-significand format here)")
  endif()
else()
  set(ALTFIL_SOFTWARE_FORMAT_CHOSEN OFF)
  set(altfil_format_text "long double (64-bit significand)")
endif()

if(NOT ALTFIL_SOFTWARE_FORMAT_CHOSEN AND (ALTFIL_BUILD_TESTS OR ALTFIL_BUILD_BENCHMARKS))
  set(ALTFIL_FORMAT_TWINS ON)
  string(APPEND altfil_format_text "; twins on the software format built for comparison")
else()
  set(ALTFIL_FORMAT_TWINS OFF)
endif()
message(STATUS "altfil: number format: ${altfil_format_text}")
if(ALTFIL_PORTABLE_WIDE_INTEGERS)
  message(STATUS "altfil: the software format's wide integers in 64-bit halves")
endif()

# altfil_format_library(<name> STATIC|INTERFACE [SOURCES ...] [LINKS ...])
# A library on the chosen format, and its twin <name>_soft where twins are
# built; in the twin each library of LINKS that has a _soft twin is replaced
# by it.
# altfil_twins_of(<variable> <suffix> <library>...): the libraries, each
# replaced by its twin <library><suffix> where the suffix is not empty and
# the twin exists.
function(altfil_twins_of variable suffix)
  set(libraries "")
  foreach(library IN LISTS ARGN)
    if(suffix AND TARGET ${library}${suffix})
      list(APPEND libraries ${library}${suffix})
    else()
      list(APPEND libraries ${library})
    endif()
  endforeach()
  set(${variable} ${libraries} PARENT_SCOPE)
endfunction()

function(altfil_format_library name kind)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES;LINKS")
  set(suffixes "")
  if(ALTFIL_FORMAT_TWINS)
    set(suffixes _soft)
  endif()
  foreach(suffix IN ITEMS "" ${suffixes})
    altfil_twins_of(links "${suffix}" ${arg_LINKS})
    if(kind STREQUAL "INTERFACE")
      add_library(${name}${suffix} INTERFACE)
      target_link_libraries(${name}${suffix} INTERFACE ${links})
    else()
      add_library(${name}${suffix} ${kind} ${arg_SOURCES})
      target_link_libraries(${name}${suffix} PUBLIC ${links})
    endif()
  endforeach()
endfunction()
