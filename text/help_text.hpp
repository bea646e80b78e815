#pragma once
// The parts of both programs' `--help` text that are the same for both: how
// an argument text is read, the options and the exit statuses. Each
// program's help puts its own description, arguments and example around
// them (two_sensor_help.hpp, single_sensor_help.hpp).

#include <string_view>

namespace altfil {

inline constexpr std::string_view help_argument_reading =
    "Each argument is read as a decimal number: leading blanks and tabs are\n"
    "skipped, then an optional sign, digits with at most one decimal point and\n"
    "an optional exponent are read, and the rest of the text is ignored. A text\n"
    "without digits reads as 0; inf, nan and hexadecimal are not read. No value\n"
    "is rejected: infinities and NaN run through to the report.\n";

inline constexpr std::string_view help_options_and_statuses =
    "\n"
    "  --help     print this help and exit (as the only argument)\n"
    "  --version  print the version and exit (as the only argument)\n"
    "\n"
    "Exit status:\n"
    "  0  a complete report of gains that converged\n"
    "  1  wrong arguments: only the usage line was printed\n"
    "  2  a complete report of a run stopped after 10000000 passes, all gains\n"
    "     finite\n"
    "  3  the report could not be made or written\n"
    "  4  a complete report in which some gain is NaN or infinite\n";

}  // namespace altfil
