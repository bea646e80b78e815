// The command-line tests themselves; each program's file instantiates them
// with its own cases.

#include <gtest/gtest.h>

#include "tests/cli/cli_expectations.hpp"

namespace altfil::testing {
namespace {

TEST_P(whole_output, matches_expected_file) {
    expect_whole_output(GetParam().program, GetParam().c);
}

TEST_P(report_lines, holds_expected_lines) {
    expect_report_lines(GetParam().program, GetParam().c, GetParam().line_count);
}

}  // namespace
}  // namespace altfil::testing
