# The options every target of the project is built with, per compiler:
# warnings (errors with ALTFIL_WARNINGS_AS_ERRORS), and floating point that
# rounds each operation as written: no fast-math, no contraction into fused
# multiply-adds, no reordering.
# Every include names its folder from the repository's root
# (#include "number/extended.hpp").
add_library(altfil_flags INTERFACE)
target_include_directories(altfil_flags INTERFACE ${PROJECT_SOURCE_DIR})

if(MSVC)
  # /fp:strict keeps every operation unfused, in the written order and with
  # the rounding of each one.
  set(altfil_warning_options /W4 /permissive-)
  set(altfil_float_options /fp:strict)
  set(altfil_error_option /WX)
elseif(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set(altfil_warning_options -Wall -Wextra -Wpedantic)
  set(altfil_float_options -ffp-contract=off -fno-fast-math)
  set(altfil_error_option -Werror)
else()
  message(WARNING "altfil: no warning or floating-point options known for ${CMAKE_CXX_COMPILER_ID}; "
                  "check that it neither fuses nor reorders floating-point operations")
endif()

target_compile_options(altfil_flags INTERFACE ${altfil_warning_options} ${altfil_float_options})
if(ALTFIL_WARNINGS_AS_ERRORS)
  target_compile_options(altfil_flags INTERFACE ${altfil_error_option})
endif()

list(JOIN altfil_float_options " " altfil_float_text)
message(STATUS "altfil: compiler ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}, "
               "floating-point options: ${altfil_float_text}")
