/*
 * Appends the pass-count line and the fixed-point gain lines to a report string. Both functions
 * choose a format and leave the conversion to append_formatted, while encode_fixed_point splits
 * each gain into its two integers.
 */
#include "report_lines.hpp"

#include <array>
#include <stdexcept>
#include <string_view>

#include "fixed_point.hpp"
#include "report_format.hpp"

namespace altfil {

void append_pass_count(std::string& out, std::int32_t iterations, bool converged) {
    append_formatted(out,
                     converged ? "#Kalman gains converged after %d iterations.\n#"
                               : "#Kalman gains did not converge after %d iterations.\n#",
                     {iterations});
}

void append_fixed_point_lines(std::string& out, std::span<const double> gains_by_name) {
    static constexpr std::array<std::string_view, 6> hi_formats{
        "K1_HI = %x\n", "K2_HI = %x\n", "K3_HI = %x\n", "K4_HI = %x\n", "K5_HI = %x\n", "K6_HI = %x\n"};
    static constexpr std::array<std::string_view, 6> lo_formats{
        "K1_LO = %x\n", "K2_LO = %x\n", "K3_LO = %x\n", "K4_LO = %x\n", "K5_LO = %x\n", "K6_LO = %x\n"};
    // Checked before the loop, so too many gains throw with nothing appended and the format arrays
    // are not read past their end.
    if (gains_by_name.size() > hi_formats.size()) {
        throw std::logic_error("more gains than fixed-point names");
    }
    for (std::size_t k = 0; k < gains_by_name.size(); ++k) {
        // A gain of 2.5 gives hi 640, printed as 280, and lo 0; a gain of -1 prints ffffff00 and
        // 0.
        const fixed_point_gain fixed = encode_fixed_point(gains_by_name[k]);
        append_formatted(out, hi_formats[k], {fixed.hi});
        append_formatted(out, lo_formats[k], {fixed.lo});
    }
}

}  // namespace altfil
