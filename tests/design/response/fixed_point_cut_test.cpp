#include "design/response/gain_set.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace altfil::design::testing {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

struct cut_case {
    double gain;
    double cut;  // NaN for NaN
};

const std::vector<cut_case> cut_cases{
    {0.0267083488, 1750.0 / 65536.0},
    {0.0361544951, 2369.0 / 65536.0},
    {0.043218, 2832.0 / 65536.0},
    {0.5, 0.5},
    {1.0 / 65536.0, 1.0 / 65536.0},
    {std::nextafter(1.0 / 65536.0, 0.0), 0.0},
    {1.0 - 0x1p-53, 65535.0 / 65536.0},
    {0.0, 0.0},
    {std::numeric_limits<double>::denorm_min(), 0.0},
    // Outside [0, 1): the same truncation toward zero.
    {1.0, 1.0},
    {1.5, 1.5},
    {1.0 + 0x1p-17, 1.0},
    {2.75 + 0x1p-16 + 0x1p-20, 2.75 + 0x1p-16},
    {-0.1, -6553.0 / 65536.0},
    {-0.0361544951, -2369.0 / 65536.0},
    // From 2^37 on a double has no bits below 2^-16.
    {0x1p37 - 0x1p-16, 0x1p37 - 0x1p-16},
    {0x1p40 + 0.5, 0x1p40 + 0.5},
    {-0x1p40 - 0.5, -0x1p40 - 0.5},
    {1e300, 1e300},
    {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()},
    {-std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()},
    {nan, nan},
    {inf, nan},
    {-inf, nan},
};

TEST(response_fixed_point_cut, truncates_each_gain_to_sixteen_fraction_bits) {
    for (const cut_case& c : cut_cases) {
        SCOPED_TRACE(::testing::Message() << std::hexfloat << "gain " << c.gain);
        const double cut = fixed_point_cut(c.gain);
        if (std::isnan(c.cut)) {
            EXPECT_TRUE(std::isnan(cut));
        } else {
            EXPECT_EQ(cut, c.cut);
        }
    }
}

TEST(response_fixed_point_cut, of_a_small_negative_gain_is_positive_zero) {
    for (const double gain : {-0.0, -1e-9, -std::nextafter(1.0 / 65536.0, 0.0), -std::numeric_limits<double>::denorm_min()}) {
        const double cut = fixed_point_cut(gain);
        EXPECT_EQ(cut, 0.0);
        EXPECT_FALSE(std::signbit(cut)) << gain;
    }
}

// For 0 ≤ gain < 1 the cut is the gain the firmware's two bytes hold: HI =
// trunc(gain × 256) and LO the low byte of trunc(gain × 65536).
TEST(response_fixed_point_cut, below_one_is_what_the_high_part_and_low_byte_hold) {
    for (std::uint32_t i = 0; i < 4096; ++i) {
        // A spread of gains over [0, 1), with bits far below 2^-16.
        const double gain = std::fmod(static_cast<double>(i) * 0.6180339887498949 + 1e-7 * static_cast<double>(i), 1.0);
        ASSERT_GE(gain, 0.0);
        ASSERT_LT(gain, 1.0);
        const auto hi = static_cast<std::uint32_t>(gain * 256.0);
        const auto lo = static_cast<std::uint32_t>(gain * 65536.0) & 0xffU;
        EXPECT_EQ(fixed_point_cut(gain), static_cast<double>(hi * 256U + lo) / 65536.0) << gain;
    }
}

TEST(response_fixed_point_cut, of_a_set_cuts_every_gain_and_keeps_the_rest) {
    const gain_set gains = altfil32_gains(0.05, {0.043218, 0.019434, 0.002301, 0.014381, 0.042159, 0.094934});
    const gain_set cut = fixed_point_cut(gains);
    EXPECT_EQ(cut.period, 0.05);
    EXPECT_EQ(cut.measured, measurements::altitude_and_acceleration);
    // The bytes altfil32 20 6 15 100 prints: K1 b 10, K2 4 f9, K3 0 96,
    // K4 3 ae, K5 a ca, K6 18 4d.
    const std::array<std::array<double, 2>, 3> expected{{{0x0b10, 0x03ae}, {0x04f9, 0x0aca}, {0x0096, 0x184d}}};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 2; ++column) {
            EXPECT_EQ(cut.gain[row][column], expected[row][column] / 65536.0) << row << ", " << column;
        }
    }
}

}  // namespace
}  // namespace altfil::design::testing
