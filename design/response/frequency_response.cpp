#include "design/response/filter_matrices.hpp"
#include "design/response/pole_analysis.hpp"
#include "design/response/response.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <vector>

namespace altfil::design {
namespace {

// w = e^{jθ} − 1 = −2 sin²(θ/2) + j sin θ, without the cancellation of
// cos θ − 1 at low frequencies.
std::complex<double> unit_circle_minus_one(double theta) {
    const double half_sine = std::sin(theta / 2.0);
    return {-2.0 * half_sine * half_sine, std::sin(theta)};
}

struct response_parts {
    std::complex<double> numerator;
    std::complex<double> denominator;
};

response_parts parts_at(const detail::transfer_coefficients& c, double theta) {
    const std::complex<double> w = unit_circle_minus_one(theta);
    return {((c.n3 * w + c.n2) * w + c.d1) * w + c.d0, ((w + c.d2) * w + c.d1) * w + c.d0};
}

// |G|² ≤ 1/2, |G(1)| being 1.
bool at_or_below_half_power(const detail::transfer_coefficients& c, double theta) {
    const response_parts g = parts_at(c, theta);
    return 2.0 * std::norm(g.numerator) <= std::norm(g.denominator);
}

// The angles of the zeros of G other than z = 0, where a notch could dip
// below half power between two points of the grid. The numerator is
// z (k₀₀ w² + (d₁ − d₀) w + d₀).
std::vector<double> zero_angles(const detail::transfer_coefficients& c) {
    std::vector<std::complex<double>> w_roots;
    const double a = c.n3;
    const double b = c.d1 - c.d0;
    if (a != 0.0) {
        const std::complex<double> root = std::sqrt(std::complex<double>(b * b - 4.0 * a * c.d0));
        w_roots.push_back((-b + root) / (2.0 * a));
        w_roots.push_back((-b - root) / (2.0 * a));
    } else if (b != 0.0) {
        w_roots.emplace_back(-c.d0 / b);
    }
    std::vector<double> angles;
    for (const std::complex<double>& w : w_roots) {
        const double angle = std::fabs(std::arg(1.0 + w));
        if (std::isfinite(angle)) {
            angles.push_back(angle);
        }
    }
    return angles;
}

}  // namespace

std::complex<double> altitude_response(const gain_set& gains, double frequency) {
    if (!detail::usable(gains) || !std::isfinite(frequency)) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan};
    }
    const detail::transfer_coefficients c = detail::altitude_transfer(detail::matrices(gains));
    const response_parts g = parts_at(c, 2.0 * std::numbers::pi * frequency * gains.period);
    return g.numerator / g.denominator;
}

std::optional<double> bandwidth(const gain_set& gains) {
    const auto analysis = detail::analyse_poles(gains);
    if (!analysis || !analysis->set.stable) {
        return std::nullopt;
    }
    const detail::transfer_coefficients c = detail::altitude_transfer(detail::matrices(gains));
    constexpr double pi = std::numbers::pi;

    // A grid of angles ωT from far below the pole nearest to z = 1 (which
    // sets the lowest corner) up to π, 200 to a decade, with the zeros'
    // angles added; then bisection in the first interval that ends at or
    // below half power. It starts from θ = 0, where |G| = 1.
    const double lowest = 1e-4 * std::min(1.0, analysis->nearest_to_one);
    const double decades = std::log10(pi / lowest);
    constexpr double per_decade = 200.0;
    // At most about 200 × 330 points, as the nearest pole is at least the
    // smallest positive double away from 1.
    const auto steps = static_cast<std::size_t>(std::ceil(decades * per_decade));
    std::vector<double> grid;
    grid.reserve(steps + 3);
    for (std::size_t i = 0; i < steps; ++i) {
        grid.push_back(lowest * std::pow(10.0, static_cast<double>(i) / per_decade));
    }
    for (const double angle : zero_angles(c)) {
        if (angle > 0.0 && angle < pi) {
            grid.push_back(angle);
        }
    }
    grid.push_back(pi);
    std::sort(grid.begin(), grid.end());

    double above = 0.0;
    for (const double theta : grid) {
        if (!at_or_below_half_power(c, theta)) {
            above = theta;
            continue;
        }
        double below = theta;
        for (int i = 0; i < 200; ++i) {
            const double middle = above + (below - above) / 2.0;
            if (!(middle > above && middle < below)) {
                break;
            }
            (at_or_below_half_power(c, middle) ? below : above) = middle;
        }
        return below / (2.0 * pi * gains.period);
    }
    return std::nullopt;
}

}  // namespace altfil::design
