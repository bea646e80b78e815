/*
 * Checks how a report's two flags become a status, and which gain values count as finite, the
 * second by putting one bad value at a time among extreme but finite ones.
 */
#include "command_line.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace altfil::testing {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

struct status_case {
    bool converged;
    bool gains_finite;
    int status;
};

TEST(report_status, a_gain_that_is_not_finite_comes_before_the_pass_bound) {
    // All four flag pairs; the last row fixes the precedence, since 4 and not 2 is expected when
    // both flags are false.
    const status_case cases[] = {
        {true, true, 0},
        {false, true, 2},
        {true, false, 4},
        {false, false, 4},
    };
    for (const status_case& c : cases) {
        EXPECT_EQ(report_status({"report\n", c.converged, c.gains_finite}), c.status)
            << "converged " << c.converged << ", gains finite " << c.gains_finite;
    }
}

TEST(all_finite, only_nan_and_infinities_are_not) {
    const double smallest = std::numeric_limits<double>::denorm_min();
    const double largest = std::numeric_limits<double>::max();
    const std::vector<double> finite{0.0, -0.0, smallest, -smallest, largest, -largest, 0.043218};
    EXPECT_TRUE(all_finite(finite));
    EXPECT_TRUE(all_finite({}));
    for (const double bad : {nan, -nan, inf, -inf}) {
        // A fresh copy each round; index 3 puts the bad value between finite ones, so a check of
        // the ends alone would miss it.
        std::vector<double> gains = finite;
        gains.insert(gains.begin() + 3, bad);
        EXPECT_FALSE(all_finite(gains)) << bad;
        EXPECT_FALSE(all_finite(std::vector<double>{bad})) << bad;
    }
}

}  // namespace
}  // namespace altfil::testing
