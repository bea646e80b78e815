// The rounding of an exact or sticky value to the format, in or out of its
// normal range: the one rounding of every rare path.

#include "number/soft_extended.hpp"

namespace altfil {

soft_extended soft_paths::rounded_in_any_range(const soft::unrounded& value) noexcept {
    const soft::rounded r = soft::round_to(value, soft::extended_format);
    if (r.carried_out) {
        // 2^64 units: the next power of two.
        const std::int32_t exponent = r.lsb_exponent + 64;
        if (exponent > soft::extended_format.max_exponent) {
            return soft_extended::infinity(r.negative);
        }
        return soft_extended::from_parts(r.negative, exponent, wide::top_bit);
    }
    if (r.significand == 0) {
        return soft_extended::zero(r.negative);
    }
    const int length = 64 - std::countl_zero(r.significand);
    const std::int32_t exponent = r.lsb_exponent + length - 1;
    if (exponent > soft::extended_format.max_exponent) {
        return soft_extended::infinity(r.negative);
    }
    return soft_extended::from_parts(r.negative, exponent, r.significand << (64 - length));
}

}  // namespace altfil
