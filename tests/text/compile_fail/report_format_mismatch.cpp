// A report format whose conversion takes another type than the value given
// with it: this file must not compile (test report_format_mismatch_is_refused).

#include <string>

#include "text/report_format.hpp"

int main() {
    std::string out;
    altfil::append_formatted(out, "#Kalman gains converged after %d iterations.\n", 179.0);
    return static_cast<int>(out.size());
}
