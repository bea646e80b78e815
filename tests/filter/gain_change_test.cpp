// When a gain counts as changed in the passes after the report.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace altfil
