#include "design/response/gain_set.hpp"

#include <cmath>
#include <cstddef>
#include <limits>

namespace altfil::design {

gain_set altfil32_gains(double period, const std::array<double, 6>& k) noexcept {
    gain_set gains;
    gains.period = period;
    gains.measured = measurements::altitude_and_acceleration;
    for (std::size_t row = 0; row < 3; ++row) {
        gains.gain[row][0] = k[row];
        gains.gain[row][1] = k[row + 3];
    }
    return gains;
}

gain_set altfil31_gains(double period, const std::array<double, 3>& k) noexcept {
    gain_set gains;
    gains.period = period;
    gains.measured = measurements::altitude;
    for (std::size_t row = 0; row < 3; ++row) {
        gains.gain[row][0] = k[row];
        gains.gain[row][1] = 0.0;
    }
    return gains;
}

double fixed_point_cut(double gain) noexcept {
    if (!std::isfinite(gain)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    // From 2^37 on the spacing of doubles is 2^-15 or more: the gain is a
    // multiple of 2^-16 already (and gain × 65536 could overflow).
    if (std::fabs(gain) >= 0x1p37) {
        return gain;
    }
    // Scaling by a power of two and truncating are exact; so is the
    // quotient, an integer below 2^53 over 2^16. Adding +0 makes -0 +0.
    return std::trunc(gain * 65536.0) / 65536.0 + 0.0;
}

gain_set fixed_point_cut(const gain_set& gains) noexcept {
    gain_set cut = gains;
    for (auto& row : cut.gain) {
        for (double& gain : row) {
            gain = fixed_point_cut(gain);
        }
    }
    return cut;
}

}  // namespace altfil::design
