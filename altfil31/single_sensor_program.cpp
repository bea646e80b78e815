/*
 * Turns the filter's end state into the finished report: the text, the convergence flag and
 * whether every gain is finite.
 */
#include "altfil31/single_sensor_program.hpp"

#include "altfil31/single_sensor_report.hpp"

namespace altfil {

finished_report single_sensor_program::report(const inputs& in, std::span<const char* const>, const filter& f) {
    const single_sensor_result result = single_sensor_result_of(f);
    return {single_sensor_report(in, result), result.converged, all_finite(result.gain.in_row_order())};
}

}  // namespace altfil
