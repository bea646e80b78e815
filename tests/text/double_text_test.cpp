// Doubles as the shortest text that reads back, and to a number of digits.

#include "text/double_text.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

namespace altfil::testing {
namespace {

TEST(double_text, shortest_reads_back_and_is_shortest) {
    struct text_case {
        double value;
        const char* shortest;
    };
    // One digit is enough for 0x1p-1074: its neighbours are 0 and about 1e-323, so 5e-324 reads
    // back to it.
    const text_case cases[] = {
        {0.1, "0.1"},
        {1.0, "1"},
        {-2.5, "-2.5"},
        {1e-05, "1e-05"},
        {0.026708348777183262, "0.026708348777183262"},
        {0x1p-1074, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {-0.0, "-0"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const text_case& c : cases) {
        // Comparing texts rather than doubles tells -0 from 0 and lets a NaN match.
        EXPECT_EQ(shortest_text(c.value), c.shortest);
    }
    // Steps of 7.3 cross 600 decades in about 700 values; the comparison is exact, so a text one
    // unit off fails.
    for (double v = 1e-300; v < 1e300; v *= 7.3) {
        EXPECT_EQ(std::strtod(shortest_text(v).c_str(), nullptr), v);
    }
    EXPECT_EQ(significant_text(0.1, 17), "0.10000000000000001");
    EXPECT_EQ(significant_text(2.0 / 3.0, 3), "0.667");
}

}  // namespace
}  // namespace altfil::testing
