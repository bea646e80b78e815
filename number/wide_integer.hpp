#pragma once
// Unsigned 128-bit integers as two 64-bit words, for the software extended
// format: the exact product of two 64-bit significands, the quotient of a
// 128-bit numerator by a normalized 64-bit divisor, and the shifts and
// carries of an addition with guard bits. Standard C++ only; where the
// compiler has a 128-bit integer type and ALTFIL_PORTABLE_WIDE_INTEGERS is
// not defined, the product uses it (one instruction on 64-bit machines).

#include <bit>
#include <cstdint>

#if defined(__SIZEOF_INT128__) && !defined(ALTFIL_PORTABLE_WIDE_INTEGERS)
#define ALTFIL_NATIVE_WIDE_PRODUCT 1
#endif

namespace altfil::wide {

// high * 2^64 + low
struct u128 {
    std::uint64_t high = 0;
    std::uint64_t low = 0;

    friend constexpr bool operator==(u128, u128) = default;
};

inline constexpr std::uint64_t top_bit = std::uint64_t{1} << 63;

constexpr bool less(u128 a, u128 b) noexcept { return a.high != b.high ? a.high < b.high : a.low < b.low; }

constexpr u128 add(u128 a, u128 b) noexcept {
    const std::uint64_t low = a.low + b.low;
    return {a.high + b.high + (low < a.low ? 1 : 0), low};
}

// a - b, for a >= b.
constexpr u128 subtract(u128 a, u128 b) noexcept {
    return {a.high - b.high - (a.low < b.low ? 1 : 0), a.low - b.low};
}

// Number of significant bits: 0 for 0.
constexpr int bit_length(u128 x) noexcept {
    return x.high != 0 ? 128 - std::countl_zero(x.high) : 64 - std::countl_zero(x.low);
}

// x * 2^shift for 0 <= shift < 128; bits shifted out are lost.
constexpr u128 shift_left(u128 x, int shift) noexcept {
    if (shift == 0) {
        return x;
    }
    if (shift < 64) {
        return {(x.high << shift) | (x.low >> (64 - shift)), x.low << shift};
    }
    return {x.low << (shift - 64), 0};
}

// floor(x / 2^shift) for shift >= 0; bits shifted out are lost.
constexpr u128 shift_right(u128 x, int shift) noexcept {
    if (shift == 0) {
        return x;
    }
    if (shift >= 128) {
        return {};
    }
    if (shift >= 64) {
        return {0, x.high >> (shift - 64)};
    }
    return {x.high >> shift, (x.low >> shift) | (x.high << (64 - shift))};
}

// x / 2^shift for shift >= 0, with the lowest bit set when any 1 bit was
// shifted out ("sticky"), so that a rounding below at least two more bits
// still sees that the value was not exact.
constexpr u128 shift_right_sticky(u128 x, int shift) noexcept {
    if (shift == 0) {
        return x;
    }
    if (shift >= 128) {
        return {0, (x.high | x.low) != 0 ? 1u : 0u};
    }
    u128 kept;
    std::uint64_t lost;
    if (shift < 64) {
        kept = {x.high >> shift, (x.low >> shift) | (x.high << (64 - shift))};
        lost = x.low << (64 - shift);
    } else if (shift == 64) {
        kept = {0, x.high};
        lost = x.low;
    } else {
        kept = {0, x.high >> (shift - 64)};
        lost = (x.high << (128 - shift)) | x.low;
    }
    kept.low |= lost != 0 ? 1u : 0u;
    return kept;
}

// The exact product of two 64-bit values from four products of their 32-bit
// halves: the portable path, compiled everywhere so that it is tested
// everywhere.
constexpr u128 multiply_by_halves(std::uint64_t a, std::uint64_t b) noexcept {
    constexpr std::uint64_t half = 0xffffffffu;
    const std::uint64_t a_low = a & half;
    const std::uint64_t a_high = a >> 32;
    const std::uint64_t b_low = b & half;
    const std::uint64_t b_high = b >> 32;
    const std::uint64_t low_low = a_low * b_low;
    // Each sum is a product of two 32-bit halves and one 32-bit value, at
    // most 2^64 - 2^32: no carry is lost.
    const std::uint64_t upper = a_high * b_low + (low_low >> 32);
    const std::uint64_t middle = a_low * b_high + (upper & half);
    // The low word is the product modulo 2^64, one multiplication.
    return {a_high * b_high + (upper >> 32) + (middle >> 32), a * b};
}

// The exact product of two 64-bit values.
constexpr u128 multiply(std::uint64_t a, std::uint64_t b) noexcept {
#if defined(ALTFIL_NATIVE_WIDE_PRODUCT)
    __extension__ typedef unsigned __int128 native;
    const native product = native{a} * b;
    return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
    return multiply_by_halves(a, b);
#endif
}

struct quotient_remainder {
    std::uint64_t quotient;
    std::uint64_t remainder;
};

// (high * 2^64 + low) / divisor for a divisor with its top bit set and
// high < divisor, so that the quotient fits 64 bits: long division in two
// 32-bit digits, each estimated from the divisor's upper half and
// corrected (Knuth's algorithm D for a normalized divisor).
constexpr quotient_remainder divide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) noexcept {
    constexpr std::uint64_t base = std::uint64_t{1} << 32;
    const std::uint64_t divisor_high = divisor >> 32;
    const std::uint64_t divisor_low = divisor & (base - 1);
    const std::uint64_t low_high = low >> 32;
    const std::uint64_t low_low = low & (base - 1);

    // First digit: the quotient of high * 2^32 + low_high.
    std::uint64_t q1 = high / divisor_high;
    std::uint64_t rest = high - q1 * divisor_high;
    while (q1 >= base || q1 * divisor_low > ((rest << 32) | low_high)) {
        --q1;
        rest += divisor_high;
        if (rest >= base) {
            break;
        }
    }
    const std::uint64_t partial = ((high << 32) | low_high) - q1 * divisor;  // modulo 2^64, exact

    // Second digit: the quotient of partial * 2^32 + low_low.
    std::uint64_t q0 = partial / divisor_high;
    rest = partial - q0 * divisor_high;
    while (q0 >= base || q0 * divisor_low > ((rest << 32) | low_low)) {
        --q0;
        rest += divisor_high;
        if (rest >= base) {
            break;
        }
    }
    const std::uint64_t remainder = ((partial << 32) | low_low) - q0 * divisor;  // modulo 2^64, exact
    return {(q1 << 32) | q0, remainder};
}

// The reciprocal of a divisor with its top bit set, floor((2^128 - 1) /
// divisor) - 2^64, for dividing by it again and again.
constexpr std::uint64_t reciprocal(std::uint64_t divisor) noexcept {
    return divide(~divisor, ~std::uint64_t{0}, divisor).quotient;
}

// The same quotient and remainder as divide(high, low, divisor), from the
// divisor's reciprocal: one product estimates the quotient, at most one
// below or one above, and the remainder's size corrects it (Moeller and
// Granlund, "Improved division by invariant integers").
constexpr quotient_remainder divide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                                    std::uint64_t reciprocal) noexcept {
    const u128 estimate = add(multiply(reciprocal, high), {high + 1, low});
    std::uint64_t quotient = estimate.high;
    std::uint64_t remainder = low - quotient * divisor;  // modulo 2^64
    // One too many, as often as not: chosen without a branch.
    const std::uint64_t over = remainder > estimate.low ? ~std::uint64_t{0} : 0;
    quotient += over;
    remainder += divisor & over;
    if (remainder >= divisor) [[unlikely]] {
        ++quotient;
        remainder -= divisor;
    }
    return {quotient, remainder};
}

}  // namespace altfil::wide
