/*
 * Sorts a subcommand's texts in one pass into program, options and arguments. It prints nothing:
 * the caller must test error before it uses the rest.
 */
#include "altfil-design/run_arguments.hpp"

#include <algorithm>

namespace altfil::design {

run_command_line read_run_command_line(std::span<const char* const> texts, std::span<const std::string_view> flags,
                                       std::span<const std::string_view> valued) {
    run_command_line line;
    if (texts.empty()) {
        line.error = "no program named: altfil32 or altfil31";
        return line;
    }
    // Taken unseen, even if it looks like an option.
    line.program = texts[0];
    bool options_end = false;
    for (std::size_t i = 1; i < texts.size(); ++i) {
        const std::string_view text = texts[i];
        // Only the first -- is dropped; a second one becomes an argument.
        if (!options_end && text == "--") {
            options_end = true;
            continue;
        }
        if (!options_end && std::find(flags.begin(), flags.end(), text) != flags.end()) {
            line.options[std::string(text)] = "";
            continue;
        }
        if (!options_end) {
            bool taken = false;
            for (const std::string_view name : valued) {
                if (text == name) {
                    if (i + 1 >= texts.size()) {
                        line.error = std::string(name) + " needs a value";
                        return line;
                    }
                    // The next text is the value whatever it is, even -- or an option's name. A
                    // repeated option keeps its last value.
                    line.options[std::string(name)] = texts[++i];
                    taken = true;
                    break;
                }
                // For "--rates=50", text[7] is the = and the value starts at 8. The size test
                // comes first to keep that index in range; "--rates=" gives an empty value.
                if (text.size() > name.size() && text.substr(0, name.size()) == name && text[name.size()] == '=') {
                    line.options[std::string(name)] = std::string(text.substr(name.size() + 1));
                    taken = true;
                    break;
                }
            }
            if (taken) {
                continue;
            }
        }
        line.arguments.emplace_back(text);
    }
    return line;
}

}  // namespace altfil::design
