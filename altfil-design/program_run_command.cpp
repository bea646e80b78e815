/*
 * Runs the program a command line names and turns an unknown name or a missing report into one
 * message and an empty result, which callers answer with design_usage. A run with a report then
 * has its status mapped to an exit status.
 */
#include "altfil-design/program_run_command.hpp"

#include "altfil-design/design_commands.hpp"

namespace altfil::design {

std::optional<program_gains> run_for_command(const run_command_line& line, bool settle) {
    std::optional<program_gains> run = run_program_named(line.program, line.arguments, settle);
    if (!run) {
        complain("no program named '" + line.program + "': altfil32 or altfil31");
        return std::nullopt;
    }
    if (!run->has_report) {
        // The output's last character is dropped because complain ends the line itself.
        complain(run->program + " takes " + (run->program == "altfil32" ? "4" : "3") + " arguments, " +
                 std::to_string(line.arguments.size()) + " given; " + run->output.substr(0, run->output.size() - 1));
        return std::nullopt;
    }
    return run;
}

int status_of_run(const program_gains& run) noexcept {
    switch (run.status) {
        case 2:
            return design_not_converged;
        case 4:
            return design_gains_not_finite;
        default:
            return design_done;
    }
}

}  // namespace altfil::design
