#pragma once
// A matrix of stored doubles read as the extended operands of formulas:
// P(i, j) is element (i, j) widened, exactly. Where widening costs nothing
// (the hardware format widens as it loads) the view reads the stored
// doubles; in software each element is widened once, when the view is made,
// however often the formulas read it.

#include <array>
#include <cstddef>
#include <utility>

#include "extended.hpp"
#include "matrix.hpp"

namespace altfil {

// Where widening is free: the stored doubles themselves, `Stored` being a
// reference to them or a copy.
template <std::size_t Rows, std::size_t Columns, class Stored>
class stored_doubles {
public:
    explicit stored_doubles(const matrix<Rows, Columns>& m) noexcept : stored_(m) {}

    extended operator()(std::size_t row, std::size_t column) const noexcept { return extended(stored_(row, column)); }

private:
    Stored stored_;
};

template <std::size_t Rows, std::size_t Columns>
class widened_matrix;

// In stored_matrix.hpp, which keeps its widened elements in one.
template <std::size_t Rows, std::size_t Columns>
class state_matrix;

template <std::size_t Rows, std::size_t Columns>
    requires widening_is_free
class widened_matrix<Rows, Columns> : public stored_doubles<Rows, Columns, const matrix<Rows, Columns>&> {
public:
    using stored_doubles<Rows, Columns, const matrix<Rows, Columns>&>::stored_doubles;
};

// Elsewhere: every element widened once.
template <std::size_t Rows, std::size_t Columns>
    requires(!widening_is_free)
class widened_matrix<Rows, Columns> {
public:
    explicit widened_matrix(const matrix<Rows, Columns>& m) noexcept
        : elements_(widened(m, std::make_index_sequence<Rows * Columns>{})) {}

    extended operator()(std::size_t row, std::size_t column) const noexcept {
        return elements_[row * Columns + column];
    }

private:
    friend class state_matrix<Rows, Columns>;

    // Built element by element in place, with no zeros written first.
    template <std::size_t... k>
    static std::array<extended, Rows * Columns> widened(const matrix<Rows, Columns>& m,
                                                        std::index_sequence<k...>) noexcept {
        return {extended(m.elements[k])...};
    }

    std::array<extended, Rows * Columns> elements_;
};

template <std::size_t Rows, std::size_t Columns>
widened_matrix(const matrix<Rows, Columns>&) -> widened_matrix<Rows, Columns>;

// The same reading of a matrix that stays as it is from pass to pass, kept
// beside it: where widening is free, a copy of the stored doubles; elsewhere
// the widened elements, made once.
template <std::size_t Rows, std::size_t Columns>
class kept_widened_matrix;

template <std::size_t Rows, std::size_t Columns>
    requires widening_is_free
class kept_widened_matrix<Rows, Columns> : public stored_doubles<Rows, Columns, matrix<Rows, Columns>> {
public:
    using stored_doubles<Rows, Columns, matrix<Rows, Columns>>::stored_doubles;
};

template <std::size_t Rows, std::size_t Columns>
    requires(!widening_is_free)
class kept_widened_matrix<Rows, Columns> : public widened_matrix<Rows, Columns> {
public:
    using widened_matrix<Rows, Columns>::widened_matrix;
};

}  // namespace altfil
