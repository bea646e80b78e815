#include "tests/support/binary_rounding.hpp"

#include <algorithm>

namespace altfil::testing {

rounded_binary round_to_format(const exact_binary& value, const binary_format& format) {
    if (value.magnitude.is_zero()) {
        return {value.negative, false, 0, format.lowest_exponent};
    }
    // The exponent of the result's last bit: precision bits below the
    // value's leading bit, but none below the subnormals'.
    const std::int64_t leading = value.exponent + value.magnitude.bit_length() - 1;
    std::int64_t last = std::max(leading - (format.precision - 1), format.lowest_exponent);
    big_unsigned kept;
    if (last <= value.exponent) {
        kept = value.magnitude.shifted_left(value.exponent - last);  // exact
    } else {
        // The bits below the last one: more than half of its unit rounds up,
        // exactly half rounds to the even significand.
        const std::int64_t dropped = last - value.exponent;
        kept = value.magnitude.shifted_right(dropped);
        const bool half = value.magnitude.bit(dropped - 1);
        const bool beyond_half = value.magnitude.any_bit_below(dropped - 1);
        if (half && (beyond_half || kept.bit(0))) {
            kept = kept + big_unsigned(1);
        }
        // Rounded up to 2^precision: one bit fewer, one place higher.
        if (kept.bit_length() > format.precision) {
            kept = kept.shifted_right(1);
            ++last;
        }
    }
    if (!kept.is_zero() && last + kept.bit_length() - 1 > format.highest_exponent) {
        return {value.negative, true, 0, 0};  // overflow rounds to infinity
    }
    return {value.negative, false, kept.to_uint64(), last};
}

}  // namespace altfil::testing
