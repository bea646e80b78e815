#pragma once
// The gain iteration of the single-sensor filter: every sample brings one
// measurement, the altitude.

#include <array>
#include <cstdint>

#include "pass_bound.hpp"

namespace altfil {

struct single_sensor_inputs {
    double sample_period;          // seconds between samples
    double measurement_variance;   // of the altitude measurement, square feet
    double model_variance;         // process noise, added to p_predict(2, 2)
};

// gain[0] corrects the altitude (reported as K1), gain[1] the velocity (K2),
// gain[2] the acceleration (K3).
using single_sensor_gains = std::array<double, 3>;

struct single_sensor_result {
    single_sensor_gains gain;  // of the last pass
    std::int32_t iterations;   // passes made
    bool converged;            // false when the run stopped at the pass bound
};

// Runs the passes from the starting covariance, gain_old 0 in every element,
// until a pass leaves no gain unconverged (there is no minimum number of
// passes), or `max_passes` passes have run without that.
single_sensor_result run_single_sensor_iteration(const single_sensor_inputs& inputs,
                                                 std::int32_t max_passes = pass_bound) noexcept;

}  // namespace altfil
