#pragma once
// Expectations on one run of a program, shared by the command-line tests of
// both programs.

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace altfil::testing {

inline constexpr int altfil32_report_line_count = 27;
inline constexpr int altfil31_report_line_count = 16;

// The whole standard output equals the expected file (relative to the
// directory of expected outputs).
struct whole_output_case {
    std::string name;
    std::vector<std::string> arguments;
    std::string expected_file;
    int exit_status;
};

// A report whose every line is not laid down in advance: these lines appear
// in it, in this order, and the report has its full number of lines.
struct report_lines_case {
    std::string name;
    std::vector<std::string> arguments;
    std::vector<std::string> lines;
    int exit_status;
};

inline void PrintTo(const whole_output_case& c, std::ostream* out) { *out << c.name; }
inline void PrintTo(const report_lines_case& c, std::ostream* out) { *out << c.name; }

void expect_whole_output(const std::string& program, const whole_output_case& c);
void expect_report_lines(const std::string& program, const report_lines_case& c, int line_count);

// A test name made of the case's name.
template <class Case>
std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    std::string name;
    for (const char c : info.param.name) {
        name += (std::isalnum(static_cast<unsigned char>(c)) != 0) ? c : '_';
    }
    return name;
}

}  // namespace altfil::testing
