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

namespace gain_change_detail {

// The ratio as it is defined: r = (gain - previous) / previous in the
// extended format, for finite unequal doubles with previous not zero.
inline bool extended_ratio_beyond_tolerance(double gain, double previous) noexcept {
    const extended ratio = (extended(gain) - previous) / previous;
    return ratio > extended(settling_tolerance) || ratio < extended(-settling_tolerance);
}

// The same ratio in doubles, q = (gain - previous) / previous, decides
// wherever it is not within a part in a million of the tolerance. Both q
// and the extended r lie within a relative 2^-51 of the exact ratio: the
// difference is exact where it is subnormal and rounded once where it is
// normal, the quotient rounded once; an overflow in either makes |q| an
// infinity where the exact ratio is at least 1, an underflow a q under
// 2^-1022 where it is under that. So a q beyond the tolerance by a part in
// a million has an r beyond it too, and a q short of it by as much an r
// short of it; between, where a pass seldom falls, the extended ratio
// decides. In software the extended quotient is a long division, and this
// spares the continuation one for every gain of every pass.
inline constexpr double clearly_over = settling_tolerance * (1 + 1e-6);
inline constexpr double clearly_under = settling_tolerance * (1 - 1e-6);

}  // namespace gain_change_detail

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
    using namespace gain_change_detail;
    if (std::isnan(gain) || std::isnan(previous)) {
        return std::isnan(gain) != std::isnan(previous);
    }
    if (gain == previous) {
        return false;
    }
    if (std::isinf(gain) || std::isinf(previous) || previous == 0.0) {
        return true;
    }
    const double ratio = std::fabs((gain - previous) / previous);
    if (ratio > clearly_over) {
        return true;
    }
    if (ratio < clearly_under) {
        return false;
    }
    return extended_ratio_beyond_tolerance(gain, previous);
}

}  // namespace altfil
