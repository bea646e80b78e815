#pragma once
// The report of altfil31.

#include <string>

#include "altfil31/single_sensor_iteration.hpp"

namespace altfil {

// Sixteen lines: the noise values used, the pass count, the three gains with
// ten decimals and their six fixed-point lines. No units, no echo of the
// sample rate, no statistics of the estimates.
std::string single_sensor_report(const single_sensor_inputs& inputs, const single_sensor_result& result);

}  // namespace altfil
