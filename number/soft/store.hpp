#pragma once
// The store of a software extended value to double, the same read back
// widened, and its truncation to 32 bits.

#include <limits>

#include "number/soft/value.hpp"

namespace altfil {

ALTFIL_SOFT_INLINE double to_double(soft_extended x) noexcept {
    // Doubles are normal for biased exponents 1 .. 2046 of their own.
    const std::uint32_t doubled_field = soft_detail::doubled_double_field(x);
    if (doubled_field >= 2 * 0x7fe) [[unlikely]] {
        if (x.is_zero() || (x.is_normal() && x.biased() - soft_detail::double_bias_offset <= -53)) {
            // A zero, or below half the smallest subnormal double: a zero
            // of its sign.
            return bit_copy<double>(static_cast<std::uint64_t>(x.sign()) << 32);
        }
        return soft_paths::to_double_outside_normal_range(x);
    }
    // 53 of the 64 bits are kept. Added to the exponent field one below its
    // own, the kept leading bit makes up the difference, and a rounding that
    // carries into the next power of two adds one more: from the largest
    // exponent, to the infinity's bits.
    std::uint64_t kept = x.stored_significand() >> 11;
    kept = soft::rounded_to_nearest(kept, x.stored_significand() << 53);
    const std::uint64_t sign = static_cast<std::uint64_t>(x.sign()) << 32;
    return bit_copy<double>(sign | ((static_cast<std::uint64_t>(doubled_field) << 51) + kept));
}

// A formula's result as the formulas after it read it once it is stored:
// to_double(x) widened, found from the one rounding that stores it, which
// goes to `stored`, without widening the double again. Below the largest
// double's exponent no rounding overflows; a rounding that carries into the
// next power of two sets bit 53 of `kept`, which the widened significand
// loses and its exponent gains.
ALTFIL_SOFT_INLINE soft_extended stored_and_read(soft_extended x, double& stored) noexcept {
    const std::uint32_t doubled_field = soft_detail::doubled_double_field(x);
    if (doubled_field >= 2 * 0x7fd) [[unlikely]] {
        stored = to_double(x);
        // A zero, as the time update makes many, stays as it is.
        return x.is_zero() ? x : soft_extended(stored);
    }
    std::uint64_t kept = x.stored_significand() >> 11;
    kept = soft::rounded_to_nearest(kept, x.stored_significand() << 53);
    const std::uint64_t sign = static_cast<std::uint64_t>(x.sign()) << 32;
    stored = bit_copy<double>(sign | ((static_cast<std::uint64_t>(doubled_field) << 51) + kept));
    const auto carry = static_cast<std::int32_t>(kept >> 53);
    return soft_extended::normal(x.word() + static_cast<std::uint32_t>(carry), (kept << 11) | wide::top_bit);
}

inline std::int32_t truncate_to_int32(soft_extended x) noexcept {
    constexpr std::int32_t out_of_range = std::numeric_limits<std::int32_t>::min();
    const std::int32_t exponent = x.biased() - soft_extended::bias;
    if (x.biased() == static_cast<std::int32_t>(soft_extended::exponent_mask) || exponent >= 31) {
        return out_of_range;  // NaN, infinite or |x| >= 2^31; -2^31 itself has the same pattern
    }
    if (exponent < 0) {
        return 0;  // |x| < 1, zeros and subnormals among them
    }
    const auto magnitude = static_cast<std::int32_t>(x.stored_significand() >> (63 - exponent));
    return x.negative() ? -magnitude : magnitude;
}
}  // namespace altfil
