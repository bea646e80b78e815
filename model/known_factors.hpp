#pragma once
// Factors whose values are known where a formula is written, as the ones and
// zeros of the state transition are: x * one is x, and x * zero is x * +0, a
// zero of x's sign or a NaN for an infinite or NaN x. Each gives exactly what
// the full multiplication gives; in software it costs no multiplication.

#include <type_traits>

#include "extended.hpp"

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
        return x.is_special() ? E::nan() : E::zero(x.negative());
    } else {
        return E(0.0) * x;
    }
}

}  // namespace known_factor_detail

ALTFIL_SOFT_INLINE extended operator*(known_zero, extended x) noexcept { return known_factor_detail::times_zero(x); }
ALTFIL_SOFT_INLINE extended operator*(extended x, known_zero) noexcept { return known_factor_detail::times_zero(x); }

}  // namespace altfil
