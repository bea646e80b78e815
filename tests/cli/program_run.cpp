/*
 * Puts the words of program_launcher in front of a program's path and passes the command to
 * start_and_capture, which does the platform's part; an empty launcher means that programs are
 * started directly. The other functions read files and translate line ends between a text and what
 * a program's text-mode output makes of it.
 */
#include "tests/cli/program_run.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "program_launcher.hpp"
#include "tests/cli/program_start.hpp"

namespace altfil::testing {

std::vector<std::string> launch_command(const std::string& program) {
    std::vector<std::string> command = program_launcher;
    command.push_back(program);
    return command;
}

bool programs_run_under_an_emulator() { return !program_launcher.empty(); }

program_run run_program_capturing(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> command = launch_command(program);
    command.insert(command.end(), arguments.begin(), arguments.end());
    return start_and_capture(command);
}

program_run run_command_capturing(const std::vector<std::string>& command) { return start_and_capture(command); }

std::string read_file(const std::string& path) {
    // Binary mode keeps Windows from turning CR LF into LF while reading.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

#if defined(_WIN32)
constexpr bool text_mode_writes_cr_lf = true;
#else
constexpr bool text_mode_writes_cr_lf = false;
#endif

std::string as_text_output(std::string_view text) {
    std::string output;
    for (const char c : text) {
        // A CR already in the text is kept, so "\r\n" becomes "\r\r\n" here.
        if (c == '\n' && text_mode_writes_cr_lf) {
            output += '\r';
        }
        output += c;
    }
    return output;
}

std::string text_of_output(std::string_view output) {
    if (!text_mode_writes_cr_lf) {
        return std::string(output);
    }
    std::string text;
    for (std::size_t i = 0; i < output.size(); ++i) {
        // Drops only the CR directly before an LF: "a\r\r\nb" becomes "a\r\nb", and a CR at the
        // very end stays.
        if (!(output[i] == '\r' && i + 1 < output.size() && output[i + 1] == '\n')) {
            text += output[i];
        }
    }
    return text;
}

}  // namespace altfil::testing
