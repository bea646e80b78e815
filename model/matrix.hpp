#pragma once
// Fixed-size matrices of stored doubles, indexed (row, column) and kept row
// by row: the covariances and the gains of the filter.

#include <array>
#include <cstddef>
#include <span>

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

}  // namespace altfil
