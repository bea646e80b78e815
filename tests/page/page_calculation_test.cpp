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

// The texts are the arguments, as many as they are: the program's main
// answers another count with its usage line, a lone --help or --version
// (up to a NUL) with its help or version, each with no pass made.
TEST(page_calculation, answers_as_the_programs_main_does) {
    const auto help_of = [](std::string_view usage, std::span<const std::string_view> pieces) {
        std::string help(usage);
        for (const std::string_view piece : pieces) {
            help += piece;
        }
        return help;
    };
    const std::string usage32(two_sensor_program::usage);
    const std::string usage31(single_sensor_program::usage);
    struct printed_case {
        std::string program;
        std::vector<std::string> texts;
        std::string printed;  // the whole output, or the start of a version line
        int status;
    };
    const std::vector<printed_case> cases{
        {"altfil32", {"5"}, usage32, 1},
        {"altfil32", {}, usage32, 1},
        {"altfil32", {"20", "6", "15", "100", "1"}, usage32, 1},
        {"altfil31", {"100", "15", "2000", "junk"}, usage31, 1},
        {"altfil31", {"100", "15"}, usage31, 1},
        {"altfil32", {"--help"}, help_of(usage32, two_sensor_program::help), 0},
        {"altfil31", {std::string("--help\0x", 8)}, help_of(usage31, single_sensor_program::help), 0},
        {"altfil31", {"--version"}, "altfil31 (altfil) ", 0},
    };
    for (const printed_case& c : cases) {
        SCOPED_TRACE(c.program + " " + std::to_string(c.texts.size()));
        const auto calculation = finished(c.program, c.texts);
        ASSERT_TRUE(calculation->has_report());
        if (!c.texts.empty() && c.texts[0] == "--version") {
            EXPECT_EQ(calculation->report().rfind(c.printed, 0), 0U) << calculation->report();
            EXPECT_EQ(calculation->report().back(), '\n');
        } else {
            EXPECT_EQ(calculation->report(), c.printed);
        }
        EXPECT_EQ(calculation->status(), c.status);
        EXPECT_EQ(calculation->passes(), 0);
        EXPECT_EQ(calculation->report_passes(), 0);
        EXPECT_EQ(calculation->gain_count(), 0U);
        EXPECT_EQ(calculation->trace().bucket_count(), 0U);
    }
    // Among four texts --help is a text like any other.
    expect_program_report("altfil32", {"--help", "6", "15", "100"});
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
