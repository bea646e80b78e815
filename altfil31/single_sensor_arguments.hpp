#pragma once
// altfil31's three arguments as the filter's inputs.

#include <span>

#include "altfil31/single_sensor_iteration.hpp"

namespace altfil {

// Converts the arguments in their order (sample rate, measurement noise,
// measurement/model noise ratio) and derives
//   sample_period = 1 / a1, measurement_variance = a2 * a2,
//   model_variance = measurement_variance / a3.
// The ratio divides the variance, so the model noise is the measurement
// noise over the square root of the ratio. Expects exactly three arguments.
single_sensor_inputs single_sensor_inputs_from(std::span<const char* const> arguments);

}  // namespace altfil
