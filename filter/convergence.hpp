#pragma once
// The convergence test that follows the measurement update of every pass.

#include <cstdint>
#include <span>

namespace altfil {

// Passes completed, and gains that failed the test in the latest pass.
struct pass_counters {
    std::int32_t iterations = 0;
    std::int32_t unconverged = 0;
};

// True when (gain - gain_old) / gain_old, kept in extended precision, exceeds
// 0.00001: the gain kept its sign and its magnitude grew by more than one
// part in 100 000. Shrinking, a change of sign, no change and NaN all give
// false; from gain_old 0 a positive gain gives true (the ratio is +Inf).
//   0.5 -> 0.500006 true, 0.5 -> 0.500004 false, -0.5 -> -0.6 true
bool gain_grew(double gain, double gain_old) noexcept;

// Counts one pass: unconverged = 0, iterations + 1, then for every gain in
// order, counts it if it grew and copies it into gain_old. The caller keeps
// iterations below the pass bound, so the count never overflows.
void test_convergence(std::span<const double> gain, std::span<double> gain_old,
                      pass_counters& counters) noexcept;

}  // namespace altfil
