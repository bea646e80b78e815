#pragma once
// The number format of every formula: stored values are doubles, and the
// intermediates of one formula carry a 64-bit significand with rounding to
// nearest, ties to even. A formula starts from `extended` values, runs its
// operations in the written order and is rounded to double once, where it is
// stored, by an explicit `to_double`.
//
// Where long double is that format, `extended` is the hardware's; elsewhere,
// or when ALTFIL_SOFT_EXTENDED is defined, it is the software implementation.
// Both give the same bits for every operation, the signs and payloads of
// NaNs included.

#include "native_extended.hpp"
#include "soft_extended.hpp"

namespace altfil {

#if defined(ALTFIL_HAS_NATIVE_EXTENDED) && !defined(ALTFIL_SOFT_EXTENDED)
using extended = native_extended;
inline constexpr const char* extended_implementation = "long double";
// Every operation is one instruction, whatever its operands.
inline constexpr bool extended_is_hardware = true;
// The hardware widens a double as it loads it.
inline constexpr bool widening_is_free = true;
#else
using extended = soft_extended;
inline constexpr const char* extended_implementation = "software";
// Every operation is a routine of integer arithmetic.
inline constexpr bool extended_is_hardware = false;
// Widening decodes the double's bits.
inline constexpr bool widening_is_free = false;
#endif

}  // namespace altfil
