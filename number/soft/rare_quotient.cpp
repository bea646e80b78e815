// Quotients with an operand off the short path.

#include "number/soft_extended.hpp"

#include "number/soft/exact_parts.hpp"

namespace altfil {

using soft_detail::category;
using soft_detail::finite_parts;
using soft_detail::parts_of;

namespace {

// Both significands need their top bit set: that bounds the ratio and keeps the divisor nonzero.
soft_extended exact_quotient(const finite_parts& a, const finite_parts& b) noexcept {
    // The ratio of the significands, in [1/2, 2): an integer part of 0 or 1,
    // then 128 bits of fraction, then a sticky bit for the remainder.
    const bool at_least_one = a.significand >= b.significand;
    // Taking out the integer part leaves the dividend below the divisor, so the quotient fits 64
    // bits.
    const std::uint64_t dividend = at_least_one ? a.significand - b.significand : a.significand;
    const wide::quotient_remainder first = wide::divide(dividend, 0, b.significand);
    // The first remainder, again below the divisor, yields the next 64 fraction bits.
    const wide::quotient_remainder second = wide::divide(first.remainder, 0, b.significand);
    const wide::u128 fraction{first.quotient, second.quotient | (second.remainder != 0 ? 1u : 0u)};
    const bool negative = a.negative != b.negative;
    const std::int32_t exponent = a.exponent - b.exponent;
    if (!at_least_one) {
        // The ratio is above 1/2 here, so the fraction's top bit is already set.
        return soft_paths::rounded_in_any_range({negative, exponent - 128, fraction});
    }
    // 1 + fraction, one bit to the right.
    const wide::u128 shifted = wide::shift_right_sticky(fraction, 1);
    // The integer 1 takes the bit freed by the shift, so the unit doubles to 2^-127. For 3 / 2 the
    // fraction is 2^127, shifted 2^126, and with the top bit 1.5 * 2^127, which gives 1.5.
    return soft_paths::rounded_in_any_range({negative, exponent - 127, {shifted.high | wide::top_bit, shifted.low}});
}

}  // namespace

soft_extended soft_paths::quotient_of_others(soft_extended a, soft_extended b) noexcept {
    const bool negative = a.negative() != b.negative();
    const category ka = a.kind();
    const category kb = b.kind();
    if (ka == category::nan || kb == category::nan) {
        return propagated_nan(a, b);
    }
    if (ka == category::infinite) {
        return kb == category::infinite ? soft_extended::nan() : soft_extended::infinity(negative);
    }
    if (kb == category::infinite) {
        return soft_extended::zero(negative);
    }
    if (kb == category::zero) {
        // Only 0 / 0 is invalid; a finite nonzero dividend gives a signed infinity, and no zero
        // divisor reaches the division.
        return ka == category::zero ? soft_extended::nan() : soft_extended::infinity(negative);
    }
    if (ka == category::zero) {
        return soft_extended::zero(negative);
    }
    return exact_quotient(parts_of(a), parts_of(b));
}

}  // namespace altfil
