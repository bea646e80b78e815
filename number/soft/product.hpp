#pragma once
// a * b in the software extended format.

#include "number/soft/value.hpp"

namespace altfil {

namespace soft_detail {

// a * b for two operands of the short paths (both_on_short_path): normal,
// and so is the product.
ALTFIL_SOFT_INLINE soft_extended product_on_short_path(soft_extended a, soft_extended b) noexcept {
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

// a * b for operands each on the short paths or a zero: as operator*
// gives it, a zero of the operands' signs' exclusive or where either is one.
ALTFIL_SOFT_INLINE soft_extended product_with_zeros(soft_extended a, soft_extended b) noexcept {
    if (a.is_zero() || b.is_zero()) {
        return soft_extended::zero(a.negative() != b.negative());
    }
    return product_on_short_path(a, b);
}

}  // namespace soft_detail

ALTFIL_SOFT_INLINE soft_extended operator*(soft_extended a, soft_extended b) noexcept {
    if (!soft_detail::both_on_short_path(a, b)) [[unlikely]] {
        // A product with a zero, as the filter makes with the zeros of the
        // state transition, is answered here.
        if ((a.is_zero() || b.is_zero()) && !a.is_special() && !b.is_special()) {
            return soft_extended::zero(a.negative() != b.negative());
        }
        return soft_paths::product_of_others(a, b);
    }
    return soft_detail::product_on_short_path(a, b);
}
}  // namespace altfil
