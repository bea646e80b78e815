// The rare paths of the software extended format: results whose exponent
// lies outside the normal range of the target format, and stores of values
// that are not finite.

#include "soft_extended.hpp"

namespace altfil {

soft_extended soft_extended::rounded_outside_normal_range(const soft::unrounded& value) noexcept {
    const soft::rounded r = soft::round_to(value, soft::extended_format);
    if (r.significand == 0) {
        return zero(r.negative);
    }
    const int length = soft::bit_length(r.significand);  // 1 .. 65
    const std::int32_t exponent = r.lsb_exponent + length - 1;
    if (exponent > soft::extended_format.max_exponent) {
        return infinity(r.negative);
    }
    const soft::uint128 normalized = length == 65 ? r.significand >> 1 : r.significand << (64 - length);
    return from_parts(r.negative, exponent, static_cast<std::uint64_t>(normalized));
}

double soft_extended::to_double_outside_normal_range(soft_extended x) noexcept {
    switch (x.kind()) {
        case category::nan:
            return std::numeric_limits<double>::quiet_NaN();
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
    const soft::rounded r = soft::round_to({x.negative(), x.exponent() - 63, x.significand()}, soft::double_format);
    return bit_copy<double>(sign | static_cast<std::uint64_t>(r.significand));
}

}  // namespace altfil
