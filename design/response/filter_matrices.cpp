/*
 * Checks a gain set and builds from it the matrices and transfer coefficients of the steady-state
 * filter. usable has to pass first, since matrices divides by powers of the period and checks
 * nothing; altitude_transfer then works on the result of matrices.
 */
#include "design/response/filter_matrices.hpp"

#include <cmath>
#include <cstddef>

namespace altfil::design::detail {

bool usable(const gain_set& gains) noexcept {
    if (!std::isfinite(gains.period) || !(gains.period > 0.0)) {
        return false;
    }
    const bool both = gains.measured == measurements::altitude_and_acceleration;
    for (const auto& row : gains.gain) {
        // The acceleration gain counts only when it is measured; otherwise it may be anything, as
        // matrices replaces it with 0.
        if (!std::isfinite(row[0]) || (both && !std::isfinite(row[1]))) {
            return false;
        }
    }
    return true;
}

filter_matrices matrices(const gain_set& gains) noexcept {
    filter_matrices f;
    const double t = gains.period;
    f.period = t;
    const bool both = gains.measured == measurements::altitude_and_acceleration;
    for (std::size_t row = 0; row < 3; ++row) {
        f.k[row][0] = gains.gain[row][0];
        f.k[row][1] = both ? gains.gain[row][1] : 0.0;
    }
    const matrix3 phi{{{1.0, t, t * t / 2.0}, {0.0, 1.0, t}, {0.0, 0.0, 1.0}}};
    // H Φ: row 0 of Φ for the altitude, row 2 for the acceleration.
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            const double khphi = f.k[i][0] * phi[0][j] + f.k[i][1] * phi[2][j];
            f.a[i][j] = phi[i][j] - khphi;
            f.m[i][j] = (i == j ? 0.0 : -phi[i][j]) + khphi;
        }
    }
    f.scale = {1.0, t, t * t};
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            // Scaling takes the period out of the entries: M(0,1) = K1 T - T becomes K1 - 1.
            f.m_scaled[i][j] = f.m[i][j] * f.scale[i] / f.scale[j];
        }
    }
    return f;
}

// d2, d1 and d0 are the trace, the sum of the principal 2×2 minors and the determinant of M. With
// T = 1, altitude gains 0.5, 0.2, 0.1 and no acceleration gains they are 0.75, 0.35 and 0.1.
transfer_coefficients altitude_transfer(const filter_matrices& f) noexcept {
    const double t = f.period;
    const double half_t2 = t * t / 2.0;
    const double k00 = f.k[0][0];
    const double k10 = f.k[1][0];
    const double k20 = f.k[2][0];
    const double k01 = f.k[0][1];
    const double k11 = f.k[1][1];
    const double k21 = f.k[2][1];
    transfer_coefficients c;
    c.d2 = k00 + t * k10 + half_t2 * k20 + k21;
    c.d1 = t * k10 * (1.0 + k21) + 3.0 * half_t2 * k20 - t * k11 * k20 + k00 * k21 - k01 * k20;
    c.d0 = t * t * k20 + t * (k10 * k21 - k11 * k20);
    c.n2 = k00 * (1.0 + k21) + t * k10 + half_t2 * k20 - k01 * k20;
    c.n3 = k00;
    return c;
}

}  // namespace altfil::design::detail
