#pragma once
// Results of the hardware's extended format (x87), recorded as bit patterns
// by record_extended_operations on x86 and checked on every platform
// against the software format.

#include <cstdint>

namespace altfil::testing {

// An x87 80-bit value: the sign and the 15-bit biased exponent, and the
// 64-bit significand with its explicit integer bit.
struct x87_bits {
    std::uint16_t sign_exponent;
    std::uint64_t significand;
};

// The comparisons of a pair, one bit each.
enum comparison_bit : std::uint8_t {
    compares_equal = 1,
    compares_less = 2,
    compares_greater = 4,
    compares_less_or_equal = 8,
    compares_greater_or_equal = 16,
};

// a + b, a - b, a * b, a / b and the comparisons of a with b.
struct recorded_pair {
    x87_bits a;
    x87_bits b;
    x87_bits sum;
    x87_bits difference;
    x87_bits product;
    x87_bits quotient;
    std::uint8_t comparisons;
};

// -x, the double that storing x gives (its bit pattern), and the truncation
// of x to 32 bits (-2147483648 for a NaN or a value out of range).
struct recorded_value {
    x87_bits x;
    x87_bits negated;
    std::uint64_t stored;
    std::int32_t truncated;
};

// A double (its bit pattern) widened to the extended format.
struct recorded_widening {
    std::uint64_t value;
    x87_bits widened;
};

}  // namespace altfil::testing
