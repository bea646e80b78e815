// Products with an operand off the short path.

#include "number/soft_extended.hpp"

#include "number/soft/exact_parts.hpp"

namespace altfil {

using soft_detail::category;
using soft_detail::finite_parts;
using soft_detail::parts_of;

namespace {

// Each operand is significand * 2^(exponent - 63), so the full 128-bit product counts units of
// 2^(sum of exponents - 126). For 1 * 1, 2^63 * 2^63 = 2^126 at exponent -126 gives 1. Nothing is
// lost before the one rounding.
soft_extended exact_product(const finite_parts& a, const finite_parts& b) noexcept {
    return soft_paths::rounded_in_any_range(
        {a.negative != b.negative, a.exponent + b.exponent - 126, wide::multiply(a.significand, b.significand)});
}

}  // namespace

soft_extended soft_paths::product_of_others(soft_extended a, soft_extended b) noexcept {
    const bool negative = a.negative() != b.negative();
    const category ka = a.kind();
    const category kb = b.kind();
    if (ka == category::nan || kb == category::nan) {
        return propagated_nan(a, b);
    }
    if (ka == category::infinite || kb == category::infinite) {
        // Infinity times zero has no value, so this pair must be caught before either operand
        // alone decides the result.
        if (ka == category::zero || kb == category::zero) {
            return soft_extended::nan();
        }
        return soft_extended::infinity(negative);
    }
    if (ka == category::zero || kb == category::zero) {
        return soft_extended::zero(negative);
    }
    // Both operands are now finite and nonzero, subnormals included.
    return exact_product(parts_of(a), parts_of(b));
}

}  // namespace altfil
