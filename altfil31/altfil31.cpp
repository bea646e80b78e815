// altfil31: steady-state gains of the three-state altitude filter with one
// measurement per sample, the altitude.

#include "command_line.hpp"
#include "single_sensor_arguments.hpp"
#include "single_sensor_iteration.hpp"
#include "single_sensor_report.hpp"

namespace {

altfil::finished_report compute(std::span<const char* const> arguments) {
    const altfil::single_sensor_inputs inputs = altfil::single_sensor_inputs_from(arguments);
    const altfil::single_sensor_result result = altfil::run_single_sensor_iteration(inputs);
    return {altfil::single_sensor_report(inputs, result), result.converged};
}

}  // namespace

int main(int argc, char** argv) {
    return altfil::run_program(argc, argv, 3,
                               "Usage: altfil <sample rate> <measurement noise> <measurement/model noise ratio>\n",
                               compute);
}
