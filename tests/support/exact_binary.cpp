#include "tests/support/exact_binary.hpp"

#include <algorithm>
#include <stdexcept>

namespace altfil::testing {
namespace {

// Both magnitudes as multiples of the smaller of the two powers of two.
struct aligned {
    big_unsigned a;
    big_unsigned b;
    std::int64_t exponent;
};

aligned align(const exact_binary& a, const exact_binary& b) {
    const std::int64_t exponent = std::min(a.exponent, b.exponent);
    return {a.magnitude.shifted_left(a.exponent - exponent), b.magnitude.shifted_left(b.exponent - exponent),
            exponent};
}

}  // namespace

exact_binary exact_sum(const exact_binary& a, const exact_binary& b) {
    if (a.magnitude.is_zero()) {
        return b;
    }
    if (b.magnitude.is_zero()) {
        return a;
    }
    const aligned m = align(a, b);
    if (a.negative == b.negative) {
        return {a.negative, m.a + m.b, m.exponent};
    }
    if (m.a >= m.b) {
        return {a.negative, m.a - m.b, m.exponent};
    }
    return {b.negative, m.b - m.a, m.exponent};
}

exact_binary exact_product(const exact_binary& a, const exact_binary& b) {
    return {a.negative != b.negative, a.magnitude * b.magnitude, a.exponent + b.exponent};
}

exact_binary quotient_for_rounding(const exact_binary& a, const exact_binary& b, std::int64_t precision) {
    if (a.magnitude.is_zero() || b.magnitude.is_zero()) {
        throw std::domain_error("quotient_for_rounding: a zero operand");
    }
    // With the dividend scaled by 2^scale the quotient exceeds
    // 2^(length(a) - 1 + scale - length(b)) >= 2^(precision + 1): it has at
    // least precision + 2 bits.
    const std::int64_t scale =
        std::max<std::int64_t>(0, precision + 2 + b.magnitude.bit_length() - a.magnitude.bit_length());
    const big_unsigned::division d = big_unsigned::divide(a.magnitude.shifted_left(scale), b.magnitude);
    const big_unsigned sticky(d.remainder.is_zero() ? 0 : 1);
    return {a.negative != b.negative, d.quotient.shifted_left(1) + sticky, a.exponent - b.exponent - scale - 1};
}

std::strong_ordering compare(const exact_binary& a, const exact_binary& b) {
    const bool a_zero = a.magnitude.is_zero();
    const bool b_zero = b.magnitude.is_zero();
    if (a_zero && b_zero) {
        return std::strong_ordering::equal;
    }
    const bool a_negative = !a_zero && a.negative;
    const bool b_negative = !b_zero && b.negative;
    if (a_negative != b_negative) {
        return a_negative ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    // One sign for both, or one of them zero: by magnitude, turned round
    // below zero.
    const aligned m = align(a, b);
    return a_negative ? m.b <=> m.a : m.a <=> m.b;
}

}  // namespace altfil::testing
