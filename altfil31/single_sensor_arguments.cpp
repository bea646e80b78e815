/*
 * Converts altfil31's argument texts to numbers and derives from them the period and variances the
 * filter runs on.
 */
#include "altfil31/single_sensor_arguments.hpp"

#include "text/argument_conversion.hpp"
#include "filter/noise_inputs.hpp"

namespace altfil {

single_sensor_inputs single_sensor_inputs_from(std::span<const char* const> arguments) {
    const double sample_rate = convert_argument(arguments[0]);
    const double measurement_noise = convert_argument(arguments[1]);
    const double noise_ratio = convert_argument(arguments[2]);

    single_sensor_inputs inputs{};
    inputs.sample_period = sample_period_from(sample_rate);
    inputs.measurement_variance = variance_from(measurement_noise);
    // Needs measurement_variance set first. Arguments 100 15 2000 give a period of 0.01, a
    // variance of 225 and 225 / 2000 = 0.1125 here.
    inputs.model_variance = model_variance_from(inputs.measurement_variance, noise_ratio);
    return inputs;
}

}  // namespace altfil
