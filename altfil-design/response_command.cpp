// altfil-design response PROGRAM ARGUMENTS... [--json]

#include <array>
#include <string_view>

#include "altfil-design/design_commands.hpp"
#include "altfil-design/program_run_command.hpp"
#include "design/report/response_output.hpp"

namespace altfil::design {

int response_command(std::span<const char* const> arguments) {
    static constexpr std::array<std::string_view, 1> flags{"--json"};
    // No option here takes a value, so the list of valued ones is empty.
    const run_command_line line = read_run_command_line(arguments, flags, {});
    if (!line.error.empty()) {
        complain(line.error);
        return design_usage;
    }
    // Settling is always asked for, because the answer shows the settled gains beside the reported
    // ones.
    const std::optional<program_gains> run = run_for_command(line, true);
    if (!run) {
        return design_usage;
    }
    const std::vector<set_response> sets = responses_of(*run);
    const std::string text = line.options.contains("--json") ? response_json(*run, sets) : response_text(*run, sets);
    // A failed write outranks the run's status: 3 is returned even where the run gave 2 or 4.
    return write_out(text) ? status_of_run(*run) : design_output_failed;
}

}  // namespace altfil::design
