#include "design/response/pole_analysis.hpp"
#include "design/response/replay.hpp"
#include "design/response/response.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace altfil::design {
namespace {

constexpr std::size_t minimum_samples = 64;

// The number of samples after which the slowest pole's envelope n² rⁿ has
// fallen below 1e-9, where decay = −ln r > 0 (infinite for r = 0); the cap
// if it has not by then, with cut_short set.
std::size_t envelope_samples(double decay, std::size_t cap, bool& cut_short) {
    const double limit = std::log(1e-9);
    const auto decayed = [&](double n) { return n >= 1.0 && 2.0 * std::log(n) - n * decay <= limit; };
    const std::size_t first = std::min(minimum_samples, cap);
    cut_short = false;
    if (std::isinf(decay) || decayed(static_cast<double>(first))) {
        return first;
    }
    // 2 ln n − n·decay falls from n = 2 / decay on, and before that it has
    // not reached the limit (it is above 2 ln 64 − 2 there).
    const double falling_from = std::max(static_cast<double>(first), std::ceil(2.0 / decay));
    if (!(falling_from < static_cast<double>(cap)) || !decayed(static_cast<double>(cap))) {
        cut_short = !decayed(static_cast<double>(cap));
        return cap;
    }
    std::size_t low = static_cast<std::size_t>(falling_from);  // not decayed, or the answer
    std::size_t high = cap;                                       // decayed
    if (decayed(static_cast<double>(low))) {
        return low;
    }
    while (high - low > 1) {
        const std::size_t middle = low + (high - low) / 2;
        if (decayed(static_cast<double>(middle))) {
            high = middle;
        } else {
            low = middle;
        }
    }
    return high;
}

}  // namespace

std::optional<step_figures> step_response(const gain_set& gains, std::size_t max_samples) {
    const auto analysis = detail::analyse_poles(gains);
    if (!analysis || !analysis->set.stable) {
        return std::nullopt;
    }
    // r² = 1 − margin, so −ln r = −log1p(−margin) / 2 (infinite for r = 0;
    // the margin is at most 1 but for rounding).
    const double decay = -std::log1p(-std::min(analysis->margin, 1.0)) / 2.0;
    step_figures figures;
    const std::size_t samples = envelope_samples(decay, max_samples, figures.cut_short);
    figures.samples = samples;

    const double t = gains.period;
    constexpr double final_value = 1.0;
    constexpr double band = 0.02;
    const auto time_of = [t](double sample) { return sample * t; };

    estimate x;  // at rest at sample 0
    double previous = 0.0;
    double peak = 0.0;
    std::optional<double> at10;
    std::optional<double> at90;
    std::size_t last_outside = 0;  // sample 0, at 0, is outside the band
    for (std::size_t n = 1; n <= samples; ++n) {
        x = filter_step(gains, x, 1.0, 0.0);
        const double y = x.altitude;
        const double sample = static_cast<double>(n);
        // The first upward crossing of a level, between samples n − 1 and n.
        const auto crossing = [&](double level, std::optional<double>& at) {
            if (!at && y >= level) {
                at = time_of(sample - 1.0 + (level - previous) / (y - previous));
            }
        };
        crossing(0.1 * final_value, at10);
        crossing(0.9 * final_value, at90);
        peak = std::max(peak, y);
        if (!(std::fabs(y - final_value) <= band * final_value)) {
            last_outside = n;
        }
        if (std::fabs(x.velocity) > figures.peak_velocity) {
            figures.peak_velocity = std::fabs(x.velocity);
            figures.peak_velocity_time = time_of(sample);
        }
        previous = y;
    }
    if (at10 && at90) {
        figures.rise_time = *at90 - *at10;
    }
    figures.overshoot = std::max(0.0, peak - final_value) / final_value;
    if (!figures.cut_short && last_outside < samples) {
        figures.settling_time = time_of(static_cast<double>(last_outside + 1));
    }
    return figures;
}

}  // namespace altfil::design
