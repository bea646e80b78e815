#pragma once
// A matrix of stored doubles read as the extended operands of formulas:
// P(i, j) is element (i, j) widened, exactly. Where widening costs nothing
// (the hardware format widens as it loads) the view reads the stored
// doubles; in software each element is widened once, when the view is made,
// however often the formulas read it.

#include <array>
#include <cstddef>
#include <type_traits>

#include "extended.hpp"
#include "matrix.hpp"

namespace altfil {

template <std::size_t Rows, std::size_t Columns>
class widened_matrix {
public:
    explicit widened_matrix(const matrix<Rows, Columns>& m) noexcept : elements_(widen(m)) {}

    extended operator()(std::size_t row, std::size_t column) const noexcept {
        return extended(elements_[row * Columns + column]);
    }

private:
    using storage = std::conditional_t<widening_is_free, const std::array<double, Rows * Columns>&,
                                       std::array<extended, Rows * Columns>>;

    static storage widen(const matrix<Rows, Columns>& m) noexcept {
        if constexpr (widening_is_free) {
            return m.elements;
        } else {
            std::array<extended, Rows * Columns> widened;
            for (std::size_t k = 0; k < Rows * Columns; ++k) {
                widened[k] = extended(m.elements[k]);
            }
            return widened;
        }
    }

    storage elements_;
};

template <std::size_t Rows, std::size_t Columns>
widened_matrix(const matrix<Rows, Columns>&) -> widened_matrix<Rows, Columns>;

}  // namespace altfil
