#pragma once
// What `altfil-design response` and `sweep` write, and the page shows: the
// response of each gain set of a program's run, as one JSON object or as
// text, and a sweep's line.

#include <string>
#include <vector>

#include "design/gains/program_gains.hpp"
#include "design/response/response.hpp"

namespace altfil::design {

// A gain set of a run, and how it behaves.
struct set_response {
    gain_kind kind;
    std::vector<double> values;  // K1 first
    response_analysis analysis;
};

// The three sets of a run with a report, reported, settled, fixed-point.
std::vector<set_response> responses_of(const program_gains& run);

// {"program", "arguments", "status", "passes", "sets": [{"gains", "values",
// "poles": [[re, im], ...], "stable", "step": {"rise_time", "overshoot",
// "settling_time", "velocity_peak", ...}, "bandwidth", "noise": {...}}, ...]}
// on one line, numbers that are not finite or not known as null.
std::string response_json(const program_gains& run, const std::vector<set_response>& sets);

// The same as text, for a reader.
std::string response_text(const program_gains& run, const std::vector<set_response>& sets);

// One line of a sweep: {"line", "arguments", "status", "passes", "sets":
// [{"gains", "values", "bytes": [[HI, LO], ...]}, ...]}, with the sets of
// `kinds`; HI and LO as the report prints them (lower-case hex texts).
std::string sweep_json(int line, const program_gains& run, const std::vector<gain_kind>& kinds);
// A line that could not be read: {"line", "error", "status": null}.
std::string sweep_error_json(int line, const std::string& error);

}  // namespace altfil::design
