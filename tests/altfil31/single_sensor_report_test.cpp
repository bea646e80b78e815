/*
 * Compares the whole report text for one hand-made result, so spacing, line order and number
 * formats all count.
 */
#include "altfil31/single_sensor_report.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace altfil::testing {
namespace {

// The report of a result built by hand, so each line's source is visible.
TEST(single_sensor_report, lines_and_their_sources) {
    // The second value is a variance: its square root, 1.5, is printed. The negative zero must
    // print without its sign.
    const single_sensor_inputs inputs{0.01, 2.25, -0.0};
    const single_sensor_result result{{-0.1, std::numeric_limits<double>::infinity(), 1.5}, 10000000, false};

    // K1's hex: -0.1 * 256 = -25.6 is cut toward zero to -25, ffffffe7; -0.1 * 65536 is cut to
    // -6553, whose low byte is 67. For K3, 1.5 * 256 = 384 is 180.
    const std::string expected =
        "Input noise values used (standard deviation):\n"
        "#Altitude       -        1.500000 \n"
        "#Model noise    -        0.000000 \n"
        "#\n"
        "#Kalman gains did not converge after 10000000 iterations.\n"
        "#\n"
        "K1 =   -0.1000000000\n"
        "K2 =             Inf\n"
        "K3 =    1.5000000000\n"
        "16 bit fixed point gains (fraction only) in hex\n"
        "K1_HI = ffffffe7\nK1_LO = 67\n"
        "K2_HI = 80000000\nK2_LO = 0\n"
        "K3_HI = 180\nK3_LO = 0\n";
    EXPECT_EQ(single_sensor_report(inputs, result), expected);
}

}  // namespace
}  // namespace altfil::testing
