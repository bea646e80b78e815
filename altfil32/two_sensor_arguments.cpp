#include "two_sensor_arguments.hpp"

#include "argument_conversion.hpp"
#include "extended.hpp"

namespace altfil {

two_sensor_inputs two_sensor_inputs_from(std::span<const char* const> arguments) noexcept {
    const double sample_rate = convert_argument(arguments[0]);
    const double accel_noise = convert_argument(arguments[1]);
    const double pressure_noise = convert_argument(arguments[2]);
    const double noise_ratio = convert_argument(arguments[3]);

    two_sensor_inputs inputs{};
    inputs.sample_period = to_double(extended(1.0) / sample_rate);
    inputs.acceleration_variance = to_double(extended(accel_noise) * accel_noise);
    inputs.altitude_variance = to_double(extended(pressure_noise) * pressure_noise);
    inputs.model_variance = to_double(extended(inputs.acceleration_variance) / noise_ratio);
    return inputs;
}

}  // namespace altfil
