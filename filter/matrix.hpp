#pragma once
// The filter's matrices: plain stored doubles (matrix), the state kept from
// pass to pass (state_matrix), and the results of a pass's formulas as the
// formulas after them read them (stored_matrix). Every element of each is
// indexed (row, column) and kept row by row.
//
// A formula reads a stored double widened to the extended format. The
// hardware widens a double as it loads it, so there the stored doubles are
// all that is kept. In software widening decodes the double's bits, so a
// result is also kept widened, from the one rounding that stores it
// (stored_and_read), and no stored double is widened again. The two differ
// in what they keep, never in a value read.

#include <array>
#include <cstddef>
#include <span>
#include <type_traits>

#include "number/extended.hpp"

namespace altfil {

template <std::size_t Rows, std::size_t Columns>
struct matrix {
    std::array<double, Rows * Columns> elements{};

    constexpr double& operator()(std::size_t row, std::size_t column) noexcept {
        return elements[row * Columns + column];
    }
    constexpr double operator()(std::size_t row, std::size_t column) const noexcept {
        return elements[row * Columns + column];
    }

    // Every element in row order: row 0 first, within a row column 0 first.
    constexpr std::span<double> in_row_order() noexcept { return elements; }
    constexpr std::span<const double> in_row_order() const noexcept { return elements; }

    friend constexpr bool operator==(const matrix&, const matrix&) = default;
};

// A 3x3 matrix over the states altitude, vertical velocity, vertical acceleration.
using matrix3 = matrix<3, 3>;

namespace matrix_detail {

// What the software format keeps beside the stored doubles; nothing on the
// hardware's.
struct nothing_widened {};
template <std::size_t Size>
using widened_elements = std::conditional_t<software_format, std::array<extended, Size>, nothing_widened>;

// An element with no value until one is stored: clearing the elements
// first would cost more than the widening it saves.
union unset_slot {
    unset_slot() noexcept {}  // NOLINT(modernize-use-equals-default): no value until one is stored
    extended value;
};

}  // namespace matrix_detail

// A matrix of the filter's state, kept from pass to pass: the stored doubles,
// which the report reads and the repeat watch compares, and the same values
// as the next pass's formulas read them. Also a matrix that stays as it is
// for all passes, read as operands (the state transition).
template <std::size_t Rows, std::size_t Columns>
class state_matrix {
public:
    explicit state_matrix(const matrix<Rows, Columns>& m) noexcept : doubles_(m) {
        if constexpr (software_format) {
            for (std::size_t k = 0; k < Rows * Columns; ++k) {
                read_[k] = extended(m.elements[k]);
            }
        }
    }

    // Element (row, column) is the result x, stored.
    ALTFIL_SOFT_INLINE void store(std::size_t row, std::size_t column, extended x) noexcept {
        if constexpr (software_format) {
            read_[row * Columns + column] = stored_and_read(x, doubles_(row, column));
        } else {
            doubles_(row, column) = to_double(x);
        }
    }

    // The stored element, widened.
    extended operator()(std::size_t row, std::size_t column) const noexcept {
        if constexpr (software_format) {
            return read_[row * Columns + column];
        } else {
            return extended(doubles_(row, column));
        }
    }

    const matrix<Rows, Columns>& doubles() const noexcept { return doubles_; }

private:
    matrix<Rows, Columns> doubles_;
    [[no_unique_address]] matrix_detail::widened_elements<Rows * Columns> read_;
};

// The results of one pass's formulas, each stored as a double, as the
// formulas after them in the same pass read them. On the hardware the
// stored doubles; in software the results kept widened only, the doubles
// being made where they are asked for (stored()). Every element is stored
// before any is read.
template <std::size_t Rows, std::size_t Columns>
class stored_matrix {
public:
    stored_matrix() noexcept {}  // NOLINT(modernize-use-equals-default): leaves the elements unset

    // Element (row, column) is the result x, stored.
    ALTFIL_SOFT_INLINE void store(std::size_t row, std::size_t column, extended x) noexcept {
        if constexpr (software_format) {
            double stored;
            elements_[row * Columns + column].value = stored_and_read(x, stored);
        } else {
            elements_(row, column) = to_double(x);
        }
    }

    // The same for a result that is a stored double already, widened, as a
    // formula that copies one gives: storing it changes nothing.
    ALTFIL_SOFT_INLINE void store_exact(std::size_t row, std::size_t column, extended x) noexcept {
        if constexpr (software_format) {
            elements_[row * Columns + column].value = x;
        } else {
            store(row, column, x);
        }
    }

    extended operator()(std::size_t row, std::size_t column) const noexcept {
        if constexpr (software_format) {
            return elements_[row * Columns + column].value;
        } else {
            return extended(elements_(row, column));
        }
    }

    // The stored doubles, a copy.
    matrix<Rows, Columns> stored() const noexcept {
        if constexpr (software_format) {
            matrix<Rows, Columns> m;
            for (std::size_t k = 0; k < Rows * Columns; ++k) {
                m.elements[k] = to_double(elements_[k].value);
            }
            return m;
        } else {
            return elements_;
        }
    }

private:
    std::conditional_t<software_format, std::array<matrix_detail::unset_slot, Rows * Columns>, matrix<Rows, Columns>>
        elements_;
};

}  // namespace altfil
