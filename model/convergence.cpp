#include "convergence.hpp"

#include <cassert>
#include <cstddef>

#include "extended.hpp"

namespace altfil {
namespace {

// The double nearest to 0.00001, widened once.
const extended threshold = 0.00001;

}  // namespace

bool gain_grew(double gain, double gain_old) noexcept {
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
