// The programs of this build repeat the reference runs of the native build
// (ALTFIL_REFERENCE_RUNS_FILE, see reference_runs.hpp): the same standard
// output byte for byte (with CR LF line ends on Windows), the same status,
// nothing on standard error.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/cli/argument_lists.hpp"
#include "tests/cli/cli_expectations.hpp"
#include "tests/cli/program_run.hpp"
#include "tests/cli/reference_runs.hpp"

namespace altfil::testing {
namespace {

const std::vector<reference_run>& reference_runs() {
    static const std::vector<reference_run> runs = read_reference_runs(read_file(ALTFIL_REFERENCE_RUNS_FILE));
    return runs;
}

std::string program_path(const std::string& name) {
    if (name == "altfil32") {
        return ALTFIL32_PROGRAM;
    }
    if (name == "altfil31") {
        return ALTFIL31_PROGRAM;
    }
    throw std::runtime_error("reference run of an unknown program " + name);
}

TEST(reference_runs, hold_both_programs_generated_lists) {
    std::size_t altfil32_runs = 0;
    std::size_t altfil31_runs = 0;
    for (const reference_run& r : reference_runs()) {
        altfil32_runs += r.program == "altfil32" ? 1 : 0;
        altfil31_runs += r.program == "altfil31" ? 1 : 0;
    }
    EXPECT_EQ(altfil32_runs, argument_list_shards * lists_per_shard);
    EXPECT_EQ(altfil31_runs, argument_list_shards * lists_per_shard);
}

class repeated_reference_runs : public ::testing::TestWithParam<std::size_t> {};

// Shard n repeats every run whose index leaves n when divided by the number
// of shards.
TEST_P(repeated_reference_runs, print_the_same) {
    const std::vector<reference_run>& runs = reference_runs();
    for (std::size_t i = GetParam(); i < runs.size(); i += argument_list_shards) {
        const reference_run& r = runs[i];
        const program_run run = run_program_capturing(program_path(r.program), r.arguments);
        ASSERT_TRUE(ran_as_a_program(run, r.program)) << bracketed(r.arguments);
        ASSERT_EQ(run.standard_output, as_text_output(r.output)) << r.program << " " << bracketed(r.arguments);
        ASSERT_EQ(run.exit_status, r.status) << r.program << " " << bracketed(r.arguments);
    }
}

INSTANTIATE_TEST_SUITE_P(shards, repeated_reference_runs, ::testing::Range<std::size_t>(0, argument_list_shards));

}  // namespace
}  // namespace altfil::testing
