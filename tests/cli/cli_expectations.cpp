#include "cli_expectations.hpp"

#include <sstream>

#include "program_run.hpp"

namespace altfil::testing {
namespace {

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string expected_output(const std::string& expected_file) {
    return as_text_output(read_file(std::string(CLI_EXPECTED_DIR) + "/" + expected_file));
}

}  // namespace

void expect_whole_output(const std::string& program, const whole_output_case& c) {
    const program_run run = run_program_capturing(program, c.arguments);
    EXPECT_EQ(run.standard_output, expected_output(c.expected_file));
    EXPECT_EQ(run.standard_error, "");
    EXPECT_EQ(run.exit_status, c.exit_status);
}

void expect_report_lines(const std::string& program, const report_lines_case& c, int line_count) {
    const program_run run = run_program_capturing(program, c.arguments);
    EXPECT_EQ(run.standard_error, "");
    EXPECT_EQ(run.exit_status, c.exit_status);
    const std::string text = text_of_output(run.standard_output);
    EXPECT_EQ(as_text_output(text), run.standard_output) << "line ends not those of text mode";
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');

    const std::vector<std::string> lines = lines_of(text);
    EXPECT_EQ(static_cast<int>(lines.size()), line_count);
    std::size_t at = 0;
    for (const std::string& expected : c.lines) {
        while (at < lines.size() && lines[at] != expected) {
            ++at;
        }
        EXPECT_LT(at, lines.size()) << "missing, or out of order: " << expected << "\nin:\n" << run.standard_output;
    }
}

::testing::AssertionResult ran_as_a_program(const program_run& run, const std::string& program_name) {
    const auto failure = [&] {
        return ::testing::AssertionFailure() << program_name << " exited with status " << run.exit_status
                                             << ", standard output:\n"
                                             << run.standard_output.substr(0, 400) << "\nstandard error:\n"
                                             << run.standard_error.substr(0, 400);
    };
    if (!run.standard_error.empty()) {
        return failure() << "\n(standard error is not empty)";
    }
    switch (run.exit_status) {
        case 0:
        case 2:
        case 4:
            if (run.standard_output.rfind(as_text_output(std::string(report_first_line) + "\n"), 0) != 0) {
                return failure() << "\n(not a report)";
            }
            return ::testing::AssertionSuccess();
        case 1:
            if (run.standard_output != expected_output(program_name + "/usage.out")) {
                return failure() << "\n(not the usage line)";
            }
            return ::testing::AssertionSuccess();
        default:
            return failure() << "\n(not a status of the programs)";
    }
}

}  // namespace altfil::testing
