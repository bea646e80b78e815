#include "convergence.hpp"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

namespace altfil::testing {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

struct growth_case {
    double gain_old;
    double gain;
    bool grew;
};

const std::vector<growth_case> growth_cases{
    {0.5, 0.500006, true},
    {0.5, 0.500004, false},
    {0.5, 0.4, false},
    {-0.5, -0.6, true},
    {-0.5, -0.4, false},
    {0.5, -0.5, false},
    {-0.5, 0.5, false},
    {0.5, 0.5, false},
    {0.0, 0.2, true},
    {0.0, -0.2, false},
    {0.0, 0.0, false},
    {nan, 0.5, false},
    {0.5, nan, false},
    {inf, inf, false},
    {0.5, inf, true},
    {-0.5, -inf, true},
    {-inf, -inf, false},
    // From a negative zero the quotient's sign is the other way round.
    {-0.0, 0.2, false},
    {-0.0, -0.2, true},
    {-0.0, -0.0, false},
    {-0.0, nan, false},
    {0.0, -inf, false},
    // The threshold is the double nearest 0.00001, compared strictly, with
    // the ratio kept in extended precision: 1 + 2^-16 grows by 1.5e-5.
    {1.0, 1.0 + 0x1p-16, true},
    {1.0, 1.0 + 0x1p-17, false},
    {1.0, 1.00001, true},
    {1.0, 1.0000099999999, false},
    // Ratios on either side of the powers of two 2^-17 and 2^-16, around
    // which the exponents of difference and previous alone decide.
    {1.0, 1.0 + 0x1.fffffffp-18, false},
    {1.9999999, 1.9999999 + 0x1p-16, false},
    {1.5, 1.5 + 0x1.fffffffp-16, true},
    {1.9375, 1.9375 + 0x1p-15, true},
    {-1.9375, -1.9375 - 0x1p-15, true},
    {0x1p-1000, 0x1p-1000 + 0x1p-1017, false},
    {0x1p-1000, 0x1p-1000 + 0x1p-1016, true},
};

TEST(convergence, counts_only_growth_beyond_one_part_in_100000) {
    for (const growth_case& c : growth_cases) {
        EXPECT_EQ(gain_grew(c.gain, c.gain_old), c.grew) << c.gain_old << " -> " << c.gain;
    }
}

TEST(convergence, every_gain_is_tested_and_copied) {
    const std::array<double, 3> gain{0.2, 0.1, 0.7};
    std::array<double, 3> gain_old{0.1, 0.2, 0.7};
    pass_counters counters{41, 5};

    test_convergence(gain, gain_old, counters);

    EXPECT_EQ(counters.iterations, 42);
    EXPECT_EQ(counters.unconverged, 1);
    EXPECT_EQ(gain_old, gain);

    test_convergence(gain, gain_old, counters);
    EXPECT_EQ(counters.iterations, 43);
    EXPECT_EQ(counters.unconverged, 0);
}

TEST(convergence, one_growing_gain_among_six_is_enough) {
    for (std::size_t growing = 0; growing < 6; ++growing) {
        std::array<double, 6> gain{0.1, 0.2, 0.3, 0.4, 0.5, 0.6};
        std::array<double, 6> gain_old = gain;
        gain[growing] *= 1.001;
        pass_counters counters;
        test_convergence(gain, gain_old, counters);
        EXPECT_EQ(counters.unconverged, 1) << "gain " << growing;
    }
}

}  // namespace
}  // namespace altfil::testing
