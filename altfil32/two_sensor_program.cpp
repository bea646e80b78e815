/*
 * Turns the filter's end state into the finished report, passing on the sample rate as typed
 * because the inputs keep only the period.
 */
#include "altfil32/two_sensor_program.hpp"

#include "altfil32/two_sensor_report.hpp"

namespace altfil {

finished_report two_sensor_program::report(const inputs& in, std::span<const char* const> arguments,
                                           const filter& f) {
    const two_sensor_result result = two_sensor_result_of(f);
    return {two_sensor_report(in, arguments[0], result), result.converged, all_finite(result.gain.in_row_order())};
}

}  // namespace altfil
