// Sums with an operand off the short path: zeros, subnormals, infinities,
// NaN and operands toward the ends of the exponent range.

#include "number/soft_extended.hpp"
#include <utility>

#include "number/soft/exact_parts.hpp"

namespace altfil {

using soft_detail::category;
using soft_detail::compare_magnitudes;
using soft_detail::finite_parts;
using soft_detail::parts_of;

namespace {

soft_extended exact_sum(finite_parts a, finite_parts b) noexcept {
    if (compare_magnitudes(a, b) < 0) {
        std::swap(a, b);
    }
    // 62 guard bits below the larger significand, the smaller one shifted
    // right with a sticky bit.
    constexpr int guard = 62;
    const wide::u128 larger = wide::shift_left({0, a.significand}, guard);
    const wide::u128 smaller = wide::shift_right_sticky(wide::shift_left({0, b.significand}, guard), a.exponent - b.exponent);
    const std::int32_t lsb_exponent = a.exponent - 63 - guard;
    if (a.negative == b.negative) {
        return soft_paths::rounded_in_any_range({a.negative, lsb_exponent, wide::add(larger, smaller)});
    }
    const wide::u128 difference = wide::subtract(larger, smaller);
    if (difference == wide::u128{}) {
        return soft_extended::zero(false);  // x - x is +0 when rounding to nearest
    }
    return soft_paths::rounded_in_any_range({a.negative, lsb_exponent, difference});
}

}  // namespace

soft_extended soft_paths::sum_of_others(soft_extended a, soft_extended b, bool negated) noexcept {
    const category ka = a.kind();
    const category kb = b.kind();
    if (ka == category::nan || kb == category::nan) {
        return propagated_nan(a, negated ? -b : b);
    }
    if (ka == category::infinite || kb == category::infinite) {
        if (ka == category::infinite && kb == category::infinite) {
            return a.negative() == b.negative() ? a : soft_extended::nan();
        }
        return ka == category::infinite ? a : b;
    }
    if (ka == category::zero) {
        return kb == category::zero ? soft_extended::zero(a.negative() && b.negative()) : b;
    }
    if (kb == category::zero) {
        return a;
    }
    return exact_sum(parts_of(a), parts_of(b));
}

}  // namespace altfil
