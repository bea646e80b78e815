// Comparisons with an operand that is not normal.

#include "number/soft_extended.hpp"

#include "number/soft/exact_parts.hpp"

namespace altfil {

using soft_detail::category;
using soft_detail::compare_magnitudes;
using soft_detail::parts_of;

bool soft_paths::equal_of_others(soft_extended a, soft_extended b) noexcept {
    const category ka = a.kind();
    const category kb = b.kind();
    if (ka == category::nan || kb == category::nan) {
        return false;
    }
    if (ka == category::zero || kb == category::zero) {
        return ka == kb;
    }
    return a.sign_exponent() == b.sign_exponent() && a.stored_significand() == b.stored_significand();
}

bool soft_paths::less_of_others(soft_extended a, soft_extended b) noexcept {
    const category ka = a.kind();
    const category kb = b.kind();
    if (ka == category::nan || kb == category::nan || a == b) {
        return false;
    }
    // By sign first; zeros of either sign sit between the negative and the
    // positive values.
    const auto sign_rank = [](soft_extended x) {
        return x.kind() == category::zero ? 0 : (x.negative() ? -1 : 1);
    };
    if (sign_rank(a) != sign_rank(b)) {
        return sign_rank(a) < sign_rank(b);
    }
    // Same sign, neither zero, not equal.
    int magnitude;
    if (ka == category::infinite || kb == category::infinite) {
        magnitude = ka == category::infinite ? 1 : -1;
    } else {
        magnitude = compare_magnitudes(parts_of(a), parts_of(b));
    }
    return a.negative() ? magnitude > 0 : magnitude < 0;
}

}  // namespace altfil
