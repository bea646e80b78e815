/*
 * Checks the split of a gain into a high part and a low byte against a table of expected bit
 * patterns. One test walks the table and names the failing gain, so another edge needs only
 * another row.
 */
#include "text/fixed_point.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace altfil::testing {
namespace {

struct encoding_case {
    double gain;
    std::uint32_t hi;  // as "%x" prints it
    std::uint32_t lo;
};

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Both parts truncate toward zero: -0.1 * 256 = -25.6 gives -25, 0xffffffe7, and -0.1 * 65536 =
// -6553.6 gives -6553, whose low byte is 0x67. A NaN or a high part beyond 32 bits is expected as
// 0x80000000, the pattern -8388608 reaches exactly.
const std::vector<encoding_case> encoding_cases{
    {0.123456, 0x1f, 0x9a},
    {0.5, 0x80, 0x0},
    {0.999999, 0xff, 0xff},
    {1.0 - 0x1p-53, 0xff, 0xff},
    {0.0, 0x0, 0x0},
    {-0.0, 0x0, 0x0},
    {1.0, 0x100, 0x0},
    {1.5, 0x180, 0x0},
    {1.0713030833, 0x112, 0x40},
    {-0.1, 0xffffffe7, 0x67},
    {-0.5, 0xffffff80, 0x0},
    {-0.0361544951, 0xfffffff7, 0xbf},
    // LO from 2^15 on: gain * 65536 leaves the 32-bit range
    {32768.0 - 0x1p-16, 0x7fffff, 0xff},
    {32768.0, 0x800000, 0x0},
    {-32768.0, 0xff800000, 0x0},
    {-32768.5, 0xff7fff80, 0x0},
    // HI from 2^23 on
    {8388608.0 - 0x1p-8, 0x7fffffff, 0x0},
    {8388608.0, 0x80000000, 0x0},
    {-8388608.0, 0x80000000, 0x0},
    {-(8388608.0 - 0x1p-8), 0x80000001, 0x0},
    {1e300, 0x80000000, 0x0},
    {std::numeric_limits<double>::max(), 0x80000000, 0x0},
    {inf, 0x80000000, 0x0},
    {-inf, 0x80000000, 0x0},
    {nan, 0x80000000, 0x0},
    {std::numeric_limits<double>::denorm_min(), 0x0, 0x0},
};

TEST(fixed_point, encodes_high_part_and_low_byte) {
    for (const encoding_case& c : encoding_cases) {
        const fixed_point_gain fixed = encode_fixed_point(c.gain);
        // The cast compares a negative part by its two's complement bits.
        EXPECT_EQ(static_cast<std::uint32_t>(fixed.hi), c.hi) << "gain " << c.gain;
        EXPECT_EQ(static_cast<std::uint32_t>(fixed.lo), c.lo) << "gain " << c.gain;
    }
}

}  // namespace
}  // namespace altfil::testing
