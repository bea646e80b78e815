/*
 * Holds altfil32's help text as four pieces in print order: its own description and arguments, two
 * pieces from text/help_text.hpp, and a closing example.
 */
#pragma once
// altfil32's `--help` text, printed after its usage line.

#include <array>
#include <string_view>

#include "text/help_text.hpp"

namespace altfil {

// Neighbouring literals join into one piece, and only the commas separate pieces. The size is
// written out, so another piece needs a larger number, while a number too large would compile and
// leave an empty view at the end.
inline constexpr std::array<std::string_view, 4> two_sensor_help{
    "Prints the steady-state gains of a three-state altitude Kalman filter with\n"
    "two measurements per sample, pressure altitude and acceleration, in decimal\n"
    "and as 16-bit fixed-point fractions.\n"
    "\n"
    "  sample rate                    samples per second (1/s)\n"
    "  accel noise                    standard deviation of the accelerometer\n"
    "                                 noise (feet/sec/sec)\n"
    "  pressure noise                 standard deviation of the pressure-altitude\n"
    "                                 noise (feet)\n"
    "  measurement/model noise ratio  accelerometer noise variance over the\n"
    "                                 model (process) noise variance (no unit)\n"
    "\n",
    help_argument_reading,
    help_options_and_statuses,
    "\n"
    "Example: altfil32 20 6 15 100\n"
    "Full documentation: man altfil32\n",
};

}  // namespace altfil
