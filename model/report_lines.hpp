#pragma once
// The report lines both programs print alike.

#include <cstdint>
#include <span>
#include <string>

namespace altfil {

// "#Kalman gains converged after %d iterations.\n#", or, for a run stopped at
// the pass bound, "#Kalman gains did not converge after %d iterations.\n#".
void append_pass_count(std::string& out, std::int32_t iterations, bool converged);

// "K1_HI = %x\n", "K1_LO = %x\n", then K2 and on, one pair per gain, the
// gains given in the order of their names K1, K2, ... (at most six).
void append_fixed_point_lines(std::string& out, std::span<const double> gains_by_name);

}  // namespace altfil
