/*
 * Two constant texts that main prints: the usage goes alone to standard error when no argument is
 * given, and to standard output ahead of the help for --help.
 */
#pragma once
// altfil-design's usage and help.

#include <string_view>

namespace altfil::design {

// main hands data() to fputs, which reads up to a terminating zero. The view must therefore cover
// a whole string literal, never a part of one.
inline constexpr std::string_view design_usage_text =
    "Usage: altfil-design log FILE [options]\n"
    "       altfil-design response PROGRAM ARGUMENTS... [--json]\n"
    "       altfil-design header PROGRAM ARGUMENTS... [--settled] [--prefix NAME] [--rates R1,R2,...]\n"
    "       altfil-design sweep PROGRAM [--gains reported,settled,fixed-point]\n";

// Opens with a line end so that a blank line parts it from the usage. The exit statuses repeat
// design_status and change with it.
inline constexpr std::string_view design_help_text =
    "\n"
    "Chooses the inputs of altfil32 and altfil31 and judges their gains.\n"
    "PROGRAM is altfil32 or altfil31; its ARGUMENTS are read exactly as that\n"
    "program reads them (after a lone -- every text is one of them).\n"
    "\n"
    "  log       measures the sample rate and the noise of a flight log (CSV),\n"
    "            suggests a tuning and replays the filter on it\n"
    "  response  the poles, step response, bandwidth and noise of the reported,\n"
    "            settled and fixed-point gains\n"
    "  header    the gains as a C header of 16-bit fractions\n"
    "  sweep     argument lists on standard input, one a line: one JSON line each\n"
    "\n"
    "Exit status: 0 done; 1 wrong command line; 2 the run stopped at the pass\n"
    "bound; 3 output failed; 4 some gain is NaN or infinite; 5 some gain has no\n"
    "16-bit fraction (header); 6 the file cannot be read; 7 the log cannot be\n"
    "used (log).\n"
    "Full documentation: man altfil-design\n";

}  // namespace altfil::design
