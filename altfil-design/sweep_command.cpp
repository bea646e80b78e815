// altfil-design sweep PROGRAM [--gains reported,settled,fixed-point]
// Argument lists on standard input, one a line; one JSON line out for each.

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "altfil-design/design_commands.hpp"
#include "altfil-design/run_arguments.hpp"
#include "design/gains/argument_line.hpp"
#include "design/report/response_output.hpp"

namespace altfil::design {
namespace {

// The longest line read; the rest of a longer one is skipped, and the line
// is reported as one that cannot be read.
constexpr std::size_t longest_line = 1 << 20;

// The next line of `in` without its line end, or nothing at the end of the
// input; `too_long` is set for a line cut at longest_line.
std::optional<std::string> next_line(std::FILE* in, bool& too_long) {
    std::string line;
    too_long = false;
    int c = std::fgetc(in);
    if (c == EOF) {
        return std::nullopt;
    }
    while (c != EOF && c != '\n') {
        if (line.size() < longest_line) {
            line += static_cast<char>(c);
        } else {
            too_long = true;
        }
        c = std::fgetc(in);
    }
    return line;
}

}  // namespace

int sweep_command(std::span<const char* const> arguments) {
    static constexpr std::array<std::string_view, 1> valued{"--gains"};
    const run_command_line line = read_run_command_line(arguments, {}, valued);
    if (!line.error.empty()) {
        complain(line.error);
        return design_usage;
    }
    if (!line.arguments.empty()) {
        complain("sweep reads the argument lists from standard input, one a line; '" + line.arguments[0] +
                 "' is not an option of sweep");
        return design_usage;
    }
    if (line.program != "altfil32" && line.program != "altfil31") {
        complain("no program named '" + line.program + "': altfil32 or altfil31");
        return design_usage;
    }
    std::vector<gain_kind> kinds{gain_kind::reported, gain_kind::settled, gain_kind::fixed_point};
    if (const auto gains = line.options.find("--gains"); gains != line.options.end()) {
        kinds.clear();
        std::string_view list = gains->second;
        while (true) {
            const std::size_t comma = list.find(',');
            const std::optional<gain_kind> kind = gain_kind_named(list.substr(0, comma));
            if (!kind) {
                complain("--gains: '" + std::string(list.substr(0, comma)) +
                         "' is none of reported, settled and fixed-point");
                return design_usage;
            }
            kinds.push_back(*kind);
            if (comma == std::string_view::npos) {
                break;
            }
            list.remove_prefix(comma + 1);
        }
    }
    bool settle = false;
    for (const gain_kind kind : kinds) {
        settle = settle || kind == gain_kind::settled;
    }
    int number = 0;
    bool too_long = false;
    while (const std::optional<std::string> text = next_line(stdin, too_long)) {
        ++number;
        const argument_line split = split_argument_line(*text);
        std::string out;
        if (too_long) {
            out = sweep_error_json(number, "the line is longer than " + std::to_string(longest_line) + " bytes");
        } else if (!split.error.empty()) {
            out = sweep_error_json(number, split.error);
        } else if (split.arguments.empty()) {
            continue;  // a blank line
        } else {
            const std::optional<program_gains> run = run_program_named(line.program, split.arguments, settle);
            out = sweep_json(number, *run, kinds);
        }
        if (!write_out(out)) {
            return design_output_failed;
        }
    }
    if (std::ferror(stdin) != 0) {
        complain("standard input could not be read");
        return design_unreadable_file;
    }
    return design_done;
}

}  // namespace altfil::design
