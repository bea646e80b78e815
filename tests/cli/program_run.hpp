#pragma once
// Runs a built program with an argument list and captures what it does.

#include <string>
#include <string_view>
#include <vector>

namespace altfil::testing {

struct program_run {
    std::string standard_output;
    std::string standard_error;
    int exit_status = -1;  // -1 when the program did not exit normally
};

// Starts `program` with exactly these arguments (no shell in between), under
// the emulator of a cross build, and waits for it.
program_run run_program_capturing(const std::string& program, const std::vector<std::string>& arguments);

// The command that starts `program`: itself, or the emulator of a cross
// build followed by it.
std::vector<std::string> launch_command(const std::string& program);

// True where the tests start the programs under an emulator (qemu-user).
bool programs_run_under_an_emulator();

// Starts a host program, command[0], with the rest as its arguments, as
// run_program_capturing does, but never under the emulator.
program_run run_command_capturing(const std::vector<std::string>& command);

// The whole content of a file, byte for byte.
std::string read_file(const std::string& path);

// What standard output holds after a program wrote `text` to it in text
// mode: the text itself on POSIX, each "\n" as "\r\n" on Windows.
std::string as_text_output(std::string_view text);

// The reverse: on Windows each "\r\n" of a program's standard output back
// to "\n" (a lone "\n" stays, so that as_text_output of the result differs
// from the output); the output itself on POSIX.
std::string text_of_output(std::string_view output);

}  // namespace altfil::testing
