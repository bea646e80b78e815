#include "altfil32/two_sensor_program.hpp"

#include "altfil32/two_sensor_arguments.hpp"
#include "altfil32/two_sensor_iteration.hpp"
#include "altfil32/two_sensor_report.hpp"

namespace altfil {

finished_report two_sensor_program(std::span<const char* const> arguments, std::int32_t max_passes) {
    const two_sensor_inputs inputs = two_sensor_inputs_from(arguments);
    const two_sensor_result result = run_two_sensor_iteration(inputs, max_passes);
    return {two_sensor_report(inputs, arguments[0], result), result.converged, all_finite(result.gain.in_row_order())};
}

}  // namespace altfil
