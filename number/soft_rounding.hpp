#pragma once
// The rounding of the software extended format: a binary value, exact or
// with a sticky bit, rounded to a given number of significant bits, ties to
// even, with gradual underflow below the smallest normal exponent. Every
// rounding of an operation or of a store is `rounded_by` a decider;
// `round_to` is the general path, and the operations take shorter paths to
// it where the result is plainly normal.

#include <cstdint>
#include <type_traits>

#include "number/wide_integer.hpp"

namespace altfil::soft {

// Round to nearest, ties to even: `kept` is the truncated significand and
// `rest` the 64 bits below it, its top bit worth half a unit of `kept`.
// Rounds up when rest is more than half, or exactly half and kept odd: just
// when the decider, rest with kept's lowest bit added in as its own lowest
// bit, exceeds half (a rest below half stays below it).
constexpr std::uint64_t rest_decider(std::uint64_t kept, std::uint64_t rest) noexcept { return rest | (kept & 1); }

// kept, rounded by its rest's decider: kept or kept + 1, modulo 2^64, so 0
// when all 64 bits of kept were ones and it rounded up.
//
// The decision is as good as random, so it is made without a branch: it is
// the borrow of half less the decider, added to kept. Where the compiler
// offers the borrow and the carry as builtins, that is a compare and an add
// with carry; as a comparison, the compiler may set its result in a
// register of its own and add that.
constexpr std::uint64_t rounded_by(std::uint64_t kept, std::uint64_t decider) noexcept {
#if defined(__has_builtin)
#if __has_builtin(__builtin_subcll) && __has_builtin(__builtin_addcll)
    if (!std::is_constant_evaluated()) {
        unsigned long long borrow = 0;
        unsigned long long carry = 0;
        (void)__builtin_subcll(wide::top_bit, decider, 0, &borrow);
        return __builtin_addcll(kept, 0, borrow, &carry);
    }
#endif
#endif
    return kept + (decider > wide::top_bit ? 1 : 0);
}

constexpr std::uint64_t rounded_to_nearest(std::uint64_t kept, std::uint64_t rest) noexcept {
    return rounded_by(kept, rest_decider(kept, rest));
}

// value = significand * 2^exponent. The significand is not 0; when the exact
// value had more bits than it holds, its lowest bit is set ("sticky"), and it
// holds at least two bits below any rounding position.
struct unrounded {
    bool negative;
    std::int32_t exponent;
    wide::u128 significand;
};

// value = significand * 2^lsb_exponent, exactly representable in the target
// format unless it overflows it; significand may be 0 (an underflow to zero)
// or 2^precision (a rounding that carried into the next power of two).
struct rounded {
    bool negative;
    std::int32_t lsb_exponent;
    std::uint64_t significand;  // below 2^64 also when it carried: precision <= 63 then
    bool carried_out;           // the significand reached 2^64 (precision 64 only)
};

struct format {
    int precision;              // significant bits
    std::int32_t min_exponent;  // of the smallest normal value, [2^min, 2^(min+1))
    std::int32_t max_exponent;  // of the largest finite value
};

inline constexpr format extended_format{64, -16382, 16383};
inline constexpr format double_format{53, -1022, 1023};

// Whether a value in [2^exponent, 2^(exponent+1)) lies in the target's
// normal range.
constexpr bool in_normal_range(std::int32_t exponent, const format& target) noexcept {
    return static_cast<std::uint32_t>(exponent - target.min_exponent) <=
           static_cast<std::uint32_t>(target.max_exponent - target.min_exponent);
}

constexpr rounded round_to(const unrounded& value, const format& target) noexcept {
    // Normalize: top bit at 127, the value in [2^top, 2^(top+1)).
    const int length = wide::bit_length(value.significand);
    const wide::u128 significand = wide::shift_left(value.significand, 128 - length);
    const std::int32_t top = value.exponent + length - 1;

    // Below the smallest normal exponent fewer bits are kept.
    int kept = target.precision;
    if (top < target.min_exponent) {
        const std::int32_t below = target.min_exponent - top;
        kept = below > target.precision ? -1 : target.precision - below;
    }
    const std::int32_t subnormal_lsb = target.min_exponent - target.precision + 1;

    if (kept <= 0) {
        // Less than the smallest subnormal. At kept == 0 the value lies in
        // [half of it, all of it), and exactly half ties to the even 0.
        const std::uint64_t rest = significand.high | (significand.low != 0 ? 1u : 0u);
        return {value.negative, subnormal_lsb, kept == 0 ? rounded_to_nearest(0, rest) : 0, false};
    }

    // kept is 1 .. 64: the top `kept` bits of the high word, the rest below.
    const int dropped_high = 64 - kept;  // bits of the high word below the kept ones
    const std::uint64_t q = kept == 64 ? significand.high : significand.high >> dropped_high;
    const std::uint64_t high_rest = kept == 64 ? 0 : significand.high & ((std::uint64_t{1} << dropped_high) - 1);
    // The rest, folded into one word: its top bit at the weight of half a unit.
    std::uint64_t rest;
    if (kept == 64) {
        rest = significand.low;
    } else {
        rest = (high_rest << kept) | (significand.low >> dropped_high) |
               ((significand.low << kept) != 0 ? 1u : 0u);
    }
    const std::uint64_t sum = rounded_to_nearest(q, rest);
    return {value.negative, top - kept + 1, sum, kept == 64 && sum == 0};
}

}  // namespace altfil::soft
