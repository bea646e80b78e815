#pragma once
// The extended number format in software, for machines whose long double is
// not the 64-bit-significand format. A value is held as the x87 format holds
// it: a 64-bit significand with an explicit leading bit, and a sign over a
// 15-bit biased exponent. Every operation is rounded once to 64
// significant bits, ties to even, with gradual underflow below the normal
// range; infinities and signed zeros follow IEEE 754, and NaNs the x87's
// own rules: an invalid operation gives the negative "indefinite" NaN, and
// an operation on NaNs passes one of them on, quieted (see propagated_nan).
// Only integer arithmetic is used inside, in standard C++.
//
// Each operation is defined here in two parts: a short path for normal
// operands whose exponents lie in [-4096, 4095], so that no result can leave
// the normal range, written to be compiled into the filter's formulas, and
// everything else (zeros, subnormals, infinities, NaN, values toward the
// ends of the exponent range) out of line, in soft_extended.cpp.

#include <bit>
#include <cstdint>
#include <limits>

#include "bit_copy.hpp"
#include "soft_rounding.hpp"
#include "wide_integer.hpp"

// The operations are small enough to be worth compiling into every formula,
// and a compiler that weighs them one by one leaves some out.
#if defined(__GNUC__)
#define ALTFIL_SOFT_INLINE [[gnu::always_inline]] inline
#else
#define ALTFIL_SOFT_INLINE inline
#endif

namespace altfil {

class soft_extended {
public:
    enum class category : std::uint8_t { zero, finite, infinite, nan };

    // The exponent field and its bias, as the x87 format stores them.
    static constexpr std::uint32_t exponent_mask = 0x7fff;
    static constexpr std::int32_t bias = 16383;

    // Inside, the sign sits in bit 31 of a 32-bit word, over the biased
    // exponent. Added modulo 2^32, the words of two operands carry their
    // signs' exclusive or in that bit and the sum of their exponents below
    // it: the word of a product is the sum of its operands' words less the
    // bias, and of a quotient their difference plus the bias.
    static constexpr std::uint32_t word_sign = 0x80000000;
    static constexpr std::uint32_t word_bias = bias;

    constexpr soft_extended() noexcept = default;  // +0
    // Widening a double is exact, so it may happen implicitly.
    soft_extended(double value) noexcept;  // NOLINT(google-explicit-constructor)

    friend soft_extended operator+(soft_extended a, soft_extended b) noexcept;
    friend soft_extended operator-(soft_extended a, soft_extended b) noexcept;
    friend soft_extended operator*(soft_extended a, soft_extended b) noexcept;
    friend soft_extended operator/(soft_extended a, soft_extended b) noexcept;
    friend constexpr soft_extended operator-(soft_extended a) noexcept {
        a.word_ ^= word_sign;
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

    // The value's parts: a finite value is
    // (-1)^negative * significand * 2^(exponent - 63), with the significand's
    // top bit set; for the format's subnormals, below 2^-16382, the exponent
    // lies below -16382.
    constexpr category kind() const noexcept;
    constexpr bool negative() const noexcept { return sign() != 0; }
    constexpr std::int32_t exponent() const noexcept;
    constexpr std::uint64_t significand() const noexcept;

    // A finite value from its parts; the significand must have its top bit
    // set, and a value below the normal range must be one of its subnormals.
    static constexpr soft_extended from_parts(bool negative, std::int32_t exponent,
                                              std::uint64_t significand) noexcept;
    static constexpr soft_extended zero(bool negative) noexcept { return {sign_of(negative), 0}; }
    static constexpr soft_extended infinity(bool negative) noexcept {
        return {sign_of(negative) | exponent_mask, wide::top_bit};
    }
    // The x87's "indefinite" NaN, the result of an invalid operation
    // (inf - inf, 0 * inf, 0 / 0, inf / inf): the sign set, the quiet bit
    // set and nothing below it. Its double is 0xfff8000000000000.
    static constexpr soft_extended nan() noexcept { return {word_sign | exponent_mask, quiet_nan_bits}; }
    // A NaN with the sign and the significand given: the top bit set and
    // some bit below it (bit 62 clear makes it a signalling NaN).
    static constexpr soft_extended nan(bool negative, std::uint64_t significand) noexcept {
        return {sign_of(negative) | exponent_mask, significand};
    }
    // The top bit and the quiet bit, bit 62, of a quiet NaN's significand.
    static constexpr std::uint64_t quiet_nan_bits = wide::top_bit | (wide::top_bit >> 1);

    // The value as the x87 format stores it: the sign and biased exponent
    // (subnormals and zeros 0, infinities and NaN 0x7fff), and the
    // significand with its explicit leading bit.
    constexpr std::uint32_t sign_exponent() const noexcept { return (word_ >> 16) | (word_ & exponent_mask); }
    constexpr std::uint64_t stored_significand() const noexcept { return significand_; }

    // A normal value from its word and significand (top bit set), both
    // already in range.
    static constexpr soft_extended normal(std::uint32_t word, std::uint64_t significand) noexcept {
        return {word, significand};
    }

    // (-1)^sign * (kept + rest / 2^64) * 2^(biased - bias - 63), kept's top
    // bit set and rest's lowest bit sticky, rounded to the format, with the
    // sign and the biased exponent in `word`. The biased exponent, and one
    // more for a rounding that carries into the next power of two, must lie
    // inside the normal range.
    static soft_extended rounded(std::uint32_t word, std::uint64_t kept, std::uint64_t rest) noexcept;
    // The same from the rest's decider (soft::rest_decider), where an operation
    // has it in one step.
    static soft_extended rounded_by(std::uint32_t word, std::uint64_t kept, std::uint64_t decider) noexcept;

    // The word, the biased exponent and the sign (word_sign or 0).
    constexpr std::uint32_t word() const noexcept { return word_; }
    constexpr std::int32_t biased() const noexcept { return static_cast<std::int32_t>(word_ & ~word_sign); }
    constexpr std::uint32_t sign() const noexcept { return word_ & word_sign; }
    // Whether the value is normal: neither zero, subnormal, infinite nor NaN.
    constexpr bool is_normal() const noexcept {
        return static_cast<std::uint32_t>(biased() - 1) < exponent_mask - 1;
    }
    // Of all the values only the zeros have no bit of their significand set.
    constexpr bool is_zero() const noexcept { return significand_ == 0; }
    // Whether the value is an infinity or a NaN.
    constexpr bool is_special() const noexcept { return biased() == static_cast<std::int32_t>(exponent_mask); }
    constexpr bool is_nan() const noexcept { return is_special() && significand_ != wide::top_bit; }

private:
    // The value of a double, from its bits.
    static soft_extended widened(std::uint64_t bits) noexcept;

    constexpr soft_extended(std::uint32_t word, std::uint64_t significand) noexcept
        : significand_(significand), word_(word) {}

    static constexpr std::uint32_t sign_of(bool negative) noexcept { return negative ? word_sign : 0; }

    std::uint64_t significand_ = 0;
    // The sign in bit 31 over the biased exponent: 0 for zeros and
    // subnormals, 0x7fff for infinities and NaN.
    std::uint32_t word_ = 0;
};

// The rare paths, in soft_extended.cpp.
struct soft_paths {
    // A double that is subnormal, infinite or NaN, from its bits.
    static soft_extended widened_other(std::uint64_t bits) noexcept;
    // Operations with an operand that is not normal. A difference a - b
    // comes as the sum of a and -b, with `negated` set: a NaN b keeps its
    // own sign, as the x87's subtraction keeps it.
    static soft_extended sum_of_others(soft_extended a, soft_extended b, bool negated) noexcept;
    static soft_extended product_of_others(soft_extended a, soft_extended b) noexcept;
    static soft_extended quotient_of_others(soft_extended a, soft_extended b) noexcept;
    static bool less_of_others(soft_extended a, soft_extended b) noexcept;
    static bool equal_of_others(soft_extended a, soft_extended b) noexcept;
    // Any exact or sticky value rounded to the format, in or out of its
    // normal range.
    static soft_extended rounded_in_any_range(const soft::unrounded& value) noexcept;
    static double to_double_outside_normal_range(soft_extended x) noexcept;
    // The result of an operation with a NaN operand, as the x87 gives it:
    // a quiet NaN operand before a signalling one, else the larger
    // significand, else the positive sign; the NaN chosen is quieted.
    static soft_extended propagated_nan(soft_extended a, soft_extended b) noexcept;
};

constexpr soft_extended::category soft_extended::kind() const noexcept {
    const std::int32_t e = biased();
    if (e == 0) {
        return significand_ == 0 ? category::zero : category::finite;
    }
    if (e == static_cast<std::int32_t>(exponent_mask)) {
        return significand_ == wide::top_bit ? category::infinite : category::nan;
    }
    return category::finite;
}

constexpr std::int32_t soft_extended::exponent() const noexcept {
    if (biased() == 0) {
        // A subnormal: significand * 2^(1 - bias - 63), normalized.
        return significand_ == 0 ? 0 : 1 - bias - std::countl_zero(significand_);
    }
    return biased() - bias;
}

constexpr std::uint64_t soft_extended::significand() const noexcept {
    if (biased() == 0 && significand_ != 0) {
        return significand_ << std::countl_zero(significand_);
    }
    return significand_;
}

constexpr soft_extended soft_extended::from_parts(bool negative, std::int32_t exponent,
                                                  std::uint64_t significand) noexcept {
    const std::int32_t biased = exponent + bias;
    if (biased <= 0) {
        return {sign_of(negative), 1 - biased < 64 ? significand >> (1 - biased) : 0};
    }
    return {sign_of(negative) | static_cast<std::uint32_t>(biased), significand};
}

namespace soft_detail {

// The short paths take operands whose exponents lie in [-4096, 4095],
// biased exponents in [bias - 4096, bias + 4095], one test for both: the
// filter's values, from doubles, their products and quotients, lie far
// inside. On such operands no sum, product or quotient can leave the
// normal range, whether it carries, cancels or rounds up: the exponents of
// sums lie in [-4160, 4097], of products and quotients in [-8192, 8192].
inline constexpr std::int32_t short_path_min = soft_extended::bias - 4096;
inline constexpr std::uint32_t short_path_width = 8192;

constexpr bool both_on_short_path(soft_extended a, soft_extended b) noexcept {
    // A word less short_path_min holds the biased exponent's height above
    // it below the sign bit, and from below the range a difference that
    // wraps around to far above: on the short paths no bit of `outside` is
    // set in either.
    constexpr auto min = static_cast<std::uint32_t>(short_path_min);
    constexpr std::uint32_t outside = ~soft_extended::word_sign & ~(short_path_width - 1);
    return (((a.word() - min) | (b.word() - min)) & outside) == 0;
}

// The double format's exponent bias against the extended one's.
inline constexpr std::int32_t double_bias_offset = soft_extended::bias - 1023;

// Twice (x's biased exponent as a double's, less one), from x's word
// doubled, which loses its sign bit: the double's exponent field less one,
// in its lowest bit and the eleven above; below 2 * 0x7fe just when x lies
// in the doubles' normal range, and from below it a difference that wraps
// around to far above.
constexpr std::uint32_t doubled_double_field(soft_extended x) noexcept {
    return (x.word() << 1) - 2 * static_cast<std::uint32_t>(double_bias_offset + 1);
}

}  // namespace soft_detail

ALTFIL_SOFT_INLINE soft_extended::soft_extended(double value) noexcept
    : soft_extended(widened(bit_copy<std::uint64_t>(value))) {}

ALTFIL_SOFT_INLINE soft_extended soft_extended::widened(std::uint64_t bits) noexcept {
    const auto sign = static_cast<std::uint32_t>(bits >> 32) & word_sign;
    const auto biased = static_cast<std::int32_t>(bits >> 52) & 0x7ff;
    if (static_cast<std::uint32_t>(biased - 1) < 0x7fe) [[likely]] {
        // The 52 fraction bits below the explicit leading bit.
        return {sign | static_cast<std::uint32_t>(biased + soft_detail::double_bias_offset),
                (bits << 11) | wide::top_bit};
    }
    if ((bits << 1) == 0) {
        return zero(sign != 0);
    }
    return soft_paths::widened_other(bits);
}

ALTFIL_SOFT_INLINE soft_extended soft_extended::rounded(std::uint32_t word, std::uint64_t kept,
                                                        std::uint64_t rest) noexcept {
    return rounded_by(word, kept, soft::rest_decider(kept, rest));
}

ALTFIL_SOFT_INLINE soft_extended soft_extended::rounded_by(std::uint32_t word, std::uint64_t kept,
                                                           std::uint64_t decider) noexcept {
    kept = soft::rounded_by(kept, decider);
    if (kept == 0) [[unlikely]] {  // carried into the next power of two
        kept = wide::top_bit;
        ++word;
    }
    return normal(word, kept);
}

namespace soft_detail {

// a + b; a - b, with b negated, where `negated` is set.
template <bool negated>
ALTFIL_SOFT_INLINE soft_extended sum(soft_extended a, soft_extended b) noexcept {
    // Anything but two operands of the short path is rare but for zeros, as
    // where the state transition's zeros meet: a zero leaves a finite
    // operand as it is, and 0 + 0 is -0 only when both are -0.
    if (!both_on_short_path(a, b)) [[unlikely]] {
        if (!a.is_special() && !b.is_special()) {
            if (b.is_zero()) {
                return a.is_zero() ? soft_extended::zero(a.negative() && b.negative()) : a;
            }
            if (a.is_zero()) {
                return b;
            }
        }
        return soft_paths::sum_of_others(a, b, negated);
    }
    // The larger magnitude first: of the two (exponent, significand) pairs,
    // the greater, by one subtraction with borrow. Its word gives the sum's
    // sign and, moved by a carry or a cancellation, its exponent. The
    // exponents' difference is the words', the signs' bit shifted out.
    const std::int32_t difference = static_cast<std::int32_t>((a.word() - b.word()) << 1) >> 1;
    const bool b_larger = difference - (a.stored_significand() < b.stored_significand() ? 1 : 0) < 0;
    const std::uint32_t top = b_larger ? b.word() : a.word();
    const int shift = b_larger ? -difference : difference;
    const std::uint64_t big = b_larger ? b.stored_significand() : a.stored_significand();
    const std::uint64_t small = b_larger ? a.stored_significand() : b.stored_significand();

    // The smaller significand aligned below the larger one's: whole bits in
    // `high`, the 64 bits below in `low`, sticky at its end.
    std::uint64_t high;
    std::uint64_t low;
    if (shift < 64) {
        high = small >> shift;
        low = (small << 1) << (63 - shift);  // small << (64 - shift), and 0 for shift 0
    } else {
        const wide::u128 aligned = wide::shift_right_sticky({small, 0}, shift);
        high = aligned.high;
        low = aligned.low;
    }

    if (a.sign() == b.sign()) {
        const std::uint64_t total = big + high;
        const std::uint64_t carry = total < high ? 1 : 0;
        // Carried out: a 65-bit sum, one bit more goes below.
        const std::uint64_t kept = carry != 0 ? (total >> 1) | wide::top_bit : total;
        const std::uint64_t rest = carry != 0 ? (total << 63) | (low >> 1) | (low & 1) : low;
        return soft_extended::rounded(top + static_cast<std::uint32_t>(carry), kept, rest);
    }

    const std::uint64_t difference_low = 0 - low;
    const std::uint64_t difference_high = big - high - (low != 0 ? 1 : 0);
    if (shift >= 2 || (difference_high & wide::top_bit) != 0) {
        // At most one bit cancels. Moved up one bit for it, the rest's
        // decider is the low word rotated, as in the product.
        const bool cancelled = difference_high < wide::top_bit;
        const std::uint64_t kept =
            cancelled ? (difference_high << 1) | (difference_low >> 63) : difference_high;
        const std::uint64_t decider =
            cancelled ? std::rotl(difference_low, 1) : soft::rest_decider(difference_high, difference_low);
        return soft_extended::rounded_by(top - (cancelled ? 1 : 0), kept, decider);
    }
    // Shifted by 0 or 1 with a bit cancelled: the difference is exact and
    // fits 64 bits, all in the high word but for the half unit that a shift
    // by 1 leaves at the top of the low one.
    if (difference_high == 0) [[unlikely]] {
        if (difference_low == 0) {
            return soft_extended::zero(false);  // x - x is +0 when rounding to nearest
        }
        return soft_extended::normal(top - 64, wide::top_bit);
    }
    const int cancelled = std::countl_zero(difference_high);  // 1 to 63
    return soft_extended::normal(top - static_cast<std::uint32_t>(cancelled),
                                 (difference_high << cancelled) | (difference_low >> (64 - cancelled)));
}

}  // namespace soft_detail

ALTFIL_SOFT_INLINE soft_extended operator+(soft_extended a, soft_extended b) noexcept {
    return soft_detail::sum<false>(a, b);
}

ALTFIL_SOFT_INLINE soft_extended operator-(soft_extended a, soft_extended b) noexcept {
    return soft_detail::sum<true>(a, -b);
}

ALTFIL_SOFT_INLINE soft_extended operator*(soft_extended a, soft_extended b) noexcept {
    if (!soft_detail::both_on_short_path(a, b)) [[unlikely]] {
        // A product with a zero, as the filter makes with the zeros of the
        // state transition, is answered here.
        if ((a.is_zero() || b.is_zero()) && !a.is_special() && !b.is_special()) {
            return soft_extended::zero(a.negative() != b.negative());
        }
        return soft_paths::product_of_others(a, b);
    }
    // Exact: the product of two significands in [2^63, 2^64) lies in
    // [2^126, 2^128); shifted so that its top bit is bit 127.
    const wide::u128 product = wide::multiply(a.stored_significand(), b.stored_significand());
    std::uint32_t word = a.word() + b.word() - soft_extended::word_bias;
    std::uint64_t kept;
    std::uint64_t decider;
    // Bit 127 is clear, or set. Either is common; marked likely, the first
    // keeps the choice a branch. The filter's values come back pass after
    // pass, so the processor predicts it, where a choice without a branch
    // would wait for the whole product.
    if (product.high < wide::top_bit) [[likely]] {
        // Moved up one bit: the rest is the low word's lower 63 bits and
        // kept's lowest bit its top one, so that the low word rotated by one
        // bit is the rest's decider.
        kept = (product.high << 1) | (product.low >> 63);
        decider = std::rotl(product.low, 1);
    } else {
        kept = product.high;
        decider = soft::rest_decider(product.high, product.low);
        ++word;
    }
    return soft_extended::rounded_by(word, kept, decider);
}

namespace soft_detail {

// The quotient of two normal values, with `divide(high, divisor)` the
// quotient and remainder of high * 2^64 by the divisor's significand.
template <class Divide>
ALTFIL_SOFT_INLINE soft_extended quotient_of_normals(soft_extended a, soft_extended b, Divide divide) noexcept {
    const std::uint64_t dividend = a.stored_significand();
    const std::uint64_t divisor = b.stored_significand();
    // The ratio of the significands lies in (1/2, 2). From 1 on it is
    // 1 + q / 2^64, and the lowest bit of q goes below the 64 kept ones;
    // below 1 it is q / 2^64 with q's top bit set, and the remainder tells
    // whether the rest is more or less than half a unit, or exactly half.
    // Which of the two, is as good as random: chosen without a branch.
    const bool at_least_one = dividend >= divisor;
    const wide::quotient_remainder q = divide(dividend - (at_least_one ? divisor : 0), divisor);
    const std::uint64_t sticky = q.remainder != 0 ? 1 : 0;
    const std::uint64_t other_half = divisor - q.remainder;
    const std::uint64_t below_one_rest =
        (q.remainder >= other_half ? wide::top_bit : 0) | (q.remainder != other_half ? sticky : 0);
    const std::uint64_t kept = at_least_one ? wide::top_bit | (q.quotient >> 1) : q.quotient;
    const std::uint64_t rest = at_least_one ? (q.quotient << 63) | sticky : below_one_rest;
    const std::uint32_t word = a.word() - b.word() + soft_extended::word_bias - (at_least_one ? 0 : 1);
    return soft_extended::rounded(word, kept, rest);
}

}  // namespace soft_detail

ALTFIL_SOFT_INLINE soft_extended operator/(soft_extended a, soft_extended b) noexcept {
    if (!soft_detail::both_on_short_path(a, b)) [[unlikely]] {
        // A zero over a normal value, as a gain whose covariances are zero.
        if (a.is_zero() && b.is_normal()) {
            return soft_extended::zero(a.negative() != b.negative());
        }
        return soft_paths::quotient_of_others(a, b);
    }
    return soft_detail::quotient_of_normals(a, b, [](std::uint64_t high, std::uint64_t divisor) {
        return wide::divide(high, 0, divisor);
    });
}

// A divisor of several quotients, as the determinant of the gains: the
// reciprocal of its significand is found once, and each quotient by it
// costs a product and a correction instead of a long division. Every
// quotient is the same as by the value itself.
class soft_divisor {
public:
    soft_divisor(soft_extended value) noexcept  // NOLINT(google-explicit-constructor)
        : value_(value),
          reciprocal_(soft_detail::both_on_short_path(value, value) ? wide::reciprocal(value.stored_significand())
                                                                     : 0) {}

    soft_extended value() const noexcept { return value_; }

    friend soft_extended operator/(soft_extended a, const soft_divisor& b) noexcept;

private:
    soft_extended value_;
    std::uint64_t reciprocal_;  // of the significand of a value that the short paths take
};

ALTFIL_SOFT_INLINE soft_extended operator/(soft_extended a, const soft_divisor& b) noexcept {
    if (!soft_detail::both_on_short_path(a, b.value_)) [[unlikely]] {
        return a / b.value_;
    }
    return soft_detail::quotient_of_normals(a, b.value_, [&b](std::uint64_t high, std::uint64_t divisor) {
        return wide::divide(high, 0, divisor, b.reciprocal_);
    });
}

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
    return a.sign() != 0 ? larger_magnitude : smaller_magnitude;
}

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
