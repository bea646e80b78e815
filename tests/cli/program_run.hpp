#pragma once
// Runs a built program with an argument list and captures what it does.

#include <string>
#include <vector>

namespace altfil::testing {

struct program_run {
    std::string standard_output;
    std::string standard_error;
    int exit_status = -1;  // -1 when the program did not exit normally
};

// Starts `program` with exactly these arguments (no shell in between) and
// waits for it.
program_run run_program_capturing(const std::string& program, const std::vector<std::string>& arguments);

// The whole content of a file, byte for byte.
std::string read_file(const std::string& path);

}  // namespace altfil::testing
