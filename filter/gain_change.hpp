#pragma once
// When a gain counts as changed from one pass to the next in the passes that
// continue beyond a program's end condition: by more than one part in 10^12,
// up or down. Unlike the programs' convergence test, which counts only
// growth, a fall counts as much as a rise.

#include <cmath>

#include "number/extended.hpp"

namespace altfil {

// One part in 10^12, the double nearest to 1e-12.
inline constexpr double settling_tolerance = 1e-12;

// True when `gain` differs from `previous`, the same gain one pass before,
// by more than one part in 10^12 of `previous`:
//   - both NaN: false (a NaN gain that stays NaN has settled);
//   - one of them NaN: true;
//   - equal (+0 and -0 are equal, an infinity equals itself): false;
//   - otherwise either one infinite, or `previous` zero: true;
//   - otherwise r = (gain - previous) / previous, in the extended format of
//     the programs' formulas, and true when r > 1e-12 or r < -1e-12.
//   0.5 -> 0.5000000000006 true, 0.5 -> 0.4999999999996 true,
//   0.5 -> 0.5000000000004 false, 0 -> 1e-300 true, Inf -> 1e308 true
inline bool gain_changed(double gain, double previous) noexcept {
    if (std::isnan(gain) || std::isnan(previous)) {
        return std::isnan(gain) != std::isnan(previous);
    }
    if (gain == previous) {
        return false;
    }
    if (std::isinf(gain) || std::isinf(previous) || previous == 0.0) {
        return true;
    }
    const extended ratio = (extended(gain) - previous) / previous;
    return ratio > extended(settling_tolerance) || ratio < extended(-settling_tolerance);
}

}  // namespace altfil
