#pragma once
// `for_each_row<N>(formula)` makes formula(0) .. formula(N - 1), each the
// formulas of one row of results, in that order. On the hardware format they
// are written out, so that the rows share their loads. In software each
// operation is code of its own, and the rows written out would outgrow the
// instruction cache: they are one loop, kept rolled.

#include <cstddef>
#include <utility>

#include "number/extended.hpp"
#include "filter/rolled_loop.hpp"

namespace altfil {

template <std::size_t N, class Formula>
void for_each_row(const Formula& formula) noexcept {
    if constexpr (!software_format) {
        [&]<std::size_t... I>(std::index_sequence<I...>) { (formula(I), ...); }(std::make_index_sequence<N>{});
    } else {
        ALTFIL_ROLLED_LOOP
        for (std::size_t i = 0; i < N; ++i) {
            formula(i);
        }
    }
}

}  // namespace altfil
