// When a gain counts as changed in the passes after the report.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "filter/gain_change.hpp"

namespace altfil {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct change_case {
    double previous;
    double gain;
    bool changed;
};

TEST(gain_changed, by_more_than_one_part_in_a_million_million_either_way) {
    const change_case cases[] = {
        {0.5, 0.5, false},
        {0.5, 0.5000000000004, false},
        {0.5, 0.5000000000006, true},
        {0.5, 0.4999999999996, false},
        {0.5, 0.4999999999994, true},
        {-0.5, -0.5000000000006, true},
        {-0.5, -0.5000000000004, false},
        {0.5, -0.5, true},
        {1e-300, 1e-300 * (1 + 4e-13), false},
        {1e300, 1e300 * (1 - 6e-13), false},
        {1e300, 1e300 * (1 - 2e-12), true},
    };
    for (const change_case& c : cases) {
        EXPECT_EQ(gain_changed(c.gain, c.previous), c.changed) << c.previous << " -> " << c.gain;
    }
}

// Exactly at the tolerance: r = 2^-40 lies below 1e-12 by 10 %, r = 2^-39
// above it; both are exact ratios of doubles near 1.
TEST(gain_changed, against_the_tolerance_itself) {
    EXPECT_FALSE(gain_changed(1.0 + 0x1p-40, 1.0));
    EXPECT_TRUE(gain_changed(1.0 + 0x1p-39, 1.0));
    EXPECT_FALSE(gain_changed(1.0 - 0x1p-40, 1.0));
    EXPECT_TRUE(gain_changed(1.0 - 0x1p-39, 1.0));
}

TEST(gain_changed, zeros_infinities_and_nan) {
    const change_case cases[] = {
        {0.0, 0.0, false},   {0.0, -0.0, false}, {-0.0, 0.0, false}, {0.0, 1e-320, true}, {0.0, -1e-320, true},
        {1e-320, 0.0, true}, {inf, inf, false},  {-inf, -inf, false}, {inf, -inf, true},  {inf, 1e308, true},
        {1e308, inf, true},  {nan, nan, false},  {nan, 0.5, true},   {0.5, nan, true},   {nan, inf, true},
        {0.0, nan, true},
    };
    for (const change_case& c : cases) {
        EXPECT_EQ(gain_changed(c.gain, c.previous), c.changed) << c.previous << " -> " << c.gain;
    }
}

// The doubles decide where they are clearly on one side of the tolerance;
// the answers must be those of the extended ratio it is defined by. Each
// sweep steps the gain a unit in the last place at a time across the
// tolerance, either way from previous, at magnitudes from the subnormals to
// the largest doubles, where the double difference or quotient is exact,
// rounded, or out of range.
TEST(gain_changed, as_the_extended_ratio_decides_across_the_tolerance) {
    const double previous_values[] = {1.0,    0.75,    -1.5,    0.095124921972503926, 1e-300, -3e-308,
                                      3e-310, 5e-311,  1e300,   -1.7e308,             0x1p-1022};
    for (const double previous : previous_values) {
        for (const double direction : {inf, -inf}) {
            const double step = std::nextafter(previous, direction) - previous;
            const double steps_to_tolerance = std::floor(std::fabs(previous) * settling_tolerance / std::fabs(step));
            bool seen[2] = {false, false};
            for (double n = std::fmax(steps_to_tolerance - 40, 1); n <= steps_to_tolerance + 40; ++n) {
                const double gain = previous + n * step;
                if (std::isinf(gain)) {
                    continue;
                }
                const bool expected = gain_change_detail::extended_ratio_beyond_tolerance(gain, previous);
                seen[expected] = true;
                EXPECT_EQ(gain_changed(gain, previous), expected)
                    << std::hexfloat << previous << " -> " << gain << " (" << n << " steps)";
            }
            // A sweep that did not cross the tolerance would prove nothing.
            EXPECT_TRUE(seen[0] && seen[1]) << std::hexfloat << previous << " towards " << direction;
        }
    }
}

}  // namespace
}  // namespace altfil
