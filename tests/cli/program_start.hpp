#pragma once
// The part of running a program that differs between POSIX and Windows.

#include <string>
#include <vector>

#include "tests/cli/program_run.hpp"

namespace altfil::testing {

// Starts command[0] with the rest as its arguments, no shell in between,
// reads its standard output and standard error to their ends, whichever
// fills first, and waits for it. Throws if it cannot be started.
program_run start_and_capture(const std::vector<std::string>& command);

}  // namespace altfil::testing
