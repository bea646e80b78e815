/*
 * Builds one result by hand, without running a filter, and compares its report with the whole
 * expected text. The values cover roots of negative and infinite variances, negative zero, and
 * gains that are NaN, negative or too small to print.
 */
#include "altfil32/two_sensor_report.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace altfil::testing {
namespace {

// The report of a result built by hand, so each row's source is visible.
TEST(two_sensor_report, rows_and_their_sources) {
    // The -0.0 must print as 0.000000 without its sign, and the root of -1.0 as NaN.
    const two_sensor_inputs inputs{0.5, 4.0, -0.0, -1.0};
    two_sensor_result result{};
    result.p_estimate(0, 0) = 9.0;
    result.p_estimate(1, 1) = std::numeric_limits<double>::infinity();
    result.p_estimate(2, 2) = -1.0;
    result.gain(0, 0) = 0.123456;
    result.gain(0, 1) = -0.1;
    result.gain(1, 0) = 1.5;
    result.gain(1, 1) = -0.0000001;
    result.gain(2, 0) = std::numeric_limits<double>::quiet_NaN();
    result.gain(2, 1) = 0.5;
    result.iterations = 10000000;
    result.converged = false;

    // Gains print row by row, but K1 to K3 take column 0 and K4 to K6 column 1. For K4, -0.1 *
    // 65536 cut toward zero is -6553, whose low byte is 67; -6553 / 256 cut toward zero is -25, or
    // ffffffe7, where a shift would give ffffffe6.
    const std::string expected =
        "Input noise values used (standard deviation):\n"
        "#Altitude       -        2.000000 feet\n"
        "#Acceleration   -        0.000000 feet/sec/sec\n"
        "#Model noise    -             NaN feet/sec/sec\n"
        "#\n"
        "Sample rate =  2x\n"
        "\n"
        "#Estimated output first order statistics (standard deviation):\n"
        "#Altitude     -        3.000000 feet\n"
        "#Velocity     -             Inf feet/sec\n"
        "#Acceleration -             NaN feet/sec/sec\n"
        "#Kalman gains did not converge after 10000000 iterations.\n"
        "#       0.123456       -0.100000        1.500000        0.000000             NaN        0.500000 \n"
        "#\n"
        "0.16 bit fixed point gains (fraction only) in hex\n"
        "K1_HI = 1f\nK1_LO = 9a\n"
        "K2_HI = 180\nK2_LO = 0\n"
        "K3_HI = 80000000\nK3_LO = 0\n"
        "K4_HI = ffffffe7\nK4_LO = 67\n"
        "K5_HI = 0\nK5_LO = 0\n"
        "K6_HI = 80\nK6_LO = 0\n";
    EXPECT_EQ(two_sensor_report(inputs, " 2x", result), expected);
}

}  // namespace
}  // namespace altfil::testing
