#include "design/response/filter_matrices.hpp"
#include "design/response/pole_analysis.hpp"
#include "design/response/response.hpp"

#include <Eigen/LU>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace altfil::design {
namespace {

bool usable_variance(double variance) { return std::isfinite(variance) && variance >= 0.0; }

}  // namespace

std::optional<noise_figures> noise_let_through(const gain_set& gains, const noise_variances& noise) {
    const bool both = gains.measured == measurements::altitude_and_acceleration;
    if (!usable_variance(noise.altitude) || !usable_variance(noise.model) ||
        (both && !usable_variance(noise.acceleration))) {
        return std::nullopt;
    }
    const auto analysis = detail::analyse_poles(gains);
    if (!analysis || !analysis->set.stable) {
        return std::nullopt;
    }
    const detail::filter_matrices f = detail::matrices(gains);

    // The Joseph form is P = A P Aᵀ + W with A = (I − KH)Φ and
    //   W = (I − KH) Q (I − KH)ᵀ + K R Kᵀ
    //     = q c cᵀ + r_altitude k₀ k₀ᵀ + r_acceleration k₁ k₁ᵀ,
    // c the acceleration column of I − KH (e₂ − k₁), kᵢ the columns of K.
    detail::matrix3 w{};
    const std::array<double, 3> c{-f.k[0][1], -f.k[1][1], 1.0 - f.k[2][1]};
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            w[i][j] = noise.model * c[i] * c[j] + noise.altitude * f.k[i][0] * f.k[j][0];
            if (both) {
                w[i][j] += noise.acceleration * f.k[i][1] * f.k[j][1];
            }
        }
    }

    // Its fixed point solves the discrete Lyapunov equation P − A P Aᵀ = W,
    // with A = I − M: M P + P Mᵀ − M P Mᵀ = W. It is solved in the states
    // scaled to feet (P̃ = S P S, W̃ = S W S, M̃ = S M S⁻¹), as nine linear
    // equations in the entries of P̃ (row i + 3j for P̃(i, j)). Formed from M,
    // whose entries keep their digits for a slow filter where
    // 1 − A(i,k) A(j,l) would not. A stable A makes it regular: its
    // eigenvalues are 1 − pᵢ pⱼ.
    const auto& m = f.m_scaled;
    const auto& s = f.scale;
    Eigen::Matrix<double, 9, 9> lyapunov;
    Eigen::Matrix<double, 9, 1> right;
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            const auto row = static_cast<Eigen::Index>(i + 3 * j);
            right(row) = w[i][j] * s[i] * s[j];
            for (std::size_t k = 0; k < 3; ++k) {
                for (std::size_t l = 0; l < 3; ++l) {
                    const auto column = static_cast<Eigen::Index>(k + 3 * l);
                    double entry = -m[i][k] * m[j][l];
                    if (j == l) {
                        entry += m[i][k];
                    }
                    if (i == k) {
                        entry += m[j][l];
                    }
                    lyapunov(row, column) = entry;
                }
            }
        }
    }
    // Full pivoting, with no pivot taken for zero but an exact 0: a slow
    // filter's small pivots are its equations, not rounding. One step of
    // refinement recovers digits lost to the spread of their sizes.
    Eigen::FullPivLU<Eigen::Matrix<double, 9, 9>> lu(lyapunov.rows(), lyapunov.cols());
    lu.setThreshold(0.0);
    lu.compute(lyapunov);
    Eigen::Matrix<double, 9, 1> p = lu.solve(right);
    const Eigen::Matrix<double, 9, 1> residual = right - lyapunov * p;
    p += lu.solve(residual);

    noise_figures figures;
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            // The two solutions of a symmetric P differ only by rounding.
            const double scaled =
                (p(static_cast<Eigen::Index>(i + 3 * j)) + p(static_cast<Eigen::Index>(j + 3 * i))) / 2.0;
            figures.covariance[i][j] = scaled / (s[i] * s[j]);
        }
    }
    for (std::size_t i = 0; i < 3; ++i) {
        // P is a sum of positive semidefinite terms; a diagonal that
        // rounding took below 0 is 0.
        figures.standard_deviation[i] = std::sqrt(std::max(0.0, figures.covariance[i][i]));
    }
    return figures;
}

}  // namespace altfil::design
