#pragma once
// altfil31's whole computation: from its three argument texts to its report.

#include <cstdint>
#include <span>
#include <string_view>

#include "text/command_line.hpp"
#include "filter/pass_bound.hpp"

namespace altfil {

inline constexpr std::string_view single_sensor_usage =
    "Usage: altfil <sample rate> <measurement noise> <measurement/model noise ratio>\n";

// Converts the three arguments, runs the iteration (at most `max_passes`
// passes; the program always uses the pass bound) and formats the report;
// the result also tells whether the run converged and whether every gain is
// a finite number, from which report_status chooses the exit status.
finished_report single_sensor_program(std::span<const char* const> arguments, std::int32_t max_passes = pass_bound);

}  // namespace altfil
