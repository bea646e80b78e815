#pragma once
// The grammar of a numeric argument: which leading part of the text is read
// as a decimal number.

#include <cstddef>
#include <string_view>

namespace altfil {

struct decimal_prefix {
    bool negative = false;
    // The accepted number without its sign: digits with at most one decimal
    // point, then the exponent if it has digits ("12.5e-3", ".5", "5."). It is
    // empty when the text has no digit before its exponent.
    std::string_view number;
    // Index in the text of the first character not read.
    std::size_t end = 0;
};

// Reads, from the start of the text: blanks and tabs (no other white space);
// an optional '+' or '-'; decimal digits with at most one decimal point
// among or after them; then an optional exponent, 'e' or 'E' with an
// optional sign and at least one digit. An exponent letter without digits is
// not part of the number: "1e" reads as "1", "1e+" as "1".
decimal_prefix scan_decimal_prefix(std::string_view text) noexcept;

}  // namespace altfil
