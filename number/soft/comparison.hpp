/*
 * Two normal operands are compared inline on sign, exponent and significand; if either is not
 * normal, the soft_paths routines decide, since zeros and NaNs do not compare by their bits.
 */
#pragma once
// The comparisons of the software extended format.

#include "number/soft/value.hpp"

namespace altfil {

ALTFIL_SOFT_INLINE bool operator==(soft_extended a, soft_extended b) noexcept {
    if (a.is_normal() && b.is_normal()) [[likely]] {
        return a.word() == b.word() && a.stored_significand() == b.stored_significand();
    }
    return soft_paths::equal_of_others(a, b);
}

ALTFIL_SOFT_INLINE bool operator<(soft_extended a, soft_extended b) noexcept {
    if (!(a.is_normal() && b.is_normal())) [[unlikely]] {
        return soft_paths::less_of_others(a, b);
    }
    if (a.sign() != b.sign()) {
        return a.sign() != 0;
    }
    const bool smaller_magnitude = a.biased() != b.biased() ? a.biased() < b.biased()
                                                            : a.stored_significand() < b.stored_significand();
    const bool larger_magnitude = a.biased() != b.biased() ? a.biased() > b.biased()
                                                           : a.stored_significand() > b.stored_significand();
    // With both signs negative the order of magnitudes reverses: -3 < -2 because 3 > 2. Equal
    // operands give false either way.
    return a.sign() != 0 ? larger_magnitude : smaller_magnitude;
}
}  // namespace altfil
