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

// A matrix of formula results, each stored as a double, as the formulas
// after them read them: m(i, j) is the stored result widened. Where
// widening is free, the stored doubles; in software each result is rounded
// to double precision and kept widened, without building the double.
template <std::size_t Rows, std::size_t Columns>
class stored_matrix;

template <std::size_t Rows, std::size_t Columns>
    requires widening_is_free
class stored_matrix<Rows, Columns> {
public:
    stored_matrix() noexcept = default;

    // Element (row, column) is the result x, stored.
    void store(std::size_t row, std::size_t column, extended x) noexcept { doubles_(row, column) = to_double(x); }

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
