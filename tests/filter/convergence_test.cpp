#include "filter/convergence.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "number/bit_copy.hpp"
#include "tests/support/exact_extended.hpp"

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
    // Twice the previous gain and past it, up to the largest doubles, where
    // twice the previous one is no double.
    {0.75, 1.5, true},
    {0.75, 1.5000000000000002, true},
    {-0.75, -1.5000000000000002, true},
    {0x1.8p1023, 0x1.fffffffffffffp1023, true},
    {0x1.fffffffffffffp1023, inf, true},
    {0x1p-1074, 1.0, true},
    {0x1p-1074, 0x1p-1073, true},
    // A difference below the normal doubles, and a subnormal previous gain.
    {0x1p-1022, 0x1p-1022 + 0x1p-1074, false},
    {0x1p-1022, 0x1p-1022 + 0x1p-1038, true},
    {0x1p-1022, 0x1p-1022 + 0x1p-1040, false},
    {0x1.8p-1060, 0x1.8p-1060 + 0x1p-1074, true},
    {nan, inf, false},
    {nan, -inf, false},
};

TEST(convergence, counts_only_growth_beyond_one_part_in_100000) {
    for (const growth_case& c : growth_cases) {
        EXPECT_EQ(gain_grew(c.gain, c.gain_old), c.grew) << c.gain_old << " -> " << c.gain;
    }
}

// The ratio as the filter defines it, every step in extended precision,
// from the exact reference of the format rather than the format itself.
bool ratio_exceeds_threshold(double gain, double gain_old) {
    const exact_extended previous(gain_old);
    return (exact_extended(gain) - previous) / previous > exact_extended(0.00001);
}

// Previous gains across the whole range of doubles, subnormals among them,
// each against gains that grow by ratios next to every power of two that
// decides by exponents alone, next to the threshold itself, and next to
// twice the previous gain; of both signs and with the neighbouring doubles.
// The gains next to the threshold fall on both sides of it, for every
// previous gain.
TEST(convergence, growth_is_the_ratio_kept_in_extended_precision) {
    const std::vector<double> previous{0x1p-1074, 0x1.8p-1060, 0x1.fffp-1023, 0x1p-1022, 0x1.3p-1000, 1e-300,
                                       1e-5,      0.3,         1.0,          1.9999999, 1.5,        12345.678,
                                       1e300,     0x1.8p1023,  0x1.fffffffffffffp1023};
    const double threshold = 0.00001;
    const std::vector<double> growth{0x1p-19, 0x1p-18, 0x1p-17, 0x1p-16, 0x1p-15, 0x1p-14, threshold,
                                     0.5,     1.0,     2.0,     1e-10,   0.0};
    for (const double magnitude : previous) {
        for (const double sign : {1.0, -1.0}) {
            const double gain_old = sign * magnitude;
            int next_to_threshold = 0;
            int grown_next_to_threshold = 0;
            for (const double ratio : growth) {
                double gain = gain_old + gain_old * ratio;
                for (int step = 0; step < 3; ++step) {
                    for (const double g : {gain, std::nextafter(gain, 0.0), std::nextafter(gain, 2 * gain)}) {
                        const bool grown = ratio_exceeds_threshold(g, gain_old);
                        EXPECT_EQ(gain_grew(g, gain_old), grown) << std::hexfloat << gain_old << " -> " << g;
                        if (ratio == threshold) {
                            ++next_to_threshold;
                            grown_next_to_threshold += grown ? 1 : 0;
                        }
                    }
                    gain = std::nextafter(gain, 2 * gain);
                }
            }
            EXPECT_GT(grown_next_to_threshold, 0) << std::hexfloat << gain_old;
            EXPECT_LT(grown_next_to_threshold, next_to_threshold) << std::hexfloat << gain_old;
        }
    }
}

// Previous gains drawn across the doubles, subnormals and both signs among
// them, each against gains that grow by random ratios of every size near
// the threshold and by the threshold itself, with their neighbours.
TEST(convergence, growth_of_random_gains_is_the_ratio_kept_in_extended_precision) {
    std::mt19937_64 random(20261224);
    for (int drawn = 0; drawn < 2000; ++drawn) {
        const std::uint64_t field = random() % 2047;
        const std::uint64_t fraction = (random() >> 12) | (field == 0 ? 1 : 0);
        const double magnitude = bit_copy<double>((field << 52) | fraction);
        const double gain_old = (random() & 1) != 0 ? -magnitude : magnitude;
        std::vector<double> gains{gain_old + gain_old * 0.00001};
        for (int k = 0; k < 4; ++k) {
            const double ratio = std::ldexp(static_cast<double>(random() >> 11), -53 - 14 - static_cast<int>(random() % 6));
            gains.push_back(gain_old + gain_old * ratio);
        }
        for (const double grown : gains) {
            double g = grown;
            for (int step = 0; step < 3; ++step) {
                g = std::nextafter(g, 0.0);
            }
            for (int step = 0; step < 7; ++step) {
                EXPECT_EQ(gain_grew(g, gain_old), ratio_exceeds_threshold(g, gain_old))
                    << std::hexfloat << gain_old << " -> " << g;
                g = std::nextafter(g, 2 * g);
            }
        }
    }
}

// The ratio of two doubles within a factor of two of each other is j / q,
// both integers below 2^53 (in units of gain_old's last place). The double
// threshold t lies just above 1/100000, closer to it than any other such
// fraction, and so does the midpoint of t and the extended value above it,
// at which the rounded quotient passes t: the ratios closest to the
// threshold are 1/100000 itself and its neighbours c / (100000 c -+ 1), the
// nearer the larger c. Each with gain_old q * 2^E, in the normal and the
// subnormal range, and its gain (q + j) * 2^E, of both signs.
TEST(convergence, growth_by_the_ratios_closest_to_the_threshold_is_the_rounded_ratio) {
    std::vector<std::uint64_t> multiples{1, 2, 3, 7, 1000, 65535, 123456789, 0x7ffffffff, 90071091836};
    std::mt19937_64 random(100000);
    for (int k = 0; k < 24; ++k) {
        multiples.push_back(random() % 90071091836 + 1);
    }
    int grown = 0;
    int cases = 0;
    for (const std::uint64_t c : multiples) {
        for (const std::uint64_t q : {100000 * c - 1, 100000 * c, 100000 * c + 1}) {
            for (const int e : {-1074, -1060, -60, 0, 900}) {
                const double magnitude = std::ldexp(static_cast<double>(q), e);
                const double larger = std::ldexp(static_cast<double>(q + c), e);
                for (const double sign : {1.0, -1.0}) {
                    const bool expected = ratio_exceeds_threshold(sign * larger, sign * magnitude);
                    EXPECT_EQ(gain_grew(sign * larger, sign * magnitude), expected)
                        << std::hexfloat << sign * magnitude << " -> " << sign * larger;
                    grown += expected ? 1 : 0;
                    ++cases;
                }
            }
        }
    }
    // Only the neighbours below 100000 c, a third of the cases, exceed it.
    EXPECT_EQ(grown * 3, cases);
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
