# Which number format the programs compute with, decided here and said in
# the configure output. ALTFIL_HARDWARE_EXTENDED is true where long double is
# the 64-bit-significand extended format (x87, on x86 and x86-64 with GCC,
# Clang or MinGW); model/native_extended.hpp tests the same condition.
# Elsewhere, or with ALTFIL_SOFT_EXTENDED, the software format is chosen.
include(CheckCXXSourceCompiles)

check_cxx_source_compiles([[
#include <cfloat>
#if LDBL_MANT_DIG != 64
#error long double is not the 64-bit-significand format
#endif
int main() { return 0; }
]] ALTFIL_HARDWARE_EXTENDED)

if(ALTFIL_SOFT_EXTENDED OR NOT ALTFIL_HARDWARE_EXTENDED)
  set(ALTFIL_SOFTWARE_FORMAT_CHOSEN TRUE)
  set(altfil_format_text "software extended format")
else()
  set(ALTFIL_SOFTWARE_FORMAT_CHOSEN FALSE)
  set(altfil_format_text "long double (64-bit significand)")
endif()

if(ALTFIL_HARDWARE_EXTENDED)
  message(STATUS "altfil: number format: ${altfil_format_text}; "
                 "twin programs on the software format built for comparison")
else()
  message(STATUS "altfil: number format: ${altfil_format_text} "
                 "(long double is not the 64-bit-significand format here)")
endif()

# The software format's 128-bit products use the compiler's 128-bit integer
# type where there is one; this option makes every build take the portable
# path in 64-bit halves, which 32-bit targets take anyway.
if(ALTFIL_PORTABLE_WIDE_INTEGERS)
  add_compile_definitions(ALTFIL_PORTABLE_WIDE_INTEGERS)
  message(STATUS "altfil: the software format's wide integers in 64-bit halves")
endif()
