#pragma once
// The steady-state filter written out again for the tests, as plain
// matrices: A = (I − K H) Φ from its factors, the characteristic polynomial,
// G from a complex solve of (zI − A), the step response in modal form, the
// Joseph form iterated and the Riccati recursion. None of it is the
// library's code.

#include "design/response/gain_set.hpp"

#include <array>
#include <complex>
#include <cstddef>
#include <vector>

namespace altfil::design::testing {

// A small dense matrix, row-major.
struct matrix {
    std::size_t rows = 0;
    std::size_t columns = 0;
    std::vector<double> values;

    matrix(std::size_t r, std::size_t c) : rows(r), columns(c), values(r * c, 0.0) {}
    double& operator()(std::size_t r, std::size_t c) { return values[r * columns + c]; }
    double operator()(std::size_t r, std::size_t c) const { return values[r * columns + c]; }
};

matrix identity(std::size_t size);
matrix operator*(const matrix& x, const matrix& y);
matrix operator+(const matrix& x, const matrix& y);
matrix operator-(const matrix& x, const matrix& y);
matrix transpose(const matrix& x);
// For 1×1 and 2×2 matrices.
matrix inverse(const matrix& x);

struct filter_model {
    matrix phi;  // 3×3
    matrix h;    // m×3
    matrix k;    // 3×m
    matrix q;    // 3×3
    matrix r;    // m×m
};

// The filter of a gain set: m = 1 for an altitude-only set, else 2.
filter_model model_of(const gain_set& gains, const noise_variances& noise);

// A = (I − K H) Φ.
matrix transition(const filter_model& f);

// det(λI − A) by the rule of Sarrus.
std::complex<double> characteristic(const matrix& a, std::complex<double> lambda);

// G(z) = z e₁ᵀ (zI − A)⁻¹ K e₁ by Cramer's rule.
std::complex<double> altitude_transfer(const filter_model& f, std::complex<double> z);

// The step response's altitude and velocity at samples 0 … count − 1 in
// modal form: with the filter at rest at sample 0 and the step from sample
// 1 on, xₙ = (I − Aⁿ) e₁, and by Sylvester's formula for distinct poles pₖ
//   Aⁿ = Σₖ pₖⁿ Πⱼ≠ₖ (A − pⱼ I) / (pₖ − pⱼ).
struct modal_step {
    std::vector<double> altitude;
    std::vector<double> velocity;
};
modal_step step_in_modal_form(const matrix& a, const std::array<std::complex<double>, 3>& poles,
                              std::size_t count);

// P iterated, P ← (I − KH)(Φ P Φᵀ + Q)(I − KH)ᵀ + K R Kᵀ from 0, until an
// iteration changes no entry by more than 1e-14 of the largest diagonal.
matrix joseph_iterated(const filter_model& f);

// The Riccati recursion from P⁻ = 10⁶ I until no gain changes by more than
// 1e-14 of the largest in a pass: the optimal gains (3×m) and the
// covariance after a correction.
struct riccati_solution {
    matrix k;
    matrix p;
};
riccati_solution riccati(const filter_model& f);

}  // namespace altfil::design::testing
