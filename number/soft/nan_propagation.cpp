// What an operation on NaNs gives, as the x87 gives it.

#include "number/soft_extended.hpp"

namespace altfil {

// At least one operand must be a NaN: when b is not, a is taken for one unchecked.
soft_extended soft_paths::propagated_nan(soft_extended a, soft_extended b) noexcept {
    const auto quiet = [](soft_extended x) {
        return soft_extended::nan(x.negative(), x.stored_significand() | soft_extended::quiet_nan_bits);
    };
    if (!b.is_nan()) {
        return quiet(a);
    }
    if (!a.is_nan()) {
        return quiet(b);
    }
    const auto is_quiet = [](soft_extended x) {
        return (x.stored_significand() & soft_extended::quiet_nan_bits) == soft_extended::quiet_nan_bits;
    };
    // A quiet NaN wins over a signalling one whatever their significands, and is returned
    // unchanged.
    if (is_quiet(a) != is_quiet(b)) {
        return is_quiet(a) ? a : b;
    }
    if (a.stored_significand() != b.stored_significand()) {
        return quiet(a.stored_significand() > b.stored_significand() ? a : b);
    }
    // Equal significands: the positive NaN wins, and with equal signs both are the same value.
    return quiet(a.negative() ? b : a);
}

}  // namespace altfil
