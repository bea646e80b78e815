/*
 * Runs a program with given arguments and checks its output, error text and exit status. The
 * simpler checks compare one captured run with an expected file or with lines in order. The two
 * status 3 checks launch the program through another tool, a shell that redirects output or
 * prlimit that caps memory, and skip where the tool is absent. For memory, the least limit that
 * lets the program start is searched first, then raised until the whole report appears.
 */
#include "tests/cli/cli_expectations.hpp"

#include <filesystem>
#include <sstream>

#include "tests/cli/program_run.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define ALTFIL_TESTS_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang is asked in an #if of its own, since a preprocessor without __has_feature could not parse
// the call in the line above.
#define ALTFIL_TESTS_UNDER_ASAN 1
#endif
#endif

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

std::string first_existing(std::initializer_list<const char*> paths) {
    for (const char* path : paths) {
        if (std::filesystem::exists(path)) {
            return path;
        }
    }
    return {};
}

std::vector<std::string> prefixed(std::vector<std::string> before, const std::vector<std::string>& arguments) {
    before.insert(before.end(), arguments.begin(), arguments.end());
    return before;
}

// The dynamic loader could not map the program's libraries, or found no
// memory for itself, and said so: the program never started. (The programs
// never end with 127.)
bool loader_failed(const program_run& run) { return run.exit_status == 127 && run.standard_output.empty(); }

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
    // The checks below work on converted text, so the raw line ends are checked here, by
    // converting back.
    EXPECT_EQ(as_text_output(text), run.standard_output) << "line ends not those of text mode";
    // Stops here on empty output, since back() on an empty string is undefined.
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');

    const std::vector<std::string> lines = lines_of(text);
    EXPECT_EQ(static_cast<int>(lines.size()), line_count);
    // `at` only moves forward, which enforces the order. It stays on a matched line, so two equal
    // texts in a row are met by one line; after a missing text it stands at the end and the later
    // ones fail too.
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
            // rfind from position 0 can match only at the start, so this tests for a prefix
            // without searching the whole report.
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
            // Status 3 lands here too: a report that could not be made is no result to compare.
            return failure() << "\n(not a status of the programs)";
    }
}

void expect_status_3_when_output_fails(const std::string& program, const std::vector<std::string>& arguments) {
#if defined(_WIN32)
    GTEST_SKIP() << "no /dev/full on Windows";
#endif
    if (program.empty()) {
        return;
    }
    const std::string shell = first_existing({"/bin/sh"});
    if (shell.empty() || !std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /bin/sh or no /dev/full";
    }
    // The shell is the host's; the program starts from it under the emulator
    // of a cross build.
    const program_run run = run_command_capturing(
        prefixed(prefixed({shell, "-c", "exec \"$0\" \"$@\" >/dev/full"}, launch_command(program)), arguments));
    // exec replaces the shell, so this is the program's own status. The words after the script
    // become $0 and $@, which hands over each argument whole, blanks and empty texts included.
    EXPECT_EQ(run.exit_status, 3);
    EXPECT_EQ(run.standard_output, "");
    EXPECT_EQ(run.standard_error, "");
}

void expect_status_3_when_memory_runs_out(const std::string& program, const std::vector<std::string>& arguments) {
#ifdef ALTFIL_TESTS_UNDER_ASAN
    GTEST_SKIP() << "the address sanitizer needs a large address space";
#endif
#if defined(_WIN32)
    GTEST_SKIP() << "no prlimit on Windows";
#endif
    if (program.empty()) {
        return;
    }
    if (programs_run_under_an_emulator()) {
        GTEST_SKIP() << "under an emulator, whose own address space is not the program's";
    }
    const std::string prlimit = first_existing({"/usr/bin/prlimit", "/bin/prlimit"});
    if (prlimit.empty()) {
        GTEST_SKIP() << "no prlimit";
    }
    const auto limited = [&](long long bytes) {
        return run_command_capturing(prefixed({prlimit, "--as=" + std::to_string(bytes), program}, arguments));
    };
    // The run without a limit is the yardstick for the limited ones, so it must itself end with a
    // report's status.
    const program_run whole = run_program_capturing(program, arguments);
    ASSERT_EQ(whole.standard_error, "");
    ASSERT_TRUE(whole.exit_status == 0 || whole.exit_status == 2 || whole.exit_status == 4);

    // Halve the distance to the smallest limit under which the program starts.
    constexpr long long step = 16 * 1024;
    long long low = 1024 * 1024;         // too small for the libraries
    long long high = 256 * 1024 * 1024;  // room for everything
    // The halving needs these two ends: the loader fails at low and not at high, and each step
    // keeps it so. From 255 MiB down to 16 KiB takes 14 runs.
    ASSERT_TRUE(loader_failed(limited(low)));
    ASSERT_TRUE(limited(high).standard_output == whole.standard_output);
    while (high - low > step) {
        const long long middle = low + (high - low) / 2;
        (loader_failed(limited(middle)) ? low : high) = middle;
    }

    int reports_not_made = 0;
    for (long long limit = high;; limit += step) {
        // Bounds a scan that could otherwise go on for ever: 64 MiB is 4096 steps.
        ASSERT_LT(limit, high + 64 * 1024 * 1024) << "no limit gave the whole report";
        const program_run run = limited(limit);
        if (loader_failed(run)) {
            continue;  // the loader's own margin varies by a page or so
        }
        EXPECT_EQ(run.standard_error, "") << "limit " << limit;
        if (run.exit_status == 3) {
            EXPECT_EQ(run.standard_output, "") << "limit " << limit;
            ++reports_not_made;
            continue;
        }
        // Compared as a bool so that a failure prints sizes instead of two reports, which may hold
        // an echoed argument of 131071 characters.
        EXPECT_TRUE(run.standard_output == whole.standard_output)
            << "limit " << limit << ": " << run.standard_output.size() << " bytes written, status " << run.exit_status;
        EXPECT_EQ(run.exit_status, whole.exit_status) << "limit " << limit;
        // The first started run with a status other than 3 ends the scan, even if an expectation
        // above failed.
        break;
    }
    EXPECT_GT(reports_not_made, 0) << "no limit left the program too little memory for its report";
}

}  // namespace altfil::testing
