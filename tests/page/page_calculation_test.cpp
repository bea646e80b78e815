// The page's calculation gives the program's report and exit status, and
// the gains of every pass for its chart.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/cli/argument_lists.hpp"
#include "web/session/page_calculation.hpp"
#include "altfil31/single_sensor_program.hpp"
#include "altfil32/two_sensor_program.hpp"

namespace altfil::web {
namespace {

// Low enough to keep the generated runs short; the report phase stops at it
// as the programs' runs do at theirs.
constexpr std::int32_t bound = 20'000;

std::unique_ptr<page_calculation> finished(std::string_view program, const std::vector<std::string>& texts,
                                           std::int32_t max_passes = bound) {
    auto calculation = start_calculation(program, texts, max_passes);
    while (calculation->advance(5'000) != 2) {
    }
    return calculation;
}

void expect_program_report(std::string_view program, const std::vector<std::string>& texts) {
    std::vector<const char*> arguments;
    for (const std::string& t : texts) {
        arguments.push_back(t.c_str());
    }
    const finished_report expected =
        program == "altfil32" ? finished_report_of<two_sensor_program>(arguments, bound)
                              : finished_report_of<single_sensor_program>(arguments, bound);
    const auto calculation = finished(program, texts);
    ASSERT_TRUE(calculation->has_report());
    EXPECT_EQ(calculation->report(), expected.text);
    EXPECT_EQ(calculation->status(), report_status(expected));
}

TEST(page_calculation, reports_as_the_programs_do) {
    const std::vector<std::vector<std::string>> two_sensor_lists{
        {"20", "6", "15", "100"}, {"-20", "6", "15", "100"},  {"abc", "6", "15", "100"},
        {"", "", "", ""},        {"20", "6", "0", "100"},    {"<img src=x onerror=alert(1)>", "6", "15", "100"},
        {"-2538.47", "1.98237e+15", "0.405919", "1.54504e-08"}};
    for (const auto& texts : two_sensor_lists) {
        SCOPED_TRACE(texts[0]);
        expect_program_report("altfil32", texts);
    }
    const std::vector<std::vector<std::string>> single_sensor_lists{
        {"100", "15", "2000"}, {"100", "1", "1"}, {"0", "15", "2000"}, {"100", "15", "-100"}, {"100", "0", "-100"}};
    for (const auto& texts : single_sensor_lists) {
        SCOPED_TRACE(texts[0]);
        expect_program_report("altfil31", texts);
    }
}

TEST(page_calculation, reports_as_the_programs_do_for_generated_arguments) {
    for (const auto& texts : testing::generated_argument_lists(200, 4, 1101)) {
        expect_program_report("altfil32", texts);
    }
    for (const auto& texts : testing::generated_argument_lists(200, 3, 1102)) {
        expect_program_report("altfil31", texts);
    }
}

// An argument ends at its first NUL, as a command-line argument does.
TEST(page_calculation, texts_end_at_a_nul) {
    const std::string with_nul("100\0" "5", 5);
    const auto calculation = finished("altfil32", {with_nul, "6", "15", "100"});
    EXPECT_NE(calculation->report().find("Sample rate = 100\n"), std::string::npos);
    EXPECT_EQ(read_argument(with_nul), 100.0);
}

TEST(page_calculation, altfil31_ignores_a_fourth_text_and_other_names_are_refused) {
    const auto with_fourth = finished("altfil31", {"100", "15", "2000", "junk"});
    const auto without = finished("altfil31", {"100", "15", "2000"});
    EXPECT_EQ(with_fourth->report(), without->report());
    EXPECT_EQ(with_fourth->gain_count(), 3U);
    EXPECT_EQ(start_calculation("altfil33", std::vector<std::string>{"1", "2", "3", "4"}, bound), nullptr);
}

// K1 ... K6 in the order of their names, reported and after the continuation.
TEST(page_calculation, gains_by_name) {
    const auto calculation = finished("altfil32", {"-20", "6", "15", "100"});
    ASSERT_EQ(calculation->gain_count(), 6U);
    EXPECT_EQ(calculation->report_passes(), 179);
    // The report prints K1, K4, K2, K5, K3, K6 in a row; K2 and K5 are negative here.
    EXPECT_NEAR(calculation->reported_gain(0), 0.043218, 5e-7);
    EXPECT_NEAR(calculation->reported_gain(1), -0.019434, 5e-7);
    EXPECT_NEAR(calculation->reported_gain(2), 0.002301, 5e-7);
    EXPECT_NEAR(calculation->reported_gain(3), 0.014381, 5e-7);
    EXPECT_NEAR(calculation->reported_gain(4), -0.042159, 5e-7);
    EXPECT_NEAR(calculation->reported_gain(5), 0.094934, 5e-7);
    EXPECT_TRUE(calculation->settled());
    EXPECT_GT(calculation->passes(), 179);
    EXPECT_NEAR(calculation->latest_gain(1), -0.019414301748260192, 1e-12);
}

TEST(page_calculation, reads_arguments_by_the_programs_conversion) {
    EXPECT_EQ(read_argument("  20"), 20.0);
    EXPECT_EQ(read_argument("1,5"), 1.0);
    EXPECT_EQ(read_argument("inf"), 0.0);
    EXPECT_EQ(read_argument("-1e999"), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::signbit(read_argument("-0")));
    EXPECT_EQ(read_argument("<img src=x onerror=alert(1)>"), 0.0);
}

// Every pass reaches the trace, the report's and the continuation's.
TEST(page_calculation, traces_every_pass) {
    const auto calculation = finished("altfil31", {"100", "15", "2000"});
    const gain_trace& trace = calculation->trace();
    const auto values = trace.values();
    ASSERT_EQ(trace.stride(), 11U);
    ASSERT_GT(trace.bucket_count(), 0U);
    EXPECT_EQ(values[0], 1.0);
    const double* last = values.data() + values.size() - trace.stride();
    EXPECT_EQ(last[1], calculation->passes());
    EXPECT_EQ(last[2 + 2], calculation->latest_gain(0));
}

}  // namespace
}  // namespace altfil::web
