#pragma once
// The report lines both programs print alike.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "text/fixed_point.hpp"
#include "text/report_format.hpp"

namespace altfil {

// "#Kalman gains converged after %d iterations.\n#", or, for a run stopped at
// the pass bound, "#Kalman gains did not converge after %d iterations.\n#".
void append_pass_count(std::string& out, std::int32_t iterations, bool converged);

// "K1_HI = %x\n", "K1_LO = %x\n", then K2 and on, one pair per gain, the
// gains given in the order of their names K1, K2, ... (at most six).
template <std::size_t count>
void append_fixed_point_lines(std::string& out, const std::array<double, count>& gains_by_name) {
    static constexpr std::array<report_format<std::int32_t>, 6> hi_formats{
        "K1_HI = %x\n", "K2_HI = %x\n", "K3_HI = %x\n", "K4_HI = %x\n", "K5_HI = %x\n", "K6_HI = %x\n"};
    static constexpr std::array<report_format<std::int32_t>, 6> lo_formats{
        "K1_LO = %x\n", "K2_LO = %x\n", "K3_LO = %x\n", "K4_LO = %x\n", "K5_LO = %x\n", "K6_LO = %x\n"};
    static_assert(count <= hi_formats.size(), "the reports name at most six gains");
    for (std::size_t k = 0; k < count; ++k) {
        const fixed_point_gain fixed = encode_fixed_point(gains_by_name[k]);
        append_formatted(out, hi_formats[k], fixed.hi);
        append_formatted(out, lo_formats[k], fixed.lo);
    }
}

}  // namespace altfil
