#pragma once
// Matrices of formula results as the formulas after them read them: each
// result stored as a double, then widened. In software the widened value
// comes from the rounding that stores the result (stored_and_read), so that
// no double is widened again.

#include <array>
#include <cstddef>

#include "extended.hpp"
#include "matrix.hpp"
#include "widened_matrix.hpp"

namespace altfil {

// A matrix of formula results, each stored as a double, as the formulas
// after them read them: m(i, j) is the stored result widened. Where
// widening is free, the stored doubles; in software each result kept
// widened, from the rounding that stores it, and the doubles not kept.
template <std::size_t Rows, std::size_t Columns>
class stored_matrix;

template <std::size_t Rows, std::size_t Columns>
    requires widening_is_free
class stored_matrix<Rows, Columns> {
public:
    stored_matrix() noexcept = default;

    // Element (row, column) is the result x, stored.
    void store(std::size_t row, std::size_t column, extended x) noexcept { doubles_(row, column) = to_double(x); }
    // The same for a result that is a stored double already, widened, as a
    // formula that copies one: storing it changes nothing.
    void store_exact(std::size_t row, std::size_t column, extended x) noexcept { store(row, column, x); }

    extended operator()(std::size_t row, std::size_t column) const noexcept { return extended(doubles_(row, column)); }
    const matrix<Rows, Columns>& doubles() const noexcept { return doubles_; }

protected:
    matrix<Rows, Columns> doubles_;
};

// A stored_matrix made empty has its elements unset, as clearing them
// first would cost more than the widening it saves: every element is
// stored before any is read.
template <std::size_t Rows, std::size_t Columns>
    requires(!widening_is_free)
class stored_matrix<Rows, Columns> {
public:
    stored_matrix() noexcept {}  // NOLINT(modernize-use-equals-default): leaves the elements unset

    ALTFIL_SOFT_INLINE void store(std::size_t row, std::size_t column, extended x) noexcept {
        double stored;
        elements_[row * Columns + column].value = stored_and_read(x, stored);
    }
    ALTFIL_SOFT_INLINE void store_exact(std::size_t row, std::size_t column, extended x) noexcept {
        elements_[row * Columns + column].value = x;
    }

    extended operator()(std::size_t row, std::size_t column) const noexcept {
        return elements_[row * Columns + column].value;
    }
    // The stored doubles, each the element's value exactly.
    matrix<Rows, Columns> doubles() const noexcept {
        matrix<Rows, Columns> m;
        for (std::size_t k = 0; k < Rows * Columns; ++k) {
            m.elements[k] = to_double(elements_[k].value);
        }
        return m;
    }

private:
    union slot {
        slot() noexcept {}  // NOLINT(modernize-use-equals-default): no value until one is stored
        extended value;
    };
    std::array<slot, Rows * Columns> elements_;
};

// A matrix of the filter's state, kept from pass to pass: the stored
// doubles, which the report reads and the repeat watch compares, and the
// same results as the next pass's formulas read them. Where widening is
// free, the doubles alone; in software each result also kept widened, from
// the one rounding that stores it.
template <std::size_t Rows, std::size_t Columns>
    requires widening_is_free
class state_matrix<Rows, Columns> : public stored_matrix<Rows, Columns> {
public:
    explicit state_matrix(const matrix<Rows, Columns>& m) noexcept { this->doubles_ = m; }
};

template <std::size_t Rows, std::size_t Columns>
    requires(!widening_is_free)
class state_matrix<Rows, Columns> {
public:
    explicit state_matrix(const matrix<Rows, Columns>& m) noexcept : doubles_(m), read_(m) {}

    ALTFIL_SOFT_INLINE void store(std::size_t row, std::size_t column, extended x) noexcept {
        read_.elements_[row * Columns + column] = stored_and_read(x, doubles_(row, column));
    }

    extended operator()(std::size_t row, std::size_t column) const noexcept { return read_(row, column); }
    const matrix<Rows, Columns>& doubles() const noexcept { return doubles_; }

private:
    matrix<Rows, Columns> doubles_;
    widened_matrix<Rows, Columns> read_;
};

}  // namespace altfil
