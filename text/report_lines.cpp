/*
 * Appends the pass count in one of two wordings, ending in a # that opens the following line.
 */
#include "text/report_lines.hpp"

namespace altfil {

void append_pass_count(std::string& out, std::int32_t iterations, bool converged) {
    if (converged) {
        append_formatted(out, "#Kalman gains converged after %d iterations.\n#", iterations);
    } else {
        append_formatted(out, "#Kalman gains did not converge after %d iterations.\n#", iterations);
    }
}

}  // namespace altfil
