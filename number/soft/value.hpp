#pragma once
// The value of the software extended format (see number/soft_extended.hpp):
// the class, its parts, the test that takes both operands of an operation
// onto its short path, widening a double and the rounding of a short path's
// result. The operations are in the headers beside this one; what they do
// with operands off their short paths is in the rare_*.cpp files.

#include <bit>
#include <cstdint>
#include <limits>

#include "number/bit_copy.hpp"
#include "number/soft_rounding.hpp"
#include "number/wide_integer.hpp"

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

// The rare paths, in number/soft/rare_*.cpp.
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

// A word less short_path_min holds the biased exponent's height above it
// below the sign bit, and from below the range a difference that wraps
// around to far above: on the short paths no bit of short_path_outside is
// set in it. Of several values, the heights or'ed together tell in one test
// whether all of them are on the short paths.
inline constexpr std::uint32_t short_path_outside = ~soft_extended::word_sign & ~(short_path_width - 1);
constexpr std::uint32_t short_path_height(soft_extended x) noexcept {
    return x.word() - static_cast<std::uint32_t>(short_path_min);
}

constexpr bool both_on_short_path(soft_extended a, soft_extended b) noexcept {
    return ((short_path_height(a) | short_path_height(b)) & short_path_outside) == 0;
}

template <class... Values>
constexpr bool all_on_short_path(Values... x) noexcept {
    return ((short_path_height(x) | ...) & short_path_outside) == 0;
}

// The same test for values each on the short paths or a zero: the height
// of a zero is taken as 0. Formulas whose operands are doubles, some of them
// zeros, as where the state transition's h = T * T / 2 underflows to 0,
// take the short paths for their other operands and answer the zeros
// inline (sum_with_zeros, product_with_zeros), with no call of a rare path.
constexpr std::uint32_t short_path_or_zero_height(soft_extended x) noexcept {
    return x.is_zero() ? 0 : short_path_height(x);
}

template <class... Values>
constexpr bool all_on_short_path_or_zero(Values... x) noexcept {
    return ((short_path_or_zero_height(x) | ...) & short_path_outside) == 0;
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
}  // namespace altfil
