// Both programs built on the hardware number format and on the software one
// print byte-identical reports and exit with the same status, for generated
// argument lists: realistic, extreme and malformed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "argument_lists.hpp"
#include "cli_expectations.hpp"
#include "program_run.hpp"

namespace altfil::testing {
namespace {

constexpr std::size_t shards = 8;
constexpr std::size_t lists_per_shard = 160;  // 1280 lists for each program

struct program_pair {
    const char* name;
    const char* program;
    const char* soft_program;
    std::size_t arguments;
};

const program_pair programs[] = {
    {"altfil32", ALTFIL32_PROGRAM, ALTFIL32_SOFT_PROGRAM, 4},
    {"altfil31", ALTFIL31_PROGRAM, ALTFIL31_SOFT_PROGRAM, 3},
};

std::string joined(const std::vector<std::string>& arguments) {
    std::string text;
    for (const std::string& a : arguments) {
        text.append(1, '[').append(a, 0, 40).append("] ");
    }
    return text;
}

class number_format_builds : public ::testing::TestWithParam<std::size_t> {};

TEST_P(number_format_builds, print_the_same) {
    for (const program_pair& p : programs) {
        const auto stream = static_cast<unsigned>(GetParam() * 2 + p.arguments);
        for (const std::vector<std::string>& arguments :
             generated_argument_lists(lists_per_shard, p.arguments, stream)) {
            const program_run hardware = run_program_capturing(p.program, arguments);
            const program_run software = run_program_capturing(p.soft_program, arguments);
            // Two runs that did nothing would compare equal.
            ASSERT_TRUE(ran_as_a_program(hardware, p.name)) << joined(arguments);
            ASSERT_TRUE(ran_as_a_program(software, p.name)) << joined(arguments);
            ASSERT_EQ(hardware.standard_output, software.standard_output) << p.name << " " << joined(arguments);
            ASSERT_EQ(hardware.exit_status, software.exit_status) << p.name << " " << joined(arguments);
            ASSERT_EQ(software.standard_error, "") << p.name << " " << joined(arguments);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(shards, number_format_builds, ::testing::Range<std::size_t>(0, shards));

}  // namespace
}  // namespace altfil::testing
