#pragma once
// The gains as a C header for fixed-point filter code: for each gain the
// 16-bit fraction trunc(gain × 65536), which is HI × 256 + LO of the
// report's bytes, and the gain to 17 significant digits. It compiles as C99
// and as C++ and can be included twice.

#include <string>
#include <string_view>
#include <vector>

#include "design/gains/program_gains.hpp"

namespace altfil::design {

struct c_header_options {
    std::string prefix = "ALTFIL_";       // of every name the header defines
    gain_kind gains = gain_kind::reported;  // reported or settled
    std::string command;                  // the command line that made it, for its comment
};

// One set of the header: a program's run, and the part of the names that
// tells it from the others (empty for a header of one set, "100HZ_" for a
// header of one set a rate).
struct c_header_set {
    const program_gains* run;
    std::string name_part;
};

struct c_header {
    std::string text;
    // Some gain is NaN, infinite or outside [0, 1): it has no 16-bit
    // fraction, and the header holds an #error that says so.
    bool has_error = false;
};

// Whether `prefix` can begin a C name: a letter or an underscore, then
// letters, digits and underscores (possibly none).
bool is_name_prefix(std::string_view prefix) noexcept;

// The header of these sets, each a run with a report. The texts of the
// command and the arguments appear only inside comments, with any "*/",
// line end or other control character in them written so that it neither
// ends the comment nor breaks the line.
c_header make_c_header(const std::vector<c_header_set>& sets, const c_header_options& options);

}  // namespace altfil::design
