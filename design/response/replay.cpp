/*
 * Carries one state estimate through a sequence of measurements with fixed gains, then looks for
 * the sample where the estimated velocity stops being positive. Each step's result is the next
 * step's starting state, so order matters. Both detection functions only choose a starting index
 * and leave the scan to one helper.
 */
#include "design/response/replay.hpp"

#include <cstddef>

namespace altfil::design {

estimate filter_step(const gain_set& gains, const estimate& previous, double altitude,
                     double acceleration) noexcept {
    const double t = gains.period;
    const estimate predicted{previous.altitude + t * previous.velocity + t * t / 2.0 * previous.acceleration,
                             previous.velocity + t * previous.acceleration, previous.acceleration};
    const double altitude_innovation = altitude - predicted.altitude;
    estimate corrected{predicted.altitude + gains.gain[0][0] * altitude_innovation,
                       predicted.velocity + gains.gain[1][0] * altitude_innovation,
                       predicted.acceleration + gains.gain[2][0] * altitude_innovation};
    if (gains.measured == measurements::altitude_and_acceleration) {
        // Taken against the predicted acceleration, not the one the altitude has just corrected,
        // so that both innovations come from the same x⁻, as the matrix form requires.
        const double acceleration_innovation = acceleration - predicted.acceleration;
        corrected.altitude += gains.gain[0][1] * acceleration_innovation;
        corrected.velocity += gains.gain[1][1] * acceleration_innovation;
        corrected.acceleration += gains.gain[2][1] * acceleration_innovation;
    }
    return corrected;
}

std::optional<std::vector<estimate>> replay(const gain_set& gains, std::span<const double> altitude,
                                            std::span<const double> acceleration, start_state start) {
    const bool both = gains.measured == measurements::altitude_and_acceleration;
    if (both && acceleration.size() != altitude.size()) {
        return std::nullopt;
    }
    std::vector<estimate> estimates;
    estimates.reserve(altitude.size());
    estimate x;
    // Starting there makes the first altitude innovation 0, so the altitude of the launch site is
    // not filtered as a step.
    if (start == start_state::first_altitude && !altitude.empty()) {
        x.altitude = altitude[0];
    }
    for (std::size_t n = 0; n < altitude.size(); ++n) {
        x = filter_step(gains, x, altitude[n], both ? acceleration[n] : 0.0);
        estimates.push_back(x);
    }
    return estimates;
}

namespace {

std::optional<apogee> first_not_rising(std::span<const estimate> estimates, double period, std::size_t from) {
    for (std::size_t n = from; n < estimates.size(); ++n) {
        if (estimates[n].velocity <= 0.0) {
            return apogee{n, static_cast<double>(n) * period, estimates[n].altitude};
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<apogee> detect_apogee(std::span<const estimate> estimates, double period,
                                    std::size_t launch_sample) noexcept {
    // Also keeps launch_sample + 1 from wrapping to 0 at the largest index, which would scan from
    // the start.
    if (launch_sample >= estimates.size()) {
        return std::nullopt;
    }
    return first_not_rising(estimates, period, launch_sample + 1);
}

std::optional<apogee> detect_apogee_after(std::span<const estimate> estimates, double period,
                                          double launch_time) noexcept {
    std::size_t from = 0;
    // Negated so that a NaN launch time runs to the end and detects nothing. With a period of 0.1
    // and a launch at 0.25, the scan starts at sample 3.
    while (from < estimates.size() && !(static_cast<double>(from) * period > launch_time)) {
        ++from;
    }
    return first_not_rising(estimates, period, from);
}

}  // namespace altfil::design
