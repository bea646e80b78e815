/*
 * The help text of altfil31, put together from its own wording and pieces taken from
 * text/help_text.hpp.
 */
#pragma once
// altfil31's `--help` text, printed after its usage line.

#include <array>
#include <string_view>

#include "text/help_text.hpp"

namespace altfil {

// An array, because named string_view constants cannot be joined the way adjacent literals are.
// The count must match: a larger one would leave empty pieces, a smaller one does not compile.
inline constexpr std::array<std::string_view, 4> single_sensor_help{
    "Prints the steady-state gains of a three-state altitude Kalman filter with\n"
    "one measurement per sample, the altitude, in decimal and as 16-bit\n"
    "fixed-point fractions.\n"
    "\n"
    "  sample rate                    samples per second (1/s)\n"
    "  measurement noise              standard deviation of the altitude\n"
    "                                 measurement noise (feet)\n"
    "  measurement/model noise ratio  measurement noise variance over the\n"
    "                                 model (process) noise variance (no unit)\n"
    "\n",
    help_argument_reading,
    help_options_and_statuses,
    "\n"
    "Example: altfil31 100 15 2000\n"
    "Full documentation: man altfil31\n",
};

}  // namespace altfil
