#pragma once
// printf-like formatting of report lines, so that the code holds every
// format of a report exactly as it reads, while its numbers follow the
// report's own rules (fixed_field) instead of the C library's texts for
// infinities, NaN and negative zero.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace altfil {

using report_value = std::variant<double, std::int32_t, std::string_view>;

// Appends `format` to `out`, each conversion filled from the next value:
//   %<width>f, %<width>.<decimals>f, %<width>.<decimals>lf   a double, by fixed_field
//                                                            (six decimals by default)
//   %d   a signed 32-bit integer in decimal
//   %x   a signed 32-bit integer as its two's-complement pattern, lower-case hex
//   %s   a text, as it is
// A conversion whose value is missing or of another type is a fault of the
// caller and throws std::logic_error; so do values left over, and a width
// or a precision on anything but %f.
void append_formatted(std::string& out, std::string_view format,
                      std::initializer_list<report_value> values = {});

}  // namespace altfil
