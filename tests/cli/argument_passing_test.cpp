// Argument texts reach the programs exactly as given, whatever they hold:
// altfil32 echoes its first argument in the line "Sample rate = <text>".
// On Windows this checks the quoting of the command line that the tests
// build, against the C runtime's splitting of it into arguments.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/cli_expectations.hpp"
#include "tests/cli/program_run.hpp"

namespace altfil::testing {
namespace {

const std::vector<std::string> texts{
    "20",
    "",
    " ",
    "  two blanks on each side  ",
    "\t",
    "a\tb",
    "two\nlines",
    "\"",
    "\"\"",
    "say \"20\"",
    "\\",
    "\\\\",
    "ends in a backslash\\",
    "ends in two\\\\",
    "a\\\"b",
    "a\\\\\"b",
    "\\\"",
    "back\\slash",
    "C:\\Program Files\\",
    "20 6 15 100",
};

class argument_passing : public ::testing::TestWithParam<std::string> {};

TEST_P(argument_passing, first_argument_is_echoed_as_given) {
    const std::string& text = GetParam();
    const program_run run = run_program_capturing(ALTFIL32_PROGRAM, {text, "6", "15", "100"});
    ASSERT_TRUE(ran_as_a_program(run, "altfil32"));
    ASSERT_NE(run.exit_status, 1) << "not four arguments";
    const std::string echo = "\n#\nSample rate = " + text + "\n\n#Estimated output";
    EXPECT_NE(text_of_output(run.standard_output).find(echo), std::string::npos) << run.standard_output;
}

INSTANTIATE_TEST_SUITE_P(texts, argument_passing, ::testing::ValuesIn(texts));

TEST(argument_passing, four_difficult_arguments_stay_four) {
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"", "", "", ""}, {"\"", "\\", "\\\"", " "}, {"a b\\", "\"\"", "\t", "x\\\\"}}) {
        const program_run run = run_program_capturing(ALTFIL32_PROGRAM, arguments);
        ASSERT_TRUE(ran_as_a_program(run, "altfil32"));
        EXPECT_NE(run.exit_status, 1) << "not four arguments";
    }
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"20 6 15 100"}, {"20", "6", "15 100"}, {"", "", ""}}) {
        const program_run run = run_program_capturing(ALTFIL32_PROGRAM, arguments);
        ASSERT_TRUE(ran_as_a_program(run, "altfil32"));
        EXPECT_EQ(run.exit_status, 1) << "not fewer than four arguments";
    }
}

}  // namespace
}  // namespace altfil::testing
