#include "convergence.hpp"

#include <cassert>
#include <cmath>
#include <cstddef>

#include "extended.hpp"

namespace altfil {
namespace {

// The double nearest to 0.00001, widened once.
const extended threshold = 0.00001;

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
    const extended ratio = (extended(gain) - previous) / previous;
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
