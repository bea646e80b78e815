#include "convergence.hpp"

#include <cassert>
#include <cmath>
#include <cstddef>

#include "extended.hpp"

namespace altfil {
namespace {

// The double nearest to 0.00001, widened once.
const extended threshold = 0.00001;

// In software the quotient is a long division, and the exponents of its
// operands settle most comparisons without it: with |difference| in
// [2^e, 2^(e+1)) and |previous| in [2^p, 2^(p+1)), the ratio lies in
// (2^(e-p-1), 2^(e-p+1)). At e - p <= -18 it is below 2^-17 and rounds to at
// most that, under the threshold; at e - p >= -15 it is above 2^-16, over
// the threshold (which lies between the two). Returns 1 for "exceeds",
// 0 for "does not", -1 where only the quotient tells.
template <class Extended>
int ratio_by_exponents(Extended, Extended) noexcept {
    return -1;  // the hardware divides at once
}

[[maybe_unused]] int ratio_by_exponents(soft_extended difference, soft_extended previous) noexcept {
    if (!(difference.is_normal() && previous.is_normal())) {
        return -1;
    }
    const std::int32_t scale = difference.biased() - previous.biased();
    if (scale <= -18) {
        return 0;
    }
    return scale >= -15 ? 1 : -1;
}

}  // namespace

bool gain_grew(double gain, double gain_old) noexcept {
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
    const extended previous = gain_old;
    const extended difference = extended(gain) - previous;
    // Here the difference has the sign of previous: the ratio is positive
    // or a NaN, and a NaN has operands that are not normal.
    const int by_exponents = ratio_by_exponents(difference, previous);
    if (by_exponents >= 0) {
        return by_exponents == 1;
    }
    const extended ratio = difference / previous;
    return ratio > threshold;
}

void test_convergence(std::span<const double> gain, std::span<double> gain_old,
                      pass_counters& counters) noexcept {
    assert(gain.size() == gain_old.size());
    counters.unconverged = 0;
    counters.iterations = counters.iterations + 1;
    for (std::size_t i = 0; i < gain.size(); ++i) {
        if (gain_grew(gain[i], gain_old[i])) {
            counters.unconverged = counters.unconverged + 1;
        }
        gain_old[i] = gain[i];
    }
}

}  // namespace altfil
