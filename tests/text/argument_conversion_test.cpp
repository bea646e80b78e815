#include "text/argument_conversion.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "tests/support/bits.hpp"
#include "text/decimal_scan.hpp"

namespace altfil::testing {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double smallest_subnormal = std::numeric_limits<double>::denorm_min();
constexpr double largest = std::numeric_limits<double>::max();

struct conversion_case {
    std::string text;
    double expected;
};

std::string repeated(char c, std::size_t n) { return std::string(n, c); }

const std::vector<conversion_case> conversion_cases{
    // leading white space: blanks and tabs only
    {"  20", 20.0},
    {"\t 20", 20.0},
    {"\n20", 0.0},
    {"\r20", 0.0},
    {"\v20", 0.0},
    // forms of a number
    {"2e1", 20.0},
    {"2E+1", 20.0},
    {"250e-1", 25.0},
    {"+5", 5.0},
    {"-5", -5.0},
    {".5", 0.5},
    {"5.", 5.0},
    {"-.25", -0.25},
    {"0.1", 0x1.999999999999ap-4},
    // the rest of the text is ignored
    {"1,5", 1.0},
    {"12abc", 12.0},
    {"1.5.3", 1.5},
    {"1e", 1.0},
    {"1e+", 1.0},
    {"1e-x", 1.0},
    {"1ee5", 1.0},
    {"3 4", 3.0},
    // no digit before the exponent: +0, also after a minus sign
    {"", 0.0},
    {"abc", 0.0},
    {"-abc", 0.0},
    {"-", 0.0},
    {".", 0.0},
    {"-.", 0.0},
    {"-.e5", 0.0},
    {"e5", 0.0},
    {"- 5", 0.0},
    {"--5", 0.0},
    {"+-5", 0.0},
    // only decimal notation
    {"inf", 0.0},
    {"-infinity", 0.0},
    {"nan", 0.0},
    {"0x10", 0.0},
    {"0x1p4", 0.0},
    // signed zeros: a minus sign with digits keeps its sign
    {"-0", -0.0},
    {"-0.000", -0.0},
    {"-0e999999", -0.0},
    {"0e999999999999999999999", 0.0},
    // beyond the range of a double
    {"1e999", inf},
    {"-1e999", -inf},
    {"1e99999999999999999999999", inf},
    {"1" + repeated('0', 400), inf},
    {"-" + repeated('0', 50) + "1" + repeated('0', 400) + ".5", -inf},
    {"1e-999", 0.0},
    {"-1e-999", -0.0},
    {"1e-99999999999999999999999", 0.0},
    {"0." + repeated('0', 400) + "1", 0.0},
    {"1.7976931348623157e308", largest},
    {"1.7976931348623158e308", largest},
    {"1.7976931348623159e308", inf},
    {"4.9e-324", smallest_subnormal},
    {"3e-324", smallest_subnormal},
    {"2e-324", 0.0},
    // digits and exponent offset each other
    {"1" + repeated('0', 400) + "e-400", 1.0},
    {"0." + repeated('0', 400) + "1e400", 0.1},
    // one correct rounding, however many digits: 1 + 2^-53 is halfway between
    // 1 and the next double, and ties go to the even one
    {"1.00000000000000011102230246251565404236316680908203125", 1.0},
    {"1.00000000000000011102230246251565404236316680908203125" + repeated('0', 900) + "1", 0x1.0000000000001p+0},
    {"1.00000000000000011102230246251565404236316680908203124" + repeated('9', 900), 1.0},
};

void PrintTo(const conversion_case& c, std::ostream* out) { *out << '"' << c.text.substr(0, 40) << '"'; }

class argument_conversion : public ::testing::TestWithParam<conversion_case> {};

TEST_P(argument_conversion, gives_the_rounded_decimal_prefix) {
    const conversion_case& c = GetParam();
    const double value = convert_argument(c.text);
    EXPECT_TRUE(same_double(value, c.expected))
        << "text \"" << c.text.substr(0, 60) << "\" gave " << hex_double(value) << ", expected " << hex_double(c.expected);
}

INSTANTIATE_TEST_SUITE_P(texts, argument_conversion, ::testing::ValuesIn(conversion_cases));

TEST(decimal_scan, reports_where_the_number_stops) {
    struct scan_case {
        std::string text;
        bool negative;
        std::string number;
        std::size_t end;
    };
    const std::vector<scan_case> cases{
        {"  -12.5e3xyz", true, "12.5e3", 9},
        {"1e+", false, "1", 1},
        {"+.5", false, ".5", 3},
        {"-abc", false, "", 0},
        {"\t7,5", false, "7", 2},
    };
    for (const scan_case& c : cases) {
        const decimal_prefix prefix = scan_decimal_prefix(c.text);
        EXPECT_EQ(prefix.negative, c.negative) << c.text;
        EXPECT_EQ(std::string(prefix.number), c.number) << c.text;
        EXPECT_EQ(prefix.end, c.end) << c.text;
    }
}

}  // namespace
}  // namespace altfil::testing
