// altfil31 as its users run it: whole standard output, empty standard error
// and the exit status, for each argument list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/cli_expectations.hpp"

namespace altfil::testing {
namespace {

const std::vector<whole_output_case> whole_output_cases{
    {"worked report", {"100", "15", "2000"}, "altfil31/worked_100_15_2000.out", 0},
    {"noise enters only squared", {"100", "-15", "2000"}, "altfil31/worked_100_15_2000.out", 0},
    {"negative sample rate", {"-100", "15", "2000"}, "altfil31/negative_sample_rate.out", 0},
    {"gains rise and fall", {"100", "1", "1"}, "altfil31/rising_and_falling_gains.out", 0},
    {"three passes", {"1", "1", "1"}, "altfil31/three_passes.out", 0},
    // NaN gains: the report in full, and status 4.
    {"sample rate 0", {"0", "15", "2000"}, "altfil31/zero_sample_rate.out", 4},
    {"sample rate without digits", {"abc", "15", "2000"}, "altfil31/zero_sample_rate.out", 4},
    {"a double dash is a sample rate of 0", {"--", "15", "2000"}, "altfil31/zero_sample_rate.out", 4},
    {"ratio 0", {"100", "15", "0"}, "altfil31/zero_ratio.out", 4},
    // Only the gains decide: a NaN model noise, or infinite noises with gains
    // of 0, leave status 0.
    {"negative ratio", {"100", "15", "-100"}, "altfil31/negative_ratio.out", 0},
    {"measurement noise beyond the range of a double", {"100", "1e200", "1"},
     "altfil31/infinite_measurement_noise.out", 0},
    {"no arguments", {}, "altfil31/usage.out", 1},
    {"one argument", {"100"}, "altfil31/usage.out", 1},
    {"two arguments", {"100", "15"}, "altfil31/usage.out", 1},
    {"four arguments", {"100", "15", "2000", "1"}, "altfil31/usage.out", 1},
    {"five arguments", {"100", "15", "2000", "1", "1"}, "altfil31/usage.out", 1},
    {"help", {"--help"}, "altfil31/help.out", 0},
    {"version", {"--version"}, "altfil31/version.out", 0},
    // Only the exact texts, alone, ask for help or the version.
    {"-h is one argument", {"-h"}, "altfil31/usage.out", 1},
    {"version abbreviated", {"--vers"}, "altfil31/usage.out", 1},
    {"version with an equals sign", {"--version="}, "altfil31/usage.out", 1},
    {"version and help", {"--version", "--help"}, "altfil31/usage.out", 1},
    // Three texts are three numbers: --version reads as 0.
    {"version among three texts is a number", {"--version", "15", "2000"}, "altfil31/zero_sample_rate.out", 4},
};

const std::vector<report_lines_case> report_lines_cases{
    // The model noise's root is the nearest double, also where the C
    // library's sqrt rounds twice (32-bit x86 printed ...171492352.000000).
    {"a square root printed to every digit",
     {"100", "2.61835768355191e+22", "62"},
     {"#Model noise    - 3325317583430172016640.000000 "},
     0},
    // a negative zero model variance prints without its sign
    {"measurement noise 0 with a negative ratio",
     {"100", "0", "-100"},
     {"#Altitude       -        0.000000 ", "#Model noise    -        0.000000 ", "K1 =    1.0000000000"},
     0},
    {"sample rate 1e300 ends by itself after 99890 passes",
     {"1e300", "15", "100"},
     {"#Kalman gains converged after 99890 iterations.", "K1 =    0.0000099998"},
     0},
};

// A report that cannot be made or written ends with status 3 and nothing on
// standard error.
TEST(altfil31, standard_output_that_cannot_be_written) {
    for (const char* program : {ALTFIL31_PROGRAM, ALTFIL31_SOFT_PROGRAM}) {
        expect_status_3_when_output_fails(program, {"100", "15", "2000"});
        expect_status_3_when_output_fails(program, {"--help"});
        expect_status_3_when_output_fails(program, {"--version"});
    }
}

TEST(altfil31, memory_that_runs_out) {
    for (const char* program : {ALTFIL31_PROGRAM, ALTFIL31_SOFT_PROGRAM}) {
        expect_status_3_when_memory_runs_out(program, {std::string(131071, '1'), "15", "100"});
    }
}

INSTANTIATE_TEST_SUITE_P(altfil31, whole_output,
                         ::testing::ValuesIn(in_both_builds(ALTFIL31_PROGRAM, ALTFIL31_SOFT_PROGRAM, altfil31_report_line_count,
                                                            whole_output_cases)),
                         case_name<whole_output_case>);

INSTANTIATE_TEST_SUITE_P(altfil31, report_lines,
                         ::testing::ValuesIn(in_both_builds(ALTFIL31_PROGRAM, ALTFIL31_SOFT_PROGRAM, altfil31_report_line_count,
                                                            report_lines_cases)),
                         case_name<report_lines_case>);

}  // namespace
}  // namespace altfil::testing
