#pragma once
// The rounding of the software extended format: an exact (or sticky) binary
// value rounded to a given number of significant bits, ties to even, with
// gradual underflow below the smallest normal exponent. Every rounding of an
// operation or of a store goes through `rounds_up`, the one place where a
// rounding decision is made; `round_to` is the general path, and the
// operations take shorter paths to it where the value is plainly normal.

#include <cstdint>

namespace altfil::soft {

__extension__ typedef unsigned __int128 uint128;

// Number of significant bits: 0 for 0.
inline int bit_length(uint128 x) noexcept {
    const auto high = static_cast<std::uint64_t>(x >> 64);
    if (high != 0) {
        return 128 - __builtin_clzll(high);
    }
    const auto low = static_cast<std::uint64_t>(x);
    return low == 0 ? 0 : 64 - __builtin_clzll(low);
}

// Round to nearest, ties to even: `kept` is the truncated significand,
// `rest` the bits below it and `half` the weight of the first of them. The
// decision is as good as random, so it is computed without a branch.
template <class Rest>
constexpr std::uint64_t rounds_up(std::uint64_t kept, Rest rest, Rest half) noexcept {
    return static_cast<std::uint64_t>(rest > half) | (static_cast<std::uint64_t>(rest == half) & (kept & 1));
}

// value = significand * 2^exponent. The significand is not 0; when the exact
// value had more bits than it holds, its lowest bit is set ("sticky"), and it
// holds at least two bits below any rounding position.
struct unrounded {
    bool negative;
    std::int32_t exponent;
    uint128 significand;
};

// value = significand * 2^lsb_exponent, exactly representable in the target
// format unless it overflows it; significand may be 0 (an underflow to zero)
// or 2^precision (a rounding that carried into the next power of two).
struct rounded {
    bool negative;
    std::int32_t lsb_exponent;
    uint128 significand;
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

inline rounded round_to(const unrounded& value, const format& target) noexcept {
    // Normalize: top bit at 127, the value in [2^top, 2^(top+1)).
    const int length = bit_length(value.significand);
    const uint128 significand = value.significand << (128 - length);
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
        const std::uint64_t up = kept == 0 ? rounds_up(0, significand, uint128{1} << 127) : 0;
        return {value.negative, subnormal_lsb, uint128{up}};
    }

    const int dropped = 128 - kept;  // 64 .. 127
    const auto q = static_cast<std::uint64_t>(significand >> dropped);
    const uint128 rest = significand & ((uint128{1} << dropped) - 1);
    const std::uint64_t up = rounds_up(q, rest, uint128{1} << (dropped - 1));
    return {value.negative, top - kept + 1, uint128{q} + up};
}

}  // namespace altfil::soft
