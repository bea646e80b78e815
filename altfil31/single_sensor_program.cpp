#include "altfil31/single_sensor_program.hpp"

#include "altfil31/single_sensor_arguments.hpp"
#include "altfil31/single_sensor_iteration.hpp"
#include "altfil31/single_sensor_report.hpp"

namespace altfil {

finished_report single_sensor_program(std::span<const char* const> arguments, std::int32_t max_passes) {
    const single_sensor_inputs inputs = single_sensor_inputs_from(arguments);
    const single_sensor_result result = run_single_sensor_iteration(inputs, max_passes);
    return {single_sensor_report(inputs, result), result.converged, all_finite(result.gain)};
}

}  // namespace altfil
