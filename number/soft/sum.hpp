#pragma once
// a + b and a - b in the software extended format.

#include "number/soft/value.hpp"

namespace altfil {

namespace soft_detail {

// a + b for two operands of the short paths (both_on_short_path): a normal
// value, or +0 where they cancel exactly.
ALTFIL_SOFT_INLINE soft_extended sum_on_short_path(soft_extended a, soft_extended b) noexcept {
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


// a + b for operands each on the short paths or a zero: as sum() gives
// it, a zero leaving a finite operand as it is, and 0 + 0 is -0 only when
// both are -0.
ALTFIL_SOFT_INLINE soft_extended sum_with_zeros(soft_extended a, soft_extended b) noexcept {
    if (b.is_zero()) {
        return a.is_zero() ? soft_extended::zero(a.negative() && b.negative()) : a;
    }
    if (a.is_zero()) {
        return b;
    }
    return sum_on_short_path(a, b);
}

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
    return sum_on_short_path(a, b);
}

}  // namespace soft_detail

ALTFIL_SOFT_INLINE soft_extended operator+(soft_extended a, soft_extended b) noexcept {
    return soft_detail::sum<false>(a, b);
}

ALTFIL_SOFT_INLINE soft_extended operator-(soft_extended a, soft_extended b) noexcept {
    return soft_detail::sum<true>(a, -b);
}
}  // namespace altfil
