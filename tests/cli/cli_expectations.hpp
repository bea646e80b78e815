#pragma once
// Expectations on one run of a program, shared by the command-line tests of
// both programs.

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "tests/cli/program_run.hpp"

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

// Standard output is compared as written in text mode: with "\r\n" for each
// line end of the expected text on Windows.
void expect_whole_output(const std::string& program, const whole_output_case& c);
void expect_report_lines(const std::string& program, const report_lines_case& c, int line_count);

// The first line of every report.
inline constexpr const char* report_first_line = "Input noise values used (standard deviation):";

// A run did what one of the programs does: it printed a report with a
// status of a report (0, 2, or 4 for a report with a non-finite gain), or
// exactly the usage line of `program_name` ("altfil32" or "altfil31") with
// status 1, and nothing on standard error. Two runs compared with each other
// must each pass this first, or two programs that did not start at all would
// compare equal.
::testing::AssertionResult ran_as_a_program(const program_run& run, const std::string& program_name);

// With standard output on /dev/full the program ends with status 3, writing
// nothing to standard error. Skipped where there is no /dev/full or /bin/sh,
// and on Windows.
void expect_status_3_when_output_fails(const std::string& program, const std::vector<std::string>& arguments);

// Under every limit of the address space (prlimit --as) from the smallest
// under which the program starts at all up to one that leaves room for the
// whole report, in steps of 16 KiB, the program either ends with status 3
// and nothing written, or prints its whole report with its usual status;
// never a word on standard error. At least one limit must give status 3.
// Skipped without prlimit, under the address sanitizer, which cannot run in
// a small address space, under an emulator, whose own address space is not
// the program's, and on Windows.
void expect_status_3_when_memory_runs_out(const std::string& program, const std::vector<std::string>& arguments);

// (Both do nothing for an empty `program`: a twin this build does not have.)

// One case run by one build of a program: the default one, or its twin on
// the software number format; both must print the same.
template <class Case>
struct program_case {
    std::string build;  // "default" or "soft"
    std::string program;
    Case c;
    int line_count;  // of the program's report
};

template <class Case>
void PrintTo(const program_case<Case>& p, std::ostream* out) {
    *out << p.build << ": " << p.c.name;
}

// Each case for the default build and for the twin, where the build has one
// (an empty `soft_program` where the hardware lacks the extended format).
template <class Case>
std::vector<program_case<Case>> in_both_builds(const std::string& program, const std::string& soft_program,
                                               int line_count, const std::vector<Case>& cases) {
    std::vector<program_case<Case>> all;
    for (const Case& c : cases) {
        all.push_back({"default", program, c, line_count});
        if (!soft_program.empty()) {
            all.push_back({"soft", soft_program, c, line_count});
        }
    }
    return all;
}

// A test name made of the build and the case's name.
template <class Case>
std::string case_name(const ::testing::TestParamInfo<program_case<Case>>& info) {
    std::string name = info.param.build + "_";
    for (const char c : info.param.c.name) {
        name += (std::isalnum(static_cast<unsigned char>(c)) != 0) ? c : '_';
    }
    return name;
}

// The two kinds of command-line test, instantiated once for each program.
class whole_output : public ::testing::TestWithParam<program_case<whole_output_case>> {};
class report_lines : public ::testing::TestWithParam<program_case<report_lines_case>> {};

}  // namespace altfil::testing
