#include "filter/convergence.hpp"

#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "number/bit_copy.hpp"
#include "number/extended.hpp"

namespace altfil {
namespace {

// The double nearest to 0.00001, widened once.
const extended threshold = 0.00001;

// In software the quotient is a long division, and the doubles themselves
// settle most comparisons without it. Here gain lies beyond gain_old, on its
// side of zero, or gain_old is a NaN. Past twice gain_old the ratio exceeds
// 1. Within a factor of two the difference of the doubles is a double,
// exactly (Sterbenz), and with |difference| in [2^e, 2^(e+1)) and |gain_old|
// in [2^p, 2^(p+1)) the ratio lies in (2^(e-p-1), 2^(e-p+1)): at e - p <= -18
// it is below 2^-17 and rounds to at most that, under the threshold; at
// e - p >= -15 it is above 2^-16, over the threshold (which lies between the
// two). Returns 1 for "exceeds", 0 for "does not", -1 where only the quotient
// tells, as for subnormal doubles, whose exponents are not in their bits.
int ratio_by_doubles(double gain, double gain_old) noexcept {
    if constexpr (software_format) {
        const auto biased_exponent = [](double x) {
            return static_cast<int>((bit_copy<std::uint64_t>(x) >> 52) & 0x7ff);
        };
        const int p = biased_exponent(gain_old);
        if (p == 0x7ff) {
            return -1;  // a NaN
        }
        if (std::fabs(gain) > 2.0 * std::fabs(gain_old)) {
            return 1;
        }
        const int e = biased_exponent(gain - gain_old);
        if (e != 0 && p != 0) {
            if (e - p <= -18) {
                return 0;
            }
            if (e - p >= -15) {
                return 1;
            }
        }
    }
    return -1;  // the hardware divides at once
}

// gain_grew, compiled into the convergence test's loop: called there for
// every gain of every pass, it is worth the copy, and not every compiler
// weighs it so.
ALTFIL_SOFT_INLINE bool grew(double gain, double gain_old) noexcept {
    // Only a gain that moved away from zero past its previous value can give
    // a positive ratio: the difference must have gain_old's sign, and the
    // rounded difference and quotient keep the signs of the exact ones. Any
    // other gain has not grown, whatever the precision; the quotient decides
    // the rest.
    if (gain_old > 0.0 && !(gain > gain_old)) {
        return false;
    }
    if (gain_old < 0.0 && !(gain < gain_old)) {
        return false;
    }
    if (gain_old == 0.0) {
        // The quotient by a zero is an infinity whose sign is the product of
        // the two signs (0 / 0 is a NaN): it exceeds the threshold just when
        // it is plus infinity.
        return std::signbit(gain_old) ? gain < 0.0 : gain > 0.0;
    }
    const int by_doubles = ratio_by_doubles(gain, gain_old);
    if (by_doubles >= 0) {
        return by_doubles == 1;
    }
    const extended previous = gain_old;
    const extended ratio = (extended(gain) - previous) / previous;
    return ratio > threshold;
}

}  // namespace

bool gain_grew(double gain, double gain_old) noexcept { return grew(gain, gain_old); }

void test_convergence(std::span<const double> gain, std::span<double> gain_old,
                      pass_counters& counters) noexcept {
    assert(gain.size() == gain_old.size());
    counters.unconverged = 0;
    counters.iterations = counters.iterations + 1;
    for (std::size_t i = 0; i < gain.size(); ++i) {
        if (grew(gain[i], gain_old[i])) {
            counters.unconverged = counters.unconverged + 1;
        }
        gain_old[i] = gain[i];
    }
}

}  // namespace altfil
