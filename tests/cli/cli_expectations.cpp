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

}  // namespace

void expect_whole_output(const std::string& program, const whole_output_case& c) {
    const program_run run = run_program_capturing(program, c.arguments);
    EXPECT_EQ(run.standard_output, read_file(std::string(CLI_EXPECTED_DIR) + "/" + c.expected_file));
    EXPECT_EQ(run.standard_error, "");
    EXPECT_EQ(run.exit_status, c.exit_status);
}

void expect_report_lines(const std::string& program, const report_lines_case& c, int line_count) {
    const program_run run = run_program_capturing(program, c.arguments);
    EXPECT_EQ(run.standard_error, "");
    EXPECT_EQ(run.exit_status, c.exit_status);
    ASSERT_FALSE(run.standard_output.empty());
    EXPECT_EQ(run.standard_output.back(), '\n');

    const std::vector<std::string> lines = lines_of(run.standard_output);
    EXPECT_EQ(static_cast<int>(lines.size()), line_count);
    std::size_t at = 0;
    for (const std::string& expected : c.lines) {
        while (at < lines.size() && lines[at] != expected) {
            ++at;
        }
        EXPECT_LT(at, lines.size()) << "missing, or out of order: " << expected << "\nin:\n" << run.standard_output;
    }
}

}  // namespace altfil::testing
