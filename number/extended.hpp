#pragma once
// The number format of every formula: stored values are doubles, and the
// intermediates of one formula carry a 64-bit significand with rounding to
// nearest, ties to even. A formula starts from `extended` values, runs its
// operations in the written order and is rounded to double once, where it is
// stored, by an explicit `to_double`.
//
// The build chooses the format once (ALTFIL_SOFTWARE_FORMAT, set by the CMake
// targets altfil_number and altfil_number_soft): the hardware's, where long
// double is that format, or the software implementation. Both give the same
// bits for every operation, the signs and payloads of NaNs included. Where
// code is laid out differently for the two, it asks `software_format`.

#if !defined(ALTFIL_SOFTWARE_FORMAT)
#error "number/extended.hpp needs ALTFIL_SOFTWARE_FORMAT: link the CMake target altfil_number or altfil_number_soft"
#endif

#include "number/soft_extended.hpp"
#if !ALTFIL_SOFTWARE_FORMAT
#include "number/native_extended.hpp"
#endif

namespace altfil {

// In software every operation is a routine of integer arithmetic, and
// widening a double decodes its bits; on the hardware every operation is one
// instruction, and a double is widened as it is loaded.
inline constexpr bool software_format = ALTFIL_SOFTWARE_FORMAT != 0;

#if ALTFIL_SOFTWARE_FORMAT
using extended = soft_extended;
#else
using extended = native_extended;
#endif

inline constexpr const char* extended_implementation = software_format ? "software" : "long double";

}  // namespace altfil
