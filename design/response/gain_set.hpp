#pragma once
// A set of steady-state gains of the three-state altitude filter (altitude
// ft, vertical velocity ft/s, vertical acceleration ft/s²) with its sample
// period, the noise variances to judge it under, and the cut of a gain to
// the 16-bit fixed-point fraction a firmware keeps.

#include <array>

namespace altfil::design {

// What the filter measures each sample: the altitude alone (altfil31's
// gains), or the altitude and the acceleration (altfil32's).
enum class measurements { altitude, altitude_and_acceleration };

// The gains K of the correction x = x⁻ + K (z − H x⁻). gain[row][column]:
// rows altitude, velocity, acceleration; column 0 weights the altitude
// innovation, column 1 the acceleration innovation. With measurements::
// altitude column 1 is not used (and every function here reads it as 0).
struct gain_set {
    double period = 0.0;  // T, s
    measurements measured = measurements::altitude_and_acceleration;
    std::array<std::array<double, 2>, 3> gain{};
};

// altfil32's six gains in its numbering: K1, K2, K3 the altitude, velocity
// and acceleration gains of the altitude innovation, K4, K5, K6 those of the
// acceleration innovation. (Its report prints them row by row: K1 K4 K2 K5
// K3 K6.)
gain_set altfil32_gains(double period, const std::array<double, 6>& k) noexcept;

// altfil31's three gains K1, K2, K3: altitude, velocity, acceleration.
gain_set altfil31_gains(double period, const std::array<double, 3>& k) noexcept;

// The measurement noise variances R (altitude ft², acceleration (ft/s²)²;
// the acceleration one is not used for an altitude-only set) and the model
// noise variance, the variance of the acceleration's change per sample
// (Q = diag(0, 0, model)).
struct noise_variances {
    double altitude = 0.0;
    double acceleration = 0.0;
    double model = 0.0;
};

// trunc(gain × 65536) / 65536, the gain as the 16-bit binary fraction of
// fixed-point filter code: for 0 ≤ gain < 1 this is (HI × 256 + LO) / 65536
// with HI = trunc(gain × 256) and LO the low byte of trunc(gain × 65536).
// For every other finite gain it is the same truncation toward zero, exact
// as a double (from |gain| ≥ 2^37 on a double has no bits below 2^-16, and
// the gain is returned as it is); a negative gain that truncates to zero
// gives +0. NaN and the infinities give NaN: they have no fixed-point form.
//   0.0267083488 -> 1750/65536    1.5 -> 1.5    -0.1 -> -6553/65536
double fixed_point_cut(double gain) noexcept;

// Every gain of the set cut so; the period and what is measured unchanged.
gain_set fixed_point_cut(const gain_set& gains) noexcept;

}  // namespace altfil::design
