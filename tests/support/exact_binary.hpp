#pragma once
// A binary number held exactly, (-1)^negative * magnitude * 2^exponent, and
// the arithmetic on it: sums and products exact, quotients to as many bits
// as a rounding needs. The exact reference of the extended format
// (exact_extended.hpp) computes with it and rounds once
// (binary_rounding.hpp).

#include <compare>
#include <cstdint>

#include "tests/support/big_unsigned.hpp"

namespace altfil::testing {

struct exact_binary {
    bool negative = false;
    big_unsigned magnitude;
    std::int64_t exponent = 0;
};

// a + b, exactly. The sign of a zero sum is left to the caller.
exact_binary exact_sum(const exact_binary& a, const exact_binary& b);

// a * b, exactly.
exact_binary exact_product(const exact_binary& a, const exact_binary& b);

// a / b for a and b other than zero: the quotient truncated to at least
// precision + 2 bits, with one bit more below them that is set when
// anything of the quotient was left out. It rounds to any format of at most
// `precision` bits as the exact quotient does.
exact_binary quotient_for_rounding(const exact_binary& a, const exact_binary& b, std::int64_t precision);

// The order of the two values; zeros of either sign are equal.
std::strong_ordering compare(const exact_binary& a, const exact_binary& b);

}  // namespace altfil::testing
