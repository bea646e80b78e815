#pragma once
// What the subcommands that run a program share: the run of the program
// named on the command line, or a message and the usage status.

#include <optional>
#include <string>

#include "altfil-design/run_arguments.hpp"
#include "design/gains/program_gains.hpp"

namespace altfil::design {

// The run, or nothing after a message on standard error: an unknown
// program, or a wrong number of its arguments (with its usage line).
std::optional<program_gains> run_for_command(const run_command_line& line, bool settle);

// The status of a complete answer about a run: 0, 2 or 4 as the program's.
int status_of_run(const program_gains& run) noexcept;

}  // namespace altfil::design
