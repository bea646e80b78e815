#pragma once
// The one rounding of the exact reference (exact_extended.hpp): an exact
// value to the nearest value of a binary format, ties to the even
// significand, with the format's subnormals and overflow to infinity. The
// x87 extended format and double are two sets of its parameters.

#include <cstdint>

#include "tests/support/exact_binary.hpp"

namespace altfil::testing {

// The finite values of a format are s * 2^e with s < 2^precision: normal
// ones with s >= 2^(precision - 1) and e + precision - 1 (the exponent of
// their leading bit) at most highest_exponent, and below them the
// subnormals, whose e is lowest_exponent.
struct binary_format {
    std::int64_t precision;
    std::int64_t lowest_exponent;
    std::int64_t highest_exponent;
};

// 64 bits, leading bits from 2^-16382 to 2^16383, subnormals down to 2^-16445.
inline constexpr binary_format x87_extended_format{64, -16445, 16383};
// 53 bits, leading bits from 2^-1022 to 2^1023, subnormals down to 2^-1074.
inline constexpr binary_format double_format{53, -1074, 1023};

// A rounded value: infinite, or (-1)^negative * significand * 2^exponent
// with a significand of at most the format's precision (zero for a value
// that rounds to a zero of its sign).
struct rounded_binary {
    bool negative;
    bool infinite;
    std::uint64_t significand;
    std::int64_t exponent;
};

rounded_binary round_to_format(const exact_binary& value, const binary_format& format);

}  // namespace altfil::testing
