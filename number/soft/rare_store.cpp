// Widening a double that is not normal, and storing a value that is no normal
// double.

#include "number/soft_extended.hpp"
#include <limits>

#include "number/soft/exact_parts.hpp"

namespace altfil {

using soft_detail::category;

soft_extended soft_paths::widened_other(std::uint64_t bits) noexcept {
    const bool negative = (bits >> 63) != 0;
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if ((bits >> 52 & 0x7ff) == 0x7ff) {
        // A NaN keeps its sign and its fraction below the integer bit, and
        // is quieted: 0x7ff0000000000001 widens to 7fff:c000000000000800.
        return fraction == 0 ? soft_extended::infinity(negative)
                             : soft_extended::nan(negative, soft_extended::quiet_nan_bits | (fraction << 11));
    }
    // A subnormal double, fraction * 2^-1074, normalized: far above the
    // extended format's subnormals.
    const int length = 64 - std::countl_zero(fraction);
    return soft_extended::from_parts(negative, -1074 + length - 1, fraction << (64 - length));
}

double soft_paths::to_double_outside_normal_range(soft_extended x) noexcept {
    switch (x.kind()) {
        case category::nan: {
            // The sign and the significand's bits 62 to 11, quieted: the
            // payload's lower bits are cut off.
            const std::uint64_t sign = x.negative() ? std::uint64_t{1} << 63 : 0;
            const std::uint64_t fraction = (x.stored_significand() | soft_extended::quiet_nan_bits) >> 11;
            return bit_copy<double>(sign | (std::uint64_t{0x7ff} << 52) | (fraction & ((std::uint64_t{1} << 52) - 1)));
        }
        case category::infinite:
            return x.negative() ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        case category::zero:
            return x.negative() ? -0.0 : 0.0;
        case category::finite:
            break;
    }
    const std::uint64_t sign = x.negative() ? std::uint64_t{1} << 63 : 0;
    if (x.exponent() > soft::double_format.max_exponent) {
        return bit_copy<double>(sign | (std::uint64_t{0x7ff} << 52));
    }
    // Below the normal range: the rounded significand counts units of
    // 2^-1074, and a carry to 2^52 is the smallest normal, whose bits are
    // the same number.
    const soft::rounded r = soft::round_to({x.negative(), x.exponent() - 63, {0, x.significand()}}, soft::double_format);
    return bit_copy<double>(sign | r.significand);
}

}  // namespace altfil
