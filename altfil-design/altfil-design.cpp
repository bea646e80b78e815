// altfil-design: choosing the inputs of altfil32 and altfil31 and judging
// their gains. Its subcommands read a flight log (log), show how a gain set
// behaves (response), write the gains as a C header (header) and run many
// argument lists in one process (sweep).

#include <cstdio>
#include <exception>
#include <new>
#include <span>
#include <string>
#include <string_view>

#include "altfil-design/design_commands.hpp"
#include "altfil-design/design_help.hpp"

namespace altfil::design {

bool write_out(std::string_view text) noexcept {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

void complain(std::string_view message) noexcept {
    std::fprintf(stderr, "altfil-design: %.*s\n", static_cast<int>(message.size()), message.data());
}

}  // namespace altfil::design

int main(int argc, char** argv) {
    using namespace altfil::design;
    const std::span<const char* const> texts(argv, static_cast<std::size_t>(argc));
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        return write_out(design_usage_text) && write_out(design_help_text) ? design_done : design_output_failed;
    }
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        return write_out("altfil-design (altfil) " ALTFIL_VERSION "\n") ? design_done : design_output_failed;
    }
    if (argc < 2) {
        std::fputs(design_usage_text.data(), stderr);
        return design_usage;
    }
    const std::string_view command = argv[1];
    const std::span<const char* const> rest = texts.subspan(2);
    try {
        if (command == "response") {
            return response_command(rest);
        }
        if (command == "header") {
            return header_command(rest);
        }
        if (command == "sweep") {
            return sweep_command(rest);
        }
        if (command == "log") {
            return log_command(rest);
        }
    } catch (const std::bad_alloc&) {
        complain("memory ran out");
        return design_output_failed;
    }
    complain("no subcommand '" + std::string(command) + "': log, response, header or sweep (see --help)");
    return design_usage;
}
