#pragma once
// The numbers of a report: the square root taken of a variance, and the text
// of a fixed-notation field.

#include <string>

namespace altfil {

inline constexpr const char* infinity_text = "Inf";
inline constexpr const char* negative_infinity_text = "-Inf";
inline constexpr const char* nan_text = "NaN";

// Square root of a stored variance, rounded to the nearest double on every
// platform: NaN for a negative value or a NaN, +0 for either zero, +Inf for
// +Inf.
double report_sqrt(double variance) noexcept;

// The double nearest to the square root of x (positive, finite), found from
// a candidate at most a few units away. Not every C library's sqrt is that
// double: where it takes the x87 square root and rounds it once more to a
// double (glibc on 32-bit x86), it misses by one unit now and then, and a
// report prints every digit of a large noise value.
double nearest_square_root(double x, double candidate) noexcept;

// The value in fixed notation with `decimals` decimals, right-aligned in a
// field of at least `width` characters (what "%15f" and "%15.10lf" ask for).
// Infinities print as "Inf" and "-Inf", a NaN of either sign as "NaN",
// without decimals and right-aligned. A value whose printed digits are all
// zero prints without a minus sign: -0.0000001 -> "       0.000000".
std::string fixed_field(double value, int width, int decimals);

}  // namespace altfil
