#pragma once
// Decimal numbers as logs write them, read without the locale's help.

#include <optional>
#include <string_view>

namespace altfil::design {

// The whole text, blanks around it aside, as a decimal number: a sign, digits
// with at most one decimal point ('.', or ',' where decimal_comma is true),
// at least one digit, and an exponent with digits; nearest double, ties to
// even (one that overflows is infinite). nullopt for anything else: "",
// "1.2.3", "inf", "nan", "0x1p3", "1e", "12 m".
std::optional<double> parse_decimal(std::string_view text, bool decimal_comma);

}  // namespace altfil::design
