#pragma once
// The report of altfil32.

#include <string>
#include <string_view>

#include "altfil32/two_sensor_iteration.hpp"

namespace altfil {

// The 30 printed rows: the noise values used, the sample rate as typed, the
// standard deviations of the estimated outputs, the pass count, the six
// decimal gains in row order and the twelve fixed-point lines, K1 to K6.
std::string two_sensor_report(const two_sensor_inputs& inputs, std::string_view sample_rate_text,
                              const two_sensor_result& result);

}  // namespace altfil
