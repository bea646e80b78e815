// altfil32 as its users run it: whole standard output, empty standard error
// and the exit status, for each argument list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/cli_expectations.hpp"
#include "tests/cli/program_run.hpp"

namespace altfil::testing {
namespace {

const std::vector<whole_output_case> whole_output_cases{
    {"worked report", {"20", "6", "15", "100"}, "altfil32/worked_20_6_15_100.out", 0},
    {"noises enter only squared", {"20", "-6", "-15", "100"}, "altfil32/worked_20_6_15_100.out", 0},
    {"negative sample rate", {"-20", "6", "15", "100"}, "altfil32/negative_sample_rate.out", 0},
    // Every gain NaN: the report in full, and status 4.
    {"sample rate 0", {"0", "6", "15", "100"}, "altfil32/zero_sample_rate.out", 4},
    {"sample rate without digits", {"abc", "6", "15", "100"}, "altfil32/text_sample_rate.out", 4},
    {"a double dash is a sample rate of 0", {"--", "1", "2", "3"}, "altfil32/double_dash_sample_rate.out", 4},
    // 1 / 1e-320 overflows to an infinite sample period; the squares underflow to 0.
    {"subnormal arguments", {"1e-320", "1e-320", "1e-320", "1e-320"}, "altfil32/subnormal_arguments.out", 4},
    {"four empty arguments are still four", {"", "", "", ""}, "altfil32/empty_arguments.out", 4},
    {"no arguments", {}, "altfil32/usage.out", 1},
    {"three arguments", {"20", "6", "15"}, "altfil32/usage.out", 1},
    {"five arguments", {"20", "6", "15", "100", "1"}, "altfil32/usage.out", 1},
    {"help", {"--help"}, "altfil32/help.out", 0},
    {"version", {"--version"}, "altfil32/version.out", 0},
    // Only the exact texts, alone, ask for help or the version.
    {"-h is one argument", {"-h"}, "altfil32/usage.out", 1},
    {"-V is one argument", {"-V"}, "altfil32/usage.out", 1},
    {"help abbreviated", {"--hel"}, "altfil32/usage.out", 1},
    {"help with a blank", {"--help "}, "altfil32/usage.out", 1},
    {"help in capitals", {"--HELP"}, "altfil32/usage.out", 1},
    {"help and version", {"--help", "--version"}, "altfil32/usage.out", 1},
};

const std::vector<report_lines_case> report_lines_cases{
    // The 64-bit intermediates decide K1's last bit: plain doubles would end at
    // exactly 1 (HI 100, LO 0).
    {"pressure noise 0",
     {"20", "6", "0", "100"},
     {"#Altitude       -        0.000000 feet", "#Kalman gains converged after 228 iterations.", "K1_HI = ff",
      "K1_LO = ff", "K2_HI = 27f4", "K3_HI = 31650"},
     0},
    {"the count never falls below 100", {"1", "6", "15", "100"}, {"#Kalman gains converged after 100 iterations."}, 0},
    {"sample rate 1e300 ends by itself after 99890 passes",
     {"1e300", "6", "15", "100"},
     {"Sample rate = 1e300", "#Kalman gains converged after 99890 iterations."},
     0},
    // Two gains take turns growing, so some gain grows in every pass.
    {"a run stopped at the pass bound",
     {"-2538.47", "1.98237e+15", "0.405919", "1.54504e-08"},
     {"Sample rate = -2538.47", "#Kalman gains did not converge after 10000000 iterations."},
     2},
    // Four texts are four numbers: --help reads as 0, and so does --version,
    // which as the ratio makes the model variance infinite and the gains NaN.
    {"help among four texts is a number",
     {"--help", "6", "15", "100"},
     {"Sample rate = --help", "#Kalman gains converged after 100 iterations.",
      "#            NaN             NaN             NaN             NaN             NaN             NaN "},
     4},
    {"version among four texts is a number",
     {"20", "6", "15", "--version"},
     {"#Model noise    -             Inf feet/sec/sec", "#Kalman gains converged after 100 iterations.",
      "#            NaN             NaN             NaN             NaN             NaN             NaN "},
     4},
};

// A report that cannot be made or written ends with status 3 and nothing on
// standard error.
TEST(altfil32, standard_output_that_cannot_be_written) {
    for (const char* program : {ALTFIL32_PROGRAM, ALTFIL32_SOFT_PROGRAM}) {
        expect_status_3_when_output_fails(program, {"20", "6", "15", "100"});
        expect_status_3_when_output_fails(program, {"--help"});
        expect_status_3_when_output_fails(program, {"--version"});
    }
}

TEST(altfil32, memory_that_runs_out) {
    // The sample rate is echoed, so its 131071 characters make the report long.
    for (const char* program : {ALTFIL32_PROGRAM, ALTFIL32_SOFT_PROGRAM}) {
        expect_status_3_when_memory_runs_out(program, {std::string(131071, '1'), "6", "15", "100"});
    }
}

INSTANTIATE_TEST_SUITE_P(altfil32, whole_output,
                         ::testing::ValuesIn(in_both_builds(ALTFIL32_PROGRAM, ALTFIL32_SOFT_PROGRAM, altfil32_report_line_count,
                                                            whole_output_cases)),
                         case_name<whole_output_case>);

INSTANTIATE_TEST_SUITE_P(altfil32, report_lines,
                         ::testing::ValuesIn(in_both_builds(ALTFIL32_PROGRAM, ALTFIL32_SOFT_PROGRAM, altfil32_report_line_count,
                                                            report_lines_cases)),
                         case_name<report_lines_case>);

}  // namespace
}  // namespace altfil::testing
