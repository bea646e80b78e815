#pragma once
// The poles with what the other analyses need of them (not part of the
// library's interface).

#include "design/response/response.hpp"

#include <optional>

namespace altfil::design::detail {

struct pole_analysis {
    pole_set set;
    // The smallest 1 − |p|² over the poles, from the eigenvalues μ = 1 − p of
    // M = I − A as 2 Re μ − |μ|², which keeps its digits where |p| is
    // close to 1. Positive for a stable set.
    double margin = 0.0;
    // The smallest |μ| = |1 − p|, the distance of a pole from z = 1.
    double nearest_to_one = 0.0;
};

std::optional<pole_analysis> analyse_poles(const gain_set& gains);

}  // namespace altfil::design::detail
