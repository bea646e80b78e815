#pragma once
// The matrices of the steady-state recursion xₙ = A xₙ₋₁ + K zₙ that the
// analyses share (not part of the library's interface).

#include "design/response/gain_set.hpp"

#include <array>

namespace altfil::design::detail {

using matrix3 = std::array<std::array<double, 3>, 3>;

struct filter_matrices {
    double period = 0.0;
    // The gains, column 1 zero for an altitude-only set.
    std::array<std::array<double, 2>, 3> k{};
    // A = (I − K H) Φ.
    matrix3 a{};
    // M = I − A = (I − Φ) + K H Φ, formed so, without subtracting from 1:
    // for a slow filter its entries are small and keep their digits.
    matrix3 m{};
    // The states in feet alike, S = diag(1, T, T²) (altitude, velocity × T,
    // acceleration × T²), and M in them, S M S⁻¹. The entries of M span
    // powers of 1/T otherwise, which ruins the accuracy of solving with it
    // for gains that make A far from normal (large gains, fast filters).
    std::array<double, 3> scale{};
    matrix3 m_scaled{};
};

// The period finite and positive, every gain the set uses finite.
bool usable(const gain_set& gains) noexcept;

filter_matrices matrices(const gain_set& gains) noexcept;

// The coefficients of G in w = z − 1 (see altitude_response in
// response.hpp): G = (n₃ w³ + n₂ w² + d₁ w + d₀) / (w³ + d₂ w² + d₁ w + d₀),
// written out in the gains, where no term is 1 minus something close to it.
struct transfer_coefficients {
    double d0 = 0.0;
    double d1 = 0.0;
    double d2 = 0.0;
    double n2 = 0.0;
    double n3 = 0.0;
};

transfer_coefficients altitude_transfer(const filter_matrices& f) noexcept;

}  // namespace altfil::design::detail
