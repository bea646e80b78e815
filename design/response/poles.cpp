#include "design/response/filter_matrices.hpp"
#include "design/response/pole_analysis.hpp"
#include "design/response/response.hpp"

#include <Eigen/Eigenvalues>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace altfil::design {
namespace detail {

std::optional<pole_analysis> analyse_poles(const gain_set& gains) {
    if (!usable(gains)) {
        return std::nullopt;
    }
    const filter_matrices f = matrices(gains);
    // The eigenvalues μ of M = I − A rather than those of A: where a pole is
    // close to 1, μ is small and Eigen resolves it to its own precision. M in
    // the scaled states has the same eigenvalues and entries of like size.
    Eigen::Matrix3d m;
    for (Eigen::Index i = 0; i < 3; ++i) {
        for (Eigen::Index j = 0; j < 3; ++j) {
            m(i, j) = f.m_scaled[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
        }
    }
    const Eigen::EigenSolver<Eigen::Matrix3d> solver(m, false);
    if (solver.info() != Eigen::Success) {
        return std::nullopt;
    }
    pole_analysis result;
    result.margin = std::numeric_limits<double>::infinity();
    result.nearest_to_one = std::numeric_limits<double>::infinity();
    for (Eigen::Index i = 0; i < 3; ++i) {
        const std::complex<double> mu = solver.eigenvalues()(i);
        result.set.pole[static_cast<std::size_t>(i)] = 1.0 - mu;
        result.margin = std::min(result.margin, 2.0 * mu.real() - std::norm(mu));
        result.nearest_to_one = std::min(result.nearest_to_one, std::abs(mu));
    }
    auto& pole = result.set.pole;
    std::sort(pole.begin(), pole.end(), [](const std::complex<double>& x, const std::complex<double>& y) {
        const double ax = std::abs(x);
        const double ay = std::abs(y);
        if (ax != ay) {
            return ax > ay;
        }
        if (x.real() != y.real()) {
            return x.real() > y.real();
        }
        return x.imag() > y.imag();
    });
    result.set.largest_modulus = std::abs(pole[0]);
    // det(zI − A) at z = 1 is the product of (1 − p) over the poles, positive
    // when every pole is inside the unit circle. Written out in the gains it
    // is exactly 0 where a gain that ties the altitude to the acceleration
    // was cut to 0, a pole at 1 whose eigenvalue could round to either side.
    const double at_one = altitude_transfer(f).d0;
    result.set.stable = result.margin > 0.0 && at_one > 0.0;
    return result;
}

}  // namespace detail

std::optional<pole_set> poles(const gain_set& gains) {
    if (const auto analysis = detail::analyse_poles(gains)) {
        return analysis->set;
    }
    return std::nullopt;
}

}  // namespace altfil::design
