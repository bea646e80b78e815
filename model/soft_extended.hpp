#pragma once
// The extended number format in software, for machines whose long double is
// not the 64-bit-significand format: a sign, a 64-bit significand and a wide
// exponent. Every operation is rounded once to 64 significant bits, ties to
// even, over the exponent range of the x87 format (with gradual underflow
// below it); infinities, NaN and signed zeros follow IEEE 754. Only integer
// arithmetic is used inside.
//
// The operations are defined in this header so that the filter's formulas
// can be compiled through them; the rare paths (results outside the normal
// range) are in soft_extended.cpp.

#include <bit>
#include <cstdint>
#include <limits>

#include "bit_copy.hpp"
#include "soft_rounding.hpp"

// The operations of the filter's formulas are small enough to be worth
// compiling into them.
#if defined(__GNUC__)
#define ALTFIL_SOFT_INLINE inline __attribute__((always_inline))
#else
#define ALTFIL_SOFT_INLINE inline
#endif

namespace altfil {

class soft_extended {
public:
    enum class category : std::uint8_t { zero, finite, infinite, nan };

    constexpr soft_extended() noexcept = default;  // +0
    // Widening a double is exact, so it may happen implicitly.
    soft_extended(double value) noexcept;  // NOLINT(google-explicit-constructor)

    friend soft_extended operator+(soft_extended a, soft_extended b) noexcept;
    friend soft_extended operator-(soft_extended a, soft_extended b) noexcept { return a + (-b); }
    friend soft_extended operator*(soft_extended a, soft_extended b) noexcept;
    friend soft_extended operator/(soft_extended a, soft_extended b) noexcept;
    friend constexpr soft_extended operator-(soft_extended a) noexcept {
        a.negative_ = !a.negative_;
        return a;
    }

    // Ordered comparisons with a NaN are false; != with a NaN is true; the
    // two zeros are equal.
    friend bool operator==(soft_extended a, soft_extended b) noexcept;
    friend bool operator<(soft_extended a, soft_extended b) noexcept;
    friend bool operator>(soft_extended a, soft_extended b) noexcept { return b < a; }
    friend bool operator<=(soft_extended a, soft_extended b) noexcept { return a < b || a == b; }
    friend bool operator>=(soft_extended a, soft_extended b) noexcept { return b < a || a == b; }

    // The one rounding of a formula: to the nearest double, ties to even,
    // with subnormals, overflow to infinity and signed zeros.
    friend double to_double(soft_extended x) noexcept;

    // Truncation toward zero. A NaN, or a value whose truncation lies outside
    // the signed 32-bit range, gives -2147483648.
    friend std::int32_t truncate_to_int32(soft_extended x) noexcept;

    // The parts of the value: a finite value is
    // (-1)^negative * significand * 2^(exponent - 63), with the significand's
    // top bit set.
    constexpr category kind() const noexcept { return kind_; }
    constexpr bool negative() const noexcept { return negative_; }
    constexpr std::int32_t exponent() const noexcept { return exponent_; }
    constexpr std::uint64_t significand() const noexcept { return significand_; }

    // A finite value from its parts; the significand must have its top bit set.
    static constexpr soft_extended from_parts(bool negative, std::int32_t exponent,
                                              std::uint64_t significand) noexcept {
        return {category::finite, negative, exponent, significand};
    }
    static constexpr soft_extended zero(bool negative) noexcept { return {category::zero, negative, 0, 0}; }
    static constexpr soft_extended infinity(bool negative) noexcept { return {category::infinite, negative, 0, 0}; }
    // The x87 "indefinite" NaN is negative; the sign of a NaN means nothing here.
    static constexpr soft_extended nan() noexcept { return {category::nan, true, 0, 0}; }

    // An exact or sticky result (see soft::unrounded) rounded to the format.
    static soft_extended rounded_from(bool negative, std::int32_t exponent, soft::uint128 significand) noexcept;
    // The same for a significand whose top bit is bit 127, the value lying in
    // [2^top, 2^(top+1)).
    static soft_extended rounded_from_normalized(bool negative, std::int32_t top, soft::uint128 normalized) noexcept;

private:
    constexpr soft_extended(category kind, bool negative, std::int32_t exponent, std::uint64_t significand) noexcept
        : significand_(significand), exponent_(exponent), kind_(kind), negative_(negative) {}

    static soft_extended rounded_outside_normal_range(const soft::unrounded& value) noexcept;
    static double to_double_outside_normal_range(soft_extended x) noexcept;

    std::uint64_t significand_ = 0;
    std::int32_t exponent_ = 0;
    category kind_ = category::zero;
    bool negative_ = false;
};

ALTFIL_SOFT_INLINE soft_extended::soft_extended(double value) noexcept {
    const auto bits = bit_copy<std::uint64_t>(value);
    negative_ = (bits >> 63) != 0;
    const auto biased = static_cast<std::int32_t>((bits >> 52) & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased != 0 && biased != 0x7ff) {
        kind_ = category::finite;
        exponent_ = biased - 1023;
        significand_ = (fraction | (std::uint64_t{1} << 52)) << 11;
    } else if (biased == 0x7ff) {
        kind_ = fraction == 0 ? category::infinite : category::nan;
    } else if (fraction != 0) {
        // subnormal: fraction * 2^-1074
        const int length = 64 - __builtin_clzll(fraction);
        kind_ = category::finite;
        exponent_ = -1074 + length - 1;
        significand_ = fraction << (64 - length);
    }
}

inline soft_extended soft_extended::rounded_from(bool negative, std::int32_t exponent,
                                                 soft::uint128 significand) noexcept {
    const int length = soft::bit_length(significand);
    if (length <= 64) {
        // Exact in 64 bits.
        const std::int32_t top = exponent + length - 1;
        if (top < soft::extended_format.min_exponent || top > soft::extended_format.max_exponent) {
            return rounded_outside_normal_range({negative, exponent, significand});
        }
        return from_parts(negative, top, static_cast<std::uint64_t>(significand) << (64 - length));
    }
    return rounded_from_normalized(negative, exponent + length - 1, significand << (128 - length));
}

ALTFIL_SOFT_INLINE soft_extended soft_extended::rounded_from_normalized(bool negative, std::int32_t top,
                                                            soft::uint128 normalized) noexcept {
    constexpr soft::format target = soft::extended_format;
    if (!soft::in_normal_range(top, target)) {
        return rounded_outside_normal_range({negative, top - 127, normalized});
    }
    auto kept = static_cast<std::uint64_t>(normalized >> 64);
    const auto rest = static_cast<std::uint64_t>(normalized);
    kept += soft::rounds_up(kept, rest, std::uint64_t{1} << 63);
    if (kept == 0) [[unlikely]] {  // carried into the next power of two
        kept = std::uint64_t{1} << 63;
        ++top;
        if (top > target.max_exponent) {
            return infinity(negative);
        }
    }
    return from_parts(negative, top, kept);
}

namespace soft_detail {

// -1, 0 or 1 as |a| is less than, equal to or greater than |b|, both finite.
inline int compare_magnitudes(soft_extended a, soft_extended b) noexcept {
    if (a.exponent() != b.exponent()) {
        return a.exponent() < b.exponent() ? -1 : 1;
    }
    if (a.significand() != b.significand()) {
        return a.significand() < b.significand() ? -1 : 1;
    }
    return 0;
}

ALTFIL_SOFT_INLINE soft_extended add_finite(soft_extended a, soft_extended b) noexcept {
    // The larger magnitude first, chosen without a branch.
    const bool b_larger = b.exponent() > a.exponent() ||
                          (b.exponent() == a.exponent() && b.significand() > a.significand());
    const soft_extended larger_operand = b_larger ? b : a;
    const soft_extended smaller_operand = b_larger ? a : b;
    a = larger_operand;
    b = smaller_operand;

    // 62 guard bits below both significands; the smaller one shifted right
    // with a sticky bit.
    constexpr int guard = 62;
    const soft::uint128 larger = soft::uint128{a.significand()} << guard;
    soft::uint128 smaller = soft::uint128{b.significand()} << guard;
    const std::int32_t shift = a.exponent() - b.exponent();
    if (shift >= 126) {
        smaller = 1;
    } else if (shift > 0) {
        const soft::uint128 shifted = smaller >> shift;
        smaller = shifted | ((shifted << shift) != smaller ? 1 : 0);
    }

    if (a.negative() == b.negative()) {
        // The sum lies in [2^125, 2^127).
        const soft::uint128 sum = larger + smaller;
        const bool carried = (sum >> 126) != 0;
        return soft_extended::rounded_from_normalized(a.negative(), a.exponent() + (carried ? 1 : 0),
                                                      carried ? sum << 1 : sum << 2);
    }
    const soft::uint128 difference = larger - smaller;
    if (shift >= 2) {
        // At most one bit cancels: the difference lies in [2^124, 2^126).
        const bool kept_top = (difference >> 125) != 0;
        return soft_extended::rounded_from_normalized(a.negative(), a.exponent() - (kept_top ? 0 : 1),
                                                      kept_top ? difference << 2 : difference << 3);
    }
    if (difference == 0) {
        return soft_extended::zero(false);  // x - x is +0 when rounding to nearest
    }
    return soft_extended::rounded_from(a.negative(), a.exponent() - 63 - guard, difference);
}

}  // namespace soft_detail

ALTFIL_SOFT_INLINE soft_extended operator+(soft_extended a, soft_extended b) noexcept {
    using category = soft_extended::category;
    if (a.kind() == category::finite && b.kind() == category::finite) {
        return soft_detail::add_finite(a, b);
    }
    if (a.kind() == category::nan || b.kind() == category::nan) {
        return soft_extended::nan();
    }
    if (a.kind() == category::infinite || b.kind() == category::infinite) {
        if (a.kind() == category::infinite && b.kind() == category::infinite) {
            return a.negative() == b.negative() ? a : soft_extended::nan();
        }
        return a.kind() == category::infinite ? a : b;
    }
    if (a.kind() == category::zero) {
        return b.kind() == category::zero ? soft_extended::zero(a.negative() && b.negative()) : b;
    }
    return a;  // b is a zero
}

ALTFIL_SOFT_INLINE soft_extended operator*(soft_extended a, soft_extended b) noexcept {
    using category = soft_extended::category;
    const bool negative = a.negative() != b.negative();
    if (a.kind() == category::finite && b.kind() == category::finite) {
        // Exact: 64 x 64 bits fit 128.
        // The product of two significands in [2^63, 2^64) lies in [2^126, 2^128).
        const soft::uint128 product = soft::uint128{a.significand()} * b.significand();
        const bool top_bit = (product >> 127) != 0;
        return soft_extended::rounded_from_normalized(negative, a.exponent() + b.exponent() + (top_bit ? 1 : 0),
                                                      top_bit ? product : product << 1);
    }
    if (a.kind() == category::nan || b.kind() == category::nan) {
        return soft_extended::nan();
    }
    if (a.kind() == category::infinite || b.kind() == category::infinite) {
        if (a.kind() == category::zero || b.kind() == category::zero) {
            return soft_extended::nan();
        }
        return soft_extended::infinity(negative);
    }
    return soft_extended::zero(negative);
}

inline soft_extended operator/(soft_extended a, soft_extended b) noexcept {
    using category = soft_extended::category;
    const bool negative = a.negative() != b.negative();
    if (a.kind() == category::finite && b.kind() == category::finite) {
        // 65 or 66 quotient bits, then a sticky bit for the remainder.
        const std::uint64_t divisor = b.significand();
        const soft::uint128 numerator = soft::uint128{a.significand()} << 64;
        const soft::uint128 q1 = numerator / divisor;       // 2^63 < q1 < 2^65
        const soft::uint128 r1 = numerator - q1 * divisor;  // < divisor
        const bool next_bit = (r1 << 1) >= divisor;
        const soft::uint128 r2 = (r1 << 1) - (next_bit ? divisor : 0);
        const soft::uint128 quotient = (((q1 << 1) | (next_bit ? 1 : 0)) << 1) | (r2 != 0 ? 1 : 0);
        return soft_extended::rounded_from(negative, a.exponent() - b.exponent() - 66, quotient);
    }
    if (a.kind() == category::nan || b.kind() == category::nan) {
        return soft_extended::nan();
    }
    if (a.kind() == category::infinite) {
        return b.kind() == category::infinite ? soft_extended::nan() : soft_extended::infinity(negative);
    }
    if (b.kind() == category::infinite) {
        return soft_extended::zero(negative);
    }
    if (b.kind() == category::zero) {
        return a.kind() == category::zero ? soft_extended::nan() : soft_extended::infinity(negative);
    }
    return soft_extended::zero(negative);  // a is a zero
}

inline bool operator==(soft_extended a, soft_extended b) noexcept {
    using category = soft_extended::category;
    if (a.kind() == category::nan || b.kind() == category::nan) {
        return false;
    }
    if (a.kind() == category::zero || b.kind() == category::zero) {
        return a.kind() == b.kind();
    }
    return a.kind() == b.kind() && a.negative() == b.negative() &&
           (a.kind() == category::infinite || soft_detail::compare_magnitudes(a, b) == 0);
}

inline bool operator<(soft_extended a, soft_extended b) noexcept {
    using category = soft_extended::category;
    if (a.kind() == category::nan || b.kind() == category::nan || a == b) {
        return false;
    }
    // By sign first; zeros of either sign sit between the negative and the
    // positive values.
    const auto sign_rank = [](soft_extended x) { return x.kind() == category::zero ? 0 : (x.negative() ? -1 : 1); };
    if (sign_rank(a) != sign_rank(b)) {
        return sign_rank(a) < sign_rank(b);
    }
    // Same sign, neither zero, not equal.
    int magnitude;
    if (a.kind() == category::infinite || b.kind() == category::infinite) {
        magnitude = a.kind() == category::infinite ? 1 : -1;
    } else {
        magnitude = soft_detail::compare_magnitudes(a, b);
    }
    return a.negative() ? magnitude > 0 : magnitude < 0;
}

ALTFIL_SOFT_INLINE double to_double(soft_extended x) noexcept {
    constexpr soft::format target = soft::double_format;
    std::int32_t exponent = x.exponent();
    if (x.kind() != soft_extended::category::finite || !soft::in_normal_range(exponent, target)) {
        return soft_extended::to_double_outside_normal_range(x);
    }
    // 53 of the 64 bits are kept.
    std::uint64_t kept = x.significand() >> 11;
    kept += soft::rounds_up(kept, x.significand() & 0x7ff, std::uint64_t{0x400});
    if (kept == std::uint64_t{1} << 53) [[unlikely]] {  // carried into the next power of two
        kept >>= 1;
        ++exponent;
        if (exponent > target.max_exponent) {
            return x.negative() ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        }
    }
    const std::uint64_t sign = x.negative() ? std::uint64_t{1} << 63 : 0;
    const auto biased = static_cast<std::uint64_t>(exponent + 1023);
    return bit_copy<double>(sign | (biased << 52) | (kept & ((std::uint64_t{1} << 52) - 1)));
}

inline std::int32_t truncate_to_int32(soft_extended x) noexcept {
    using category = soft_extended::category;
    constexpr std::int32_t out_of_range = std::numeric_limits<std::int32_t>::min();
    if (x.kind() == category::zero) {
        return 0;
    }
    if (x.kind() != category::finite || x.exponent() >= 31) {
        return out_of_range;  // |x| >= 2^31; -2^31 itself has the same pattern
    }
    if (x.exponent() < 0) {
        return 0;  // |x| < 1
    }
    const auto magnitude = static_cast<std::int32_t>(x.significand() >> (63 - x.exponent()));
    return x.negative() ? -magnitude : magnitude;
}

}  // namespace altfil
