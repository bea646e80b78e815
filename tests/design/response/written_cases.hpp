#pragma once
// The gain sets the tests judge, written down here as given sets.

#include "design/response/gain_set.hpp"

#include <string>
#include <vector>

namespace altfil::design::testing {

// altfil31 at 100 Hz, the gains of a run with 15 ft of altitude noise and a
// measurement/model variance ratio of 2000 (model variance 225 / 2000).
inline gain_set altfil31_written() { return altfil31_gains(0.01, {0.0267083488, 0.0361544951, 0.0241111397}); }
inline const noise_variances altfil31_noise{225.0, 0.0, 225.0 / 2000.0};

// altfil32 at 20 Hz, 15 ft of altitude noise, 6 ft/s² of acceleration noise,
// ratio 100 (model variance 36 / 100). K1..K3 weight the altitude
// innovation, K4..K6 the acceleration one; a report prints them row by row,
// 0.043218 0.014381 0.019434 0.042159 0.002301 0.094934 being K1 K4 K2 K5
// K3 K6.
inline gain_set altfil32_written() {
    return altfil32_gains(0.05, {0.043218, 0.019434, 0.002301, 0.014381, 0.042159, 0.094934});
}
inline const noise_variances altfil32_noise{225.0, 36.0, 36.0 / 100.0};

// Every gain times a factor.
inline gain_set scaled(gain_set gains, double factor) {
    for (auto& row : gains.gain) {
        for (double& gain : row) {
            gain *= factor;
        }
    }
    return gains;
}

// altfil31's gains for all poles at z = 0: the altitude estimate is the
// measured altitude, and G = 1.
inline gain_set altfil31_deadbeat(double period) {
    return altfil31_gains(period, {1.0, 1.5 / period, 1.0 / (period * period)});
}

// A slow altitude-only set at 1000 Hz: its acceleration gain is below
// 2^-16, so that its fixed-point cut is 0 and puts a pole at z = 1.
inline gain_set altfil31_slow() { return altfil31_gains(0.001, {0.0267083488, 0.0361544951, 1e-5}); }

struct named_set {
    std::string name;
    gain_set gains;
    noise_variances noise;
};

// Stable sets with three distinct poles.
inline std::vector<named_set> stable_sets() {
    return {
        {"altfil31 written", altfil31_written(), altfil31_noise},
        {"altfil32 written", altfil32_written(), altfil32_noise},
        {"altfil31 cut", fixed_point_cut(altfil31_written()), altfil31_noise},
        {"altfil32 cut", fixed_point_cut(altfil32_written()), altfil32_noise},
        {"altfil31 gains x20", scaled(altfil31_written(), 20.0), altfil31_noise},
        {"altfil32 gains x20", scaled(altfil32_written(), 20.0), altfil32_noise},
        {"altfil32 gains x0.2", scaled(altfil32_written(), 0.2), altfil32_noise},
    };
}

}  // namespace altfil::design::testing
