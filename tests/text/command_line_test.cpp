#include "text/command_line.hpp"

#include <gtest/gtest.h>

#include <array>
#include <exception>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace altfil::testing {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

struct status_case {
    bool converged;
    bool gains_finite;
    int status;
};

TEST(report_status, a_gain_that_is_not_finite_comes_before_the_pass_bound) {
    const status_case cases[] = {
        {true, true, 0},
        {false, true, 2},
        {true, false, 4},
        {false, false, 4},
    };
    for (const status_case& c : cases) {
        EXPECT_EQ(report_status({"report\n", c.converged, c.gains_finite}), c.status)
            << "converged " << c.converged << ", gains finite " << c.gains_finite;
    }
}

TEST(all_finite, only_nan_and_infinities_are_not) {
    const double smallest = std::numeric_limits<double>::denorm_min();
    const double largest = std::numeric_limits<double>::max();
    const std::vector<double> finite{0.0, -0.0, smallest, -smallest, largest, -largest, 0.043218};
    EXPECT_TRUE(all_finite(finite));
    EXPECT_TRUE(all_finite({}));
    for (const double bad : {nan, -nan, inf, -inf}) {
        std::vector<double> gains = finite;
        gains.insert(gains.begin() + 3, bad);
        EXPECT_FALSE(all_finite(gains)) << bad;
        EXPECT_FALSE(all_finite(std::vector<double>{bad})) << bad;
    }
}

// run_program with stand-ins for a program's texts and computation; what it
// writes to standard output is captured. It sets the terminate handler of a
// program; the tests keep the test runner's.
constexpr std::array<std::string_view, 2> help_pieces{"Help, first piece.\n", "Second piece.\n"};
constexpr program_texts texts{"Usage: test <a> <b>\n", help_pieces, "test (altfil) 9.8.7\n"};

std::vector<std::string> made_for;  // the arguments of the last report made

finished_report converged_report(std::span<const char* const> arguments) {
    made_for.assign(arguments.begin(), arguments.end());
    return {"converged report\n", true, true};
}
finished_report nan_gain_report(std::span<const char* const>) { return {"report with a NaN gain\n", true, false}; }
finished_report stopped_report(std::span<const char* const>) { return {"stopped report\n", false, true}; }
finished_report out_of_memory(std::span<const char* const>) { throw std::bad_alloc(); }
finished_report other_failure(std::span<const char* const>) { throw std::runtime_error("cannot"); }
finished_report not_an_exception_class(std::span<const char* const>) { throw 42; }

struct run_case {
    std::vector<const char*> arguments;  // after the program name
    report_maker make_report;
    std::string output;
    int status;
};

struct run_result {
    std::string output;
    int status;
};

run_result run(const std::vector<const char*>& arguments, report_maker make_report,
               const program_texts& with = texts) {
    std::vector<const char*> argv{"test"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const std::terminate_handler runner_handler = std::get_terminate();
    ::testing::internal::CaptureStdout();
    const int status = run_program(static_cast<int>(argv.size()), argv.data(), 2, with, make_report);
    std::string output = ::testing::internal::GetCapturedStdout();
    std::set_terminate(runner_handler);
    return {output, status};
}

std::string joined(const std::vector<const char*>& arguments) {
    std::string text;
    for (const char* a : arguments) {
        text.append("[").append(a).append("] ");
    }
    return text;
}

TEST(run_program, writes_and_returns_for_each_argument_list) {
    const std::string usage(texts.usage);
    const run_case cases[] = {
        {{"1", "2"}, converged_report, "converged report\n", 0},
        {{"1", "2"}, stopped_report, "stopped report\n", 2},
        {{"1", "2"}, nan_gain_report, "report with a NaN gain\n", 4},
        // The texts of a right number of arguments are numbers, whatever they hold.
        {{"--help", "--version"}, converged_report, "converged report\n", 0},
        {{"--help"}, converged_report, usage + "Help, first piece.\nSecond piece.\n", 0},
        {{"--version"}, converged_report, "test (altfil) 9.8.7\n", 0},
        {{}, converged_report, usage, 1},
        {{"1", "2", "3"}, converged_report, usage, 1},
        {{"--help", "1", "2"}, converged_report, usage, 1},
        // Only the exact texts ask for help or the version.
        {{"-h"}, converged_report, usage, 1},
        {{"-help"}, converged_report, usage, 1},
        {{"--HELP"}, converged_report, usage, 1},
        {{"--hel"}, converged_report, usage, 1},
        {{"--help="}, converged_report, usage, 1},
        {{"--help "}, converged_report, usage, 1},
        {{"--vers"}, converged_report, usage, 1},
        {{"-V"}, converged_report, usage, 1},
        {{""}, converged_report, usage, 1},
        // A report that cannot be made, as memory ran out: nothing written,
        // status 3.
        {{"1", "2"}, out_of_memory, "", 3},
    };
    for (const run_case& c : cases) {
        const run_result result = run(c.arguments, c.make_report);
        EXPECT_EQ(result.output, c.output) << joined(c.arguments);
        EXPECT_EQ(result.status, c.status) << joined(c.arguments);
    }
}

// Any other exception is a fault of the program, not a status it reports:
// the program aborts instead of ending as if memory had run out.
TEST(run_program, another_exception_aborts) {
    // The child runs the test program again rather than forked from the
    // middle of it: a forked child hung under qemu-i386.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<const char*> argv{"test", "1", "2"};
    for (const report_maker fault : {other_failure, not_an_exception_class}) {
        EXPECT_DEATH(run_program(3, argv.data(), 2, texts, fault), "");
    }
}

TEST(run_program, hands_the_arguments_over_as_given) {
    made_for.clear();
    EXPECT_EQ(run({"--", " 7"}, converged_report).status, 0);
    EXPECT_EQ(made_for, (std::vector<std::string>{"--", " 7"}));
}

TEST(run_program, without_help_and_version_texts_those_are_arguments_like_any_other) {
    for (const char* option : {"--help", "--version"}) {
        const std::vector<const char*> argv{"test", option};
        const std::terminate_handler runner_handler = std::get_terminate();
        ::testing::internal::CaptureStdout();
        const int status = run_program(2, argv.data(), 2, texts.usage, converged_report);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), texts.usage) << option;
        std::set_terminate(runner_handler);
        EXPECT_EQ(status, 1) << option;

        const std::vector<const char*> one_argument{option};
        const program_texts without{texts.usage, {}, {}};
        const run_result result = run(one_argument, converged_report, without);
        EXPECT_EQ(result.output, texts.usage) << option;
        EXPECT_EQ(result.status, 1) << option;
    }
}

}  // namespace
}  // namespace altfil::testing
