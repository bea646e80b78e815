#include "text/report_numbers.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/bits.hpp"
#include "text/report_format.hpp"

namespace altfil::testing {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

struct field_case {
    double value;
    int width;
    int decimals;
    std::string text;
};

const std::vector<field_case> field_cases{
    {15.0, 15, 6, "      15.000000"},
    {0.043218, 15, 6, "       0.043218"},
    {-0.019434, 15, 6, "      -0.019434"},
    {inf, 15, 6, "            Inf"},
    {-inf, 15, 6, "           -Inf"},
    {nan, 15, 6, "            NaN"},
    {-nan, 15, 6, "            NaN"},
    {-0.0, 15, 6, "       0.000000"},
    {-0.0000001, 15, 6, "       0.000000"},
    {-0.0000004, 15, 6, "       0.000000"},
    {-0.000001, 15, 6, "      -0.000001"},
    {-0.0, 15, 10, "   0.0000000000"},
    {-0.00000000001, 15, 10, "   0.0000000000"},
    {0.0267083488, 15, 10, "   0.0267083488"},
    {-0.0361544951, 15, 10, "  -0.0361544951"},
    {nan, 15, 10, "            NaN"},
    // A value wider than its field widens it.
    {1982370000000000.0, 15, 6, "1982370000000000.000000"},
    {-1e20, 15, 6, "-100000000000000000000.000000"},
};

TEST(report_numbers, fixed_fields) {
    for (const field_case& c : field_cases) {
        EXPECT_EQ(fixed_field(c.value, c.width, c.decimals), c.text) << c.value;
    }
}

TEST(report_numbers, the_largest_double_prints_whole) {
    const std::string text = fixed_field(std::numeric_limits<double>::max(), 15, 10);
    EXPECT_EQ(text.size(), 309u + 1u + 10u);
    EXPECT_EQ(text.substr(0, 6), "179769");
}

TEST(report_numbers, square_roots_of_variances) {
    EXPECT_EQ(report_sqrt(225.0), 15.0);
    EXPECT_TRUE(std::isnan(report_sqrt(-1.0)));
    EXPECT_TRUE(std::isnan(report_sqrt(-inf)));
    EXPECT_TRUE(std::isnan(report_sqrt(nan)));
    EXPECT_EQ(report_sqrt(inf), inf);
    EXPECT_FALSE(std::signbit(report_sqrt(-0.0)));
    EXPECT_FALSE(std::signbit(report_sqrt(0.0)));
}

// Squares whose root, taken in the x87 format and rounded once more to a
// double, misses the nearest double by one unit (as glibc's sqrt does on
// 32-bit x86); the roots are the nearest doubles.
struct root_case {
    double square;
    double root;
};

const std::vector<root_case> twice_rounded_roots{
    {0x1.d1b06a1995492p+86, 0x1.5946fd2f8b165p+43},  {0x1.fc12c94409e2bp-987, 0x1.fe086cfd42a55p-494},
    {0x1.ca45f5889e607p-964, 0x1.56846037dc4c1p-482}, {0x1.7cb8da07ce12dp-980, 0x1.383190969eaadp-490},
    {0x1.a59dc3bf5af46p+243, 0x1.d09d8f0a780a3p+121}, {0x1.c5b81748c7204p-482, 0x1.54cf993313249p-241},
    {0x1.945b86324a278p+863, 0x1.c701b396b2adbp+431}, {0x1.b35cf268d9ef8p+201, 0x1.d8210d2aa8bb3p+100},
};

TEST(report_numbers, square_roots_are_the_nearest_doubles) {
    for (const root_case& c : twice_rounded_roots) {
        EXPECT_EQ(report_sqrt(c.square), c.root) << hex_double(c.square);
        // From a candidate one or two units off on either side, too.
        const double below = std::nextafter(c.root, 0.0);
        const double above = std::nextafter(c.root, inf);
        for (const double candidate : {below, std::nextafter(below, 0.0), above, std::nextafter(above, inf)}) {
            EXPECT_EQ(nearest_square_root(c.square, candidate), c.root) << hex_double(c.square);
        }
    }
    // Exact squares, where a binade starts, the subnormals and the ends of
    // the range.
    const double smallest = std::numeric_limits<double>::denorm_min();
    const std::vector<root_case> edges{
        {4.0, 2.0}, {0x1p-1074, 0x1p-537}, {0x1p1022, 0x1p511}, {0x1.fffffffffffffp+1023, 0x1.fffffffffffffp+511},
        {smallest * 2, 0x1.6a09e667f3bcdp-537}, {std::nextafter(4.0, 0.0), std::nextafter(2.0, 0.0)},
    };
    for (const root_case& c : edges) {
        EXPECT_EQ(report_sqrt(c.square), c.root) << hex_double(c.square);
        EXPECT_EQ(nearest_square_root(c.square, std::nextafter(c.root, inf)), c.root) << hex_double(c.square);
        EXPECT_EQ(nearest_square_root(c.square, std::nextafter(c.root, 0.0)), c.root) << hex_double(c.square);
    }
}

TEST(report_format, fills_conversions_in_order) {
    std::string out;
    append_formatted(out, "#Altitude       - %15f feet\n", -0.0);
    append_formatted(out, "K%d = %15.10lf|%x|%x|%s|100%%\n", std::int32_t{3}, 1.0713030833, std::int32_t{-25},
                     std::int32_t{0}, std::string_view("-20"));
    append_formatted(out, "%% %%%d%%\n", std::int32_t{7});
    EXPECT_EQ(out, "#Altitude       -        0.000000 feet\nK3 =    1.0713030833|ffffffe7|0|-20|100%\n% %7%\n");
}

// The check that a format takes its values: where it finds a fault, the
// format does not compile (tests/compile_fail shows that it does not).
using report_format_detail::fault_of;
using report_format_detail::value_type;
constexpr value_type number = value_type::number;
constexpr value_type integer = value_type::integer;
constexpr value_type text = value_type::text;

static_assert(fault_of("K%d = %15.10lf|%x|%s|100%%\n", {integer, number, integer, text}) == nullptr);
static_assert(fault_of("no conversion, %% only", {}) == nullptr);
static_assert(fault_of("%f%f", {number, number}) == nullptr);
static_assert(fault_of("%999.999f", {number}) == nullptr);
static_assert(fault_of("%d", {number}) != nullptr);           // a value of another type
static_assert(fault_of("%s", {integer}) != nullptr);
static_assert(fault_of("%f %f", {number}) != nullptr);        // a conversion without a value
static_assert(fault_of("%f", {number, number}) != nullptr);   // a value without a conversion
static_assert(fault_of("text", {number}) != nullptr);
static_assert(fault_of("%q", {number}) != nullptr);           // no such conversion
static_assert(fault_of("%15", {number}) != nullptr);          // the format ends inside a conversion
static_assert(fault_of("%", {}) != nullptr);
static_assert(fault_of("%5d", {integer}) != nullptr);         // a width on another conversion than %f
static_assert(fault_of("%.3x", {integer}) != nullptr);
static_assert(fault_of("%1000f", {number}) != nullptr);       // a width beyond the fields' range

}  // namespace
}  // namespace altfil::testing
