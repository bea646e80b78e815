// altfil32: steady-state gains of the three-state altitude filter with two
// measurements per sample, pressure altitude and acceleration.

#include "command_line.hpp"
#include "two_sensor_arguments.hpp"
#include "two_sensor_iteration.hpp"
#include "two_sensor_report.hpp"

namespace {

altfil::finished_report compute(std::span<const char* const> arguments) {
    const altfil::two_sensor_inputs inputs = altfil::two_sensor_inputs_from(arguments);
    const altfil::two_sensor_result result = altfil::run_two_sensor_iteration(inputs);
    return {altfil::two_sensor_report(inputs, arguments[0], result), result.converged};
}

}  // namespace

int main(int argc, char** argv) {
    return altfil::run_program(
        argc, argv, 4, "Usage: altfil <sample rate> <accel noise> <pressure noise> <measurement/model noise ratio>\n",
        compute);
}
