#pragma once
// What `altfil-design log` writes, and the page shows: a summary of a log
// and of the filter designed from it, as text or as one JSON object, and
// every sample with the three gain sets' estimates as CSV.

#include <string>
#include <string_view>

#include "design/log/flight_log.hpp"
#include "design/tuning/log_design.hpp"

namespace altfil::design {

// `name` names the log (its file) in the summary.
std::string log_text(std::string_view name, const flight_log& log, const log_design& design);

// {"samples", "sample_rate", "rest": {"from", "to"} | null, "altitude_noise",
// "acceleration_noise", "acceleration_offset", "ratio", "program",
// "arguments", "measured_apogee": {"time", "altitude"}, "tuning": [...],
// "replays": [{"gains", "values", "apogee": {"time", "altitude"},
// "largest_error"}, ...], ...} on one line. Times in seconds on the log's
// clock, altitudes in feet.
std::string log_json(std::string_view name, const flight_log& log, const log_design& design);

// time, the measured altitude and acceleration, then each set's altitude,
// velocity and acceleration estimates, one row a sample.
std::string log_csv(const flight_log& log, const log_design& design);

// The verdict's word: "on time", "early", "late", "none", "-".
std::string_view verdict_word(apogee_verdict verdict) noexcept;

}  // namespace altfil::design
