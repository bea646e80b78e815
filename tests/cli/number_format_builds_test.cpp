// Both programs built on the hardware number format and on the software one
// print byte-identical reports and exit with the same status, for generated
// argument lists: realistic, extreme and malformed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/argument_lists.hpp"
#include "tests/cli/cli_expectations.hpp"
#include "tests/cli/program_run.hpp"

namespace altfil::testing {
namespace {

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

class number_format_builds : public ::testing::TestWithParam<std::size_t> {};

TEST_P(number_format_builds, print_the_same) {
    for (const program_pair& p : programs) {
        for (const std::vector<std::string>& arguments : shard_argument_lists(GetParam(), p.arguments)) {
            const program_run hardware = run_program_capturing(p.program, arguments);
            const program_run software = run_program_capturing(p.soft_program, arguments);
            // Two runs that did nothing would compare equal.
            ASSERT_TRUE(ran_as_a_program(hardware, p.name)) << bracketed(arguments);
            ASSERT_TRUE(ran_as_a_program(software, p.name)) << bracketed(arguments);
            ASSERT_EQ(hardware.standard_output, software.standard_output) << p.name << " " << bracketed(arguments);
            ASSERT_EQ(hardware.exit_status, software.exit_status) << p.name << " " << bracketed(arguments);
            ASSERT_EQ(software.standard_error, "") << p.name << " " << bracketed(arguments);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(shards, number_format_builds, ::testing::Range<std::size_t>(0, argument_list_shards));

}  // namespace
}  // namespace altfil::testing
