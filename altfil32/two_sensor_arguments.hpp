#pragma once
// altfil32's four arguments as the filter's inputs.

#include <span>

#include "altfil32/two_sensor_iteration.hpp"

namespace altfil {

// Converts the arguments in their order (sample rate, accelerometer noise,
// pressure-altitude noise, measurement/model noise ratio) and derives
//   sample_period = 1 / a1, acceleration_variance = a2 * a2,
//   altitude_variance = a3 * a3, model_variance = acceleration_variance / a4.
// Expects exactly four arguments.
two_sensor_inputs two_sensor_inputs_from(std::span<const char* const> arguments);

}  // namespace altfil
