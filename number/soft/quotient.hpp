#pragma once
// a / b in the software extended format, and a divisor of several quotients.

#include "number/soft/value.hpp"

namespace altfil {

namespace soft_detail {

// The quotient of two normal values, with `divide(high, divisor)` the
// quotient and remainder of high * 2^64 by the divisor's significand.
template <class Divide>
ALTFIL_SOFT_INLINE soft_extended quotient_of_normals(soft_extended a, soft_extended b, Divide divide) noexcept {
    const std::uint64_t dividend = a.stored_significand();
    const std::uint64_t divisor = b.stored_significand();
    // The ratio of the significands lies in (1/2, 2). From 1 on it is
    // 1 + q / 2^64, and the lowest bit of q goes below the 64 kept ones;
    // below 1 it is q / 2^64 with q's top bit set, and the remainder tells
    // whether the rest is more or less than half a unit, or exactly half.
    // Which of the two, is as good as random: chosen without a branch.
    const bool at_least_one = dividend >= divisor;
    const wide::quotient_remainder q = divide(dividend - (at_least_one ? divisor : 0), divisor);
    const std::uint64_t sticky = q.remainder != 0 ? 1 : 0;
    const std::uint64_t other_half = divisor - q.remainder;
    const std::uint64_t below_one_rest =
        (q.remainder >= other_half ? wide::top_bit : 0) | (q.remainder != other_half ? sticky : 0);
    const std::uint64_t kept = at_least_one ? wide::top_bit | (q.quotient >> 1) : q.quotient;
    const std::uint64_t rest = at_least_one ? (q.quotient << 63) | sticky : below_one_rest;
    const std::uint32_t word = a.word() - b.word() + soft_extended::word_bias - (at_least_one ? 0 : 1);
    return soft_extended::rounded(word, kept, rest);
}

}  // namespace soft_detail

ALTFIL_SOFT_INLINE soft_extended operator/(soft_extended a, soft_extended b) noexcept {
    if (!soft_detail::both_on_short_path(a, b)) [[unlikely]] {
        // A zero over a normal value, as a gain whose covariances are zero.
        if (a.is_zero() && b.is_normal()) {
            return soft_extended::zero(a.negative() != b.negative());
        }
        return soft_paths::quotient_of_others(a, b);
    }
    return soft_detail::quotient_of_normals(a, b, [](std::uint64_t high, std::uint64_t divisor) {
        return wide::divide(high, 0, divisor);
    });
}

// A divisor of several quotients, as the determinant of the gains: the
// reciprocal of its significand is found once, and each quotient by it
// costs a product and a correction instead of a long division. Every
// quotient is the same as by the value itself.
class soft_divisor {
public:
    soft_divisor(soft_extended value) noexcept  // NOLINT(google-explicit-constructor)
        : value_(value),
          reciprocal_(soft_detail::both_on_short_path(value, value) ? wide::reciprocal(value.stored_significand())
                                                                     : 0) {}

    soft_extended value() const noexcept { return value_; }

    friend soft_extended operator/(soft_extended a, const soft_divisor& b) noexcept;

private:
    soft_extended value_;
    std::uint64_t reciprocal_;  // of the significand of a value that the short paths take
};

ALTFIL_SOFT_INLINE soft_extended operator/(soft_extended a, const soft_divisor& b) noexcept {
    if (!soft_detail::both_on_short_path(a, b.value_)) [[unlikely]] {
        return a / b.value_;
    }
    return soft_detail::quotient_of_normals(a, b.value_, [&b](std::uint64_t high, std::uint64_t divisor) {
        return wide::divide(high, 0, divisor, b.reciprocal_);
    });
}
}  // namespace altfil
