#pragma once
// What the design tools say of the page's run, by their own code
// (design/): the response of its three gain sets (reported, settled,
// fixed-point) as `altfil-design response --json` writes it, the altitude
// estimate's step response of each set for the chart, the settled gains'
// bytes as the report prints bytes, and the C header `altfil-design header
// PROGRAM ARGS` prints.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "web/session/page_calculation.hpp"

namespace altfil::web {

// The altitude estimate of a set after a unit step in the measured
// altitude (the filter at rest at sample 0, the step from sample 1 on), at
// a bounded number of points: each sample while there are few, else the
// least and greatest estimate of each group of samples, in the order they
// came. Empty for a set without a step response (unstable).
struct step_curve {
    std::vector<double> time;      // s
    std::vector<double> altitude;  // ft per ft of step
};

struct page_design {
    std::string response_json;
    std::string header;
    bool header_has_error = false;
    // Per gain, K1 first: HI and LO of the settled gains, lower-case hex.
    std::vector<std::array<std::string, 2>> settled_bytes;
    // reported, settled, fixed-point.
    std::array<step_curve, 3> step;
};

// The most points of a step curve.
inline constexpr std::size_t step_curve_points = 800;

// For a finished calculation of `program` on these texts (its arguments):
// nothing where the program printed no report (a wrong count, --help).
// The settled gains are the calculation's own; the run's report and its
// inputs are made again by run_program_named, without the continuation.
std::optional<page_design> design_of(std::string_view program, std::span<const std::string> texts,
                                     const page_calculation& calculation);

}  // namespace altfil::web
