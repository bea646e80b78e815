#pragma once
// The command line of a subcommand that runs a program: PROGRAM, then its
// argument texts, read exactly as that program reads them, with the
// subcommand's own options among them. An option is one of the names the
// subcommand knows, as a text of its own (`--prefix NAME` or
// `--prefix=NAME` for one with a value); every other text is the program's,
// and after a lone `--` every text is, `--` and options' names included.

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace altfil::design {

struct run_command_line {
    std::string program;
    std::vector<std::string> arguments;
    std::map<std::string, std::string, std::less<>> options;  // name (with its dashes) -> value, "" for a flag
    std::string error;                                        // what is wrong, if anything
};

// `flags` take no value, `valued` one.
run_command_line read_run_command_line(std::span<const char* const> texts, std::span<const std::string_view> flags,
                                       std::span<const std::string_view> valued);

}  // namespace altfil::design
