/*
 * Computes, with plain loops over small dense matrices, how a three-state filter with fixed gains
 * behaves. model_of turns a gain set and its noise variances into Φ, H, K, Q and R, and transition
 * folds the first three into the matrix A that the polynomial and the step response take. The two
 * covariance iterations start from the same model, but joseph_iterated keeps its gains while
 * riccati finds its own. Nothing is kept between calls. The matrix operators do not check shapes,
 * so callers must pass sizes that fit.
 */
#include "tests/design/response/reference_filter.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace altfil::design::testing {

matrix identity(std::size_t size) {
    matrix x(size, size);
    for (std::size_t i = 0; i < size; ++i) {
        x(i, i) = 1.0;
    }
    return x;
}

// Needs as many columns in x as rows in y: a 3×2 gain times a 2×3 measurement matrix gives 3×3.
matrix operator*(const matrix& x, const matrix& y) {
    matrix z(x.rows, y.columns);
    for (std::size_t i = 0; i < x.rows; ++i) {
        for (std::size_t j = 0; j < y.columns; ++j) {
            double sum = 0.0;
            for (std::size_t k = 0; k < x.columns; ++k) {
                sum += x(i, k) * y(k, j);
            }
            z(i, j) = sum;
        }
    }
    return z;
}

// Adds the stored values in order, which is right only if both matrices have the same shape.
// Subtraction below relies on the same.
matrix operator+(const matrix& x, const matrix& y) {
    matrix z = x;
    for (std::size_t i = 0; i < z.values.size(); ++i) {
        z.values[i] += y.values[i];
    }
    return z;
}

matrix operator-(const matrix& x, const matrix& y) {
    matrix z = x;
    for (std::size_t i = 0; i < z.values.size(); ++i) {
        z.values[i] -= y.values[i];
    }
    return z;
}

matrix transpose(const matrix& x) {
    matrix z(x.columns, x.rows);
    for (std::size_t i = 0; i < x.rows; ++i) {
        for (std::size_t j = 0; j < x.columns; ++j) {
            z(j, i) = x(i, j);
        }
    }
    return z;
}

// Any size but one row is handled as 2×2, by swapping the diagonal, negating the rest and dividing
// by the determinant. A singular matrix is not reported; the division by zero shows up as
// infinities or NaNs.
matrix inverse(const matrix& x) {
    matrix z(x.rows, x.columns);
    if (x.rows == 1) {
        z(0, 0) = 1.0 / x(0, 0);
    } else {
        const double det = x(0, 0) * x(1, 1) - x(0, 1) * x(1, 0);
        z(0, 0) = x(1, 1) / det;
        z(0, 1) = -x(0, 1) / det;
        z(1, 0) = -x(1, 0) / det;
        z(1, 1) = x(0, 0) / det;
    }
    return z;
}

filter_model model_of(const gain_set& gains, const noise_variances& noise) {
    const std::size_t m = gains.measured == measurements::altitude ? 1 : 2;
    filter_model f{matrix(3, 3), matrix(m, 3), matrix(3, m), matrix(3, 3), matrix(m, m)};
    const double t = gains.period;
    f.phi = identity(3);
    // The state is altitude, velocity and acceleration, with the acceleration held constant over a
    // period. For a period of 0.05 the first row is 1, 0.05, 0.00125.
    f.phi(0, 1) = t;
    f.phi(0, 2) = t * t / 2.0;
    f.phi(1, 2) = t;
    f.h(0, 0) = 1.0;
    f.r(0, 0) = noise.altitude;
    if (m == 2) {
        // The second measurement reads the acceleration state directly. R stays diagonal, so the
        // two sensors' noises count as independent.
        f.h(1, 2) = 1.0;
        f.r(1, 1) = noise.acceleration;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < m; ++j) {
            f.k(i, j) = gains.gain[i][j];
        }
    }
    // Model noise enters through the acceleration alone and reaches velocity and altitude through
    // Φ in later predictions.
    f.q(2, 2) = noise.model;
    return f;
}

// Φ stands on the right because a sample is predicted first and corrected after.
matrix transition(const filter_model& f) { return (identity(3) - f.k * f.h) * f.phi; }

std::complex<double> characteristic(const matrix& a, std::complex<double> lambda) {
    std::array<std::array<std::complex<double>, 3>, 3> b;
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            b[i][j] = (i == j ? lambda : 0.0) - a(i, j);
        }
    }
    return b[0][0] * b[1][1] * b[2][2] + b[0][1] * b[1][2] * b[2][0] + b[0][2] * b[1][0] * b[2][1] -
           b[0][2] * b[1][1] * b[2][0] - b[0][0] * b[1][2] * b[2][1] - b[0][1] * b[1][0] * b[2][2];
}

namespace {

using complex_matrix = std::array<std::array<std::complex<double>, 3>, 3>;

// Expands along the first row.
std::complex<double> determinant(const complex_matrix& b) {
    return b[0][0] * (b[1][1] * b[2][2] - b[1][2] * b[2][1]) - b[0][1] * (b[1][0] * b[2][2] - b[1][2] * b[2][0]) +
           b[0][2] * (b[1][0] * b[2][1] - b[1][1] * b[2][0]);
}

}  // namespace

// Replacing the first column of zI − A by z K e₁ makes the ratio of determinants the altitude
// component of the solution. At z = 1 that column already equals K e₁, so G(1) is 1: a constant
// altitude passes unchanged. At a pole of A the lower determinant is zero.
std::complex<double> altitude_transfer(const filter_model& f, std::complex<double> z) {
    const matrix a = transition(f);
    complex_matrix b;
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            b[i][j] = (i == j ? z : 0.0) - a(i, j);
        }
    }
    complex_matrix b0 = b;
    for (std::size_t i = 0; i < 3; ++i) {
        b0[i][0] = z * f.k(i, 0);
    }
    return determinant(b0) / determinant(b);
}

modal_step step_in_modal_form(const matrix& a, const std::array<std::complex<double>, 3>& poles,
                              std::size_t count) {
    // The residues of entries (0, 0) and (1, 0) of Aⁿ at each pole.
    std::array<std::complex<double>, 3> altitude_residue;
    std::array<std::complex<double>, 3> velocity_residue;
    // The residues do not depend on n, so they are worked out once. For k = 0 the product is (A −
    // p₁I)(A − p₂I), divided by (p₀ − p₁)(p₀ − p₂); two equal poles would make a divisor zero.
    for (std::size_t k = 0; k < 3; ++k) {
        complex_matrix product{};
        for (std::size_t i = 0; i < 3; ++i) {
            product[i][i] = 1.0;
        }
        std::complex<double> denominator = 1.0;
        for (std::size_t j = 0; j < 3; ++j) {
            if (j == k) {
                continue;
            }
            complex_matrix next{};
            for (std::size_t r = 0; r < 3; ++r) {
                for (std::size_t c = 0; c < 3; ++c) {
                    for (std::size_t m = 0; m < 3; ++m) {
                        const std::complex<double> factor = a(m, c) - (m == c ? poles[j] : 0.0);
                        next[r][c] += product[r][m] * factor;
                    }
                }
            }
            product = next;
            denominator *= poles[k] - poles[j];
        }
        altitude_residue[k] = product[0][0] / denominator;
        velocity_residue[k] = product[1][0] / denominator;
    }
    modal_step step;
    for (std::size_t n = 0; n < count; ++n) {
        std::complex<double> a00 = 0.0;
        std::complex<double> a10 = 0.0;
        for (std::size_t k = 0; k < 3; ++k) {
            const std::complex<double> power = std::pow(poles[k], static_cast<double>(n));
            a00 += altitude_residue[k] * power;
            a10 += velocity_residue[k] * power;
        }
        // The imaginary parts of a conjugate pair of poles cancel up to rounding, so the real part
        // is the whole answer. At n = 0 the residues sum to 1 for altitude and 0 for velocity, and
        // both responses start at 0.
        step.altitude.push_back(1.0 - a00.real());
        step.velocity.push_back(-a10.real());
    }
    return step;
}

// This form holds for any fixed gains, optimal or not, but P settles only if the poles of A lie
// inside the unit circle or the noise does not excite the others.
matrix joseph_iterated(const filter_model& f) {
    const matrix c = identity(3) - f.k * f.h;
    matrix p(3, 3);
    for (long pass = 0; pass < 100'000'000; ++pass) {
        const matrix next = c * (f.phi * p * transpose(f.phi) + f.q) * transpose(c) + f.k * f.r * transpose(f.k);
        double scale = 0.0;
        double change = 0.0;
        for (std::size_t i = 0; i < 9; ++i) {
            change = std::max(change, std::fabs(next.values[i] - p.values[i]));
        }
        for (std::size_t i = 0; i < 3; ++i) {
            // The diagonal holds the variances, and no covariance is larger in size than the
            // largest of them, so it serves as the scale for all nine entries.
            scale = std::max(scale, next(i, i));
        }
        p = next;
        if (change <= 1e-14 * scale) {
            return p;
        }
    }
    throw std::runtime_error("the Joseph form did not converge");
}

riccati_solution riccati(const filter_model& f) {
    matrix predicted = identity(3);
    for (double& value : predicted.values) {
        value *= 1e6;
    }
    // The model's gains are only the first value to compare with; they do not steer the recursion.
    // The test for pass > 0 below keeps a chance match with them from ending it at once.
    matrix k = f.k;
    for (long pass = 0; pass < 100'000'000; ++pass) {
        const matrix gain = predicted * transpose(f.h) * inverse(f.h * predicted * transpose(f.h) + f.r);
        // This short form is valid because the gain was just made optimal for this same predicted
        // covariance; other gains need the Joseph form.
        const matrix corrected = (identity(3) - gain * f.h) * predicted;
        double change = 0.0;
        double largest = 0.0;
        for (std::size_t i = 0; i < gain.values.size(); ++i) {
            change = std::max(change, std::fabs(gain.values[i] - k.values[i]));
            largest = std::max(largest, std::fabs(gain.values[i]));
        }
        k = gain;
        if (pass > 0 && change <= 1e-14 * largest) {
            return {k, corrected};
        }
        // Predicts only after the test, so the gain and covariance returned belong to the same
        // correction.
        predicted = f.phi * corrected * transpose(f.phi) + f.q;
    }
    throw std::runtime_error("the Riccati recursion did not converge");
}

}  // namespace altfil::design::testing
