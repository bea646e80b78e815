/*
 * Converts altfil32's four text arguments to doubles, then derives the sample period and the three
 * variances from them.
 */
#include "altfil32/two_sensor_arguments.hpp"

#include "text/argument_conversion.hpp"
#include "filter/noise_inputs.hpp"

namespace altfil {

two_sensor_inputs two_sensor_inputs_from(std::span<const char* const> arguments) {
    const double sample_rate = convert_argument(arguments[0]);
    const double accel_noise = convert_argument(arguments[1]);
    const double pressure_noise = convert_argument(arguments[2]);
    const double noise_ratio = convert_argument(arguments[3]);

    two_sensor_inputs inputs{};
    inputs.sample_period = sample_period_from(sample_rate);
    inputs.acceleration_variance = variance_from(accel_noise);
    inputs.altitude_variance = variance_from(pressure_noise);
    // Needs acceleration_variance to be set already, since the ratio divides it: noise 6 and ratio
    // 100 give 36 / 100 = 0.36.
    inputs.model_variance = model_variance_from(inputs.acceleration_variance, noise_ratio);
    return inputs;
}

}  // namespace altfil
