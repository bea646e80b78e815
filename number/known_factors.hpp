#pragma once
// Factors whose values are known where a formula is written, as the ones and
// zeros of the state transition are: x * one is x, and x * zero is x * +0, a
// zero of x's sign or a NaN for an infinite or NaN x. Each gives exactly what
// the full multiplication gives; in software it costs no multiplication, and
// a zero product meets its sum without the general sum.

#include <type_traits>

#include "number/extended.hpp"

namespace altfil {

struct known_one {};
struct known_zero {};
inline constexpr known_one one{};
inline constexpr known_zero zero{};

ALTFIL_SOFT_INLINE extended operator*(known_one, extended x) noexcept { return x; }
ALTFIL_SOFT_INLINE extended operator*(extended x, known_one) noexcept { return x; }

namespace known_factor_detail {

// x * +0, in the number format E.
template <class E>
ALTFIL_SOFT_INLINE E times_zero(E x) noexcept {
    if constexpr (std::is_same_v<E, soft_extended>) {
        return x.is_special() ? x * E(0.0) : E::zero(x.negative());
    } else {
        return E(0.0) * x;
    }
}

}  // namespace known_factor_detail

// x * zero, until it meets its sum: a zero of x's sign, or a NaN.
struct zero_product {
    extended value;
};

ALTFIL_SOFT_INLINE zero_product operator*(known_zero, extended x) noexcept {
    return {known_factor_detail::times_zero(x)};
}
ALTFIL_SOFT_INLINE zero_product operator*(extended x, known_zero) noexcept {
    return {known_factor_detail::times_zero(x)};
}

namespace known_factor_detail {

// z + y, z a zero product, in the number format E: a NaN stays one;
// otherwise the zero leaves y as it is, and 0 + 0 is -0 only when both are
// -0.
template <class E>
ALTFIL_SOFT_INLINE E plus(E z, E y) noexcept {
    if constexpr (std::is_same_v<E, soft_extended>) {
        if (z.is_special()) {
            return z + y;  // a NaN, which meets a NaN y by the NaNs' rule
        }
        return y.is_zero() ? E::zero(z.negative() && y.negative()) : y;
    } else {
        return z + y;
    }
}

// z + w, both zero products: a NaN if either is one, else a zero as above.
template <class E>
ALTFIL_SOFT_INLINE E plus_zero(E z, E w) noexcept {
    if constexpr (std::is_same_v<E, soft_extended>) {
        return plus(w, z);  // a NaN w stays one, and a zero w leaves z
    } else {
        return z + w;
    }
}

}  // namespace known_factor_detail

// A zero product meets its sum as x * +0 would, without the general sum.
ALTFIL_SOFT_INLINE extended operator+(zero_product z, extended y) noexcept {
    return known_factor_detail::plus(z.value, y);
}
ALTFIL_SOFT_INLINE zero_product operator+(zero_product z, zero_product w) noexcept {
    return {known_factor_detail::plus_zero(z.value, w.value)};
}

}  // namespace altfil
