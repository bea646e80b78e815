// altfil-design header PROGRAM ARGUMENTS... [--settled] [--prefix NAME] [--rates R1,R2,...]

#include <array>
#include <string_view>

#include "altfil-design/design_commands.hpp"
#include "altfil-design/program_run_command.hpp"
#include "design/gains/argument_line.hpp"
#include "design/gains/c_header.hpp"

namespace altfil::design {
namespace {

// A rate of --rates: digits with at most one decimal point, as the name
// part it gives ("100" -> "100HZ_", "0.5" -> "0_5HZ_"), or nothing.
std::optional<std::string> name_part_of(std::string_view rate) {
    // With no point, find and rfind both give npos and so agree; "1.2.3" gives 1 and 3 and is
    // refused. Signs and exponents are refused too, but ".5" and "5." pass, as "_5HZ_" and
    // "5_HZ_".
    if (rate.empty() || rate.find_first_not_of("0123456789.") != std::string_view::npos ||
        rate.find('.') != rate.rfind('.') || rate == ".") {
        return std::nullopt;
    }
    std::string part(rate);
    for (char& c : part) {
        c = c == '.' ? '_' : c;
    }
    return part + "HZ_";
}

}  // namespace

// Every run is made before anything is written, so a wrong option, rate or argument count leaves
// standard output empty.
int header_command(std::span<const char* const> arguments) {
    static constexpr std::array<std::string_view, 1> flags{"--settled"};
    static constexpr std::array<std::string_view, 2> valued{"--prefix", "--rates"};
    const run_command_line line = read_run_command_line(arguments, flags, valued);
    if (!line.error.empty()) {
        complain(line.error);
        return design_usage;
    }
    c_header_options options;
    options.gains = line.options.contains("--settled") ? gain_kind::settled : gain_kind::reported;
    // Taken from the texts as given, not from the parsed line, which no longer has the options in
    // their places.
    options.command = "altfil-design header " + shell_words(arguments);
    if (const auto prefix = line.options.find("--prefix"); prefix != line.options.end()) {
        if (!is_name_prefix(prefix->second)) {
            complain("--prefix '" + prefix->second + "' cannot begin a C name: a letter or _, then letters, digits or _");
            return design_usage;
        }
        options.prefix = prefix->second;
    }
    // One run, or one a rate with the rate as the program's first argument.
    std::vector<std::pair<std::string, run_command_line>> runs;
    if (const auto rates = line.options.find("--rates"); rates != line.options.end()) {
        std::string_view list = rates->second;
        while (true) {
            // Without a comma, substr(0, npos) takes the whole remainder, the last rate. An empty
            // item, as in "50,,100" or after a trailing comma, fails in name_part_of.
            const std::size_t comma = list.find(',');
            const std::string_view rate = list.substr(0, comma);
            const std::optional<std::string> part = name_part_of(rate);
            if (!part) {
                complain("--rates: '" + std::string(rate) + "' is no rate: digits with at most one decimal point");
                return design_usage;
            }
            // Each rate replaces the first argument rather than going in front of it: --rates
            // 50,100 with arguments 1 15 2000 runs 50 15 2000 and 100 15 2000.
            run_command_line at_rate = line;
            // Makes element 0 exist before it is assigned.
            if (at_rate.arguments.empty()) {
                at_rate.arguments.emplace_back();
            }
            at_rate.arguments[0] = std::string(rate);
            runs.emplace_back(*part, at_rate);
            if (comma == std::string_view::npos) {
                break;
            }
            list.remove_prefix(comma + 1);
        }
    } else {
        runs.emplace_back("", line);
    }
    std::vector<program_gains> made;
    made.reserve(runs.size());
    for (const auto& [part, command] : runs) {
        std::optional<program_gains> run = run_for_command(command, options.gains == gain_kind::settled);
        if (!run) {
            return design_usage;
        }
        made.push_back(std::move(*run));
    }
    std::vector<c_header_set> sets;
    int status = design_done;
    for (std::size_t i = 0; i < made.size(); ++i) {
        // The set points into made, which is complete by now; adding to made after this could move
        // its elements and leave the pointers dangling.
        sets.push_back({&made[i], runs[i].first});
        const int run_status = status_of_run(made[i]);
        // The highest status wins: runs ending in 0, 4 and 2 give 4.
        status = run_status > status ? run_status : status;
    }
    const c_header header = make_c_header(sets, options);
    if (!write_out(header.text)) {
        return design_output_failed;
    }
    // Tested after the write, so the header with its #error is already out; status 5 then replaces
    // a 2 or 4 from the runs.
    if (header.has_error) {
        complain("some gain has no 16-bit fraction: the header holds an #error that says which");
        return design_no_fraction;
    }
    return status;
}

}  // namespace altfil::design
