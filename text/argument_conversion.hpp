#pragma once
// How an argument text becomes a number. The conversion never fails and
// reports nothing; only running out of memory for a copy of a long text
// can throw (std::bad_alloc).

#include <string_view>

namespace altfil {

// The decimal prefix of the text (see scan_decimal_prefix) rounded to the
// nearest double, ties to even; the rest of the text is ignored.
//   "  20" -> 20    "2e1" -> 20    "1,5" -> 1    "1e" -> 1    "12abc" -> 12
//   "" / "abc" / "-" / "." / "-abc" -> +0    "inf" / "nan" -> +0    "0x10" -> 0
//   "1e999" -> +Inf    "-1e999" -> -Inf    "1e-999" -> +0    "-0" / "-1e-999" -> -0
double convert_argument(std::string_view text);

}  // namespace altfil
