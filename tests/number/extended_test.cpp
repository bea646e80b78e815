/*
 * Pins down extended arithmetic through the doubles that to_double stores. The expressions are
 * chosen so that rounding an intermediate to double too early, or rounding the store another way,
 * changes the expected value. Comparisons and truncate_to_int32 are checked directly on extended
 * values.
 */
#include "number/extended.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "tests/support/bits.hpp"

namespace altfil::testing {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr std::int32_t int32_min = std::numeric_limits<std::int32_t>::min();

TEST(extended, intermediates_carry_64_significant_bits) {
    // 1 + 2^-60 is not a double, but an intermediate holds it.
    EXPECT_EQ(to_double((extended(1.0) + 0x1p-60) - 1.0), 0x1p-60);
    // 2^63 + 1 is exact, 2^64 + 1 is not.
    EXPECT_EQ(to_double((extended(0x1p63) + 1.0) - 0x1p63), 1.0);
    // Above 2^64 neighbours lie 2 apart, so adding 1 is a tie and goes back to the even 2^64.
    EXPECT_EQ(to_double((extended(0x1p64) + 1.0) - 0x1p64), 0.0);
    // No overflow between the operations of one formula.
    EXPECT_EQ(to_double((extended(1e308) * 10.0) / 10.0), 1e308);
    // The quotient, about 1e-330, lies below the smallest subnormal double, so a store between the
    // operations would give 0.
    EXPECT_EQ(to_double((extended(1e-320) / 1e10) * 1e10), 1e-320);
}

TEST(extended, stores_round_to_nearest_even) {
    // 1 + 2^-53 is halfway between 1 and its successor: to the even one.
    EXPECT_EQ(to_double(extended(1.0) + 0x1p-53), 1.0);
    // The added 2^-63 is the last significand bit at 1; it lifts the sum just past halfway, so the
    // store rounds up.
    EXPECT_EQ(to_double((extended(1.0) + 0x1p-53) + 0x1p-63), 1.0 + 0x1p-52);
    EXPECT_EQ(to_double(extended(1.0 + 0x1p-52) + 0x1p-53), 1.0 + 0x1p-51);
    // 1/3 rounded once to 64 bits, then to double.
    EXPECT_EQ(to_double(extended(1.0) / 3.0), 1.0 / 3.0);
    // Overflow at the store gives infinity; underflow a subnormal or zero.
    EXPECT_EQ(to_double(extended(1e308) * 10.0), inf);
    EXPECT_EQ(to_double(extended(-1e308) * 10.0), -inf);
    // Half the smallest subnormal is a tie and goes to the even 0; the three quarters below is
    // past the middle and goes up.
    EXPECT_EQ(to_double(extended(0x1p-1074) / 2.0), 0.0);
    EXPECT_EQ(to_double(extended(0x1p-1074) * 0.75), 0x1p-1074);
    // The sign is tested because == cannot tell -0.0 from 0.0.
    EXPECT_TRUE(std::signbit(to_double(extended(-0x1p-1074) / 4.0)));
}

TEST(extended, special_values) {
    EXPECT_EQ(to_double(extended(1.0) / 0.0), inf);
    EXPECT_EQ(to_double(extended(-1.0) / 0.0), -inf);
    EXPECT_EQ(to_double(extended(1.0) / -0.0), -inf);
    EXPECT_TRUE(std::isnan(to_double(extended(0.0) / 0.0)));
    EXPECT_TRUE(std::isnan(to_double(extended(inf) - inf)));
    EXPECT_TRUE(std::isnan(to_double(extended(0.0) * inf)));
    EXPECT_TRUE(std::signbit(to_double(-extended(0.0))));
    EXPECT_FALSE(extended(nan) > extended(0.0));
    EXPECT_FALSE(extended(nan) < extended(0.0));
    EXPECT_FALSE(extended(nan) == extended(nan));
    EXPECT_TRUE(extended(-0.0) == extended(0.0));
}

TEST(extended, truncation_to_int32) {
    struct truncation_case {
        double value;
        std::int32_t expected;
    };
    // The fraction is dropped before the range matters: -2147483648.99 truncates to the minimum as
    // a true result, while 2147483648.0, infinities and NaN give that same value for want of a
    // fitting one.
    const std::vector<truncation_case> cases{
        {0.9, 0},
        {-0.9, 0},
        {31.604736, 31},
        {-25.6, -25},
        {2147483647.0, 2147483647},
        {2147483647.99, 2147483647},
        {2147483648.0, int32_min},
        {-2147483648.0, int32_min},
        {-2147483648.99, int32_min},
        {-2147483647.99, -2147483647},
        {-2147483649.0, int32_min},
        {1e300, int32_min},
        {inf, int32_min},
        {-inf, int32_min},
        {nan, int32_min},
    };
    for (const truncation_case& c : cases) {
        EXPECT_EQ(truncate_to_int32(extended(c.value)), c.expected) << hex_double(c.value);
    }
}

}  // namespace
}  // namespace altfil::testing
