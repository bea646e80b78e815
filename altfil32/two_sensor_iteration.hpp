#pragma once
// The gain iteration of the two-sensor filter: every sample brings an
// altitude from the pressure sensor and an acceleration from the
// accelerometer, with uncorrelated noises.

#include <cstdint>

#include "matrix.hpp"
#include "pass_bound.hpp"

namespace altfil {

struct two_sensor_inputs {
    double sample_period;           // seconds between samples
    double altitude_variance;       // of the altitude measurement, square feet
    double acceleration_variance;   // of the acceleration measurement, (ft/s^2)^2
    double model_variance;          // process noise, added to p_predict(2, 2)
};

// gain(state, measurement): column 0 weights the altitude measurement,
// column 1 the acceleration measurement. The report calls them
// K1 = (0,0), K2 = (1,0), K3 = (2,0), K4 = (0,1), K5 = (1,1), K6 = (2,1).
using two_sensor_gains = matrix<3, 2>;

struct two_sensor_result {
    matrix3 p_estimate;        // after the measurement update of the last pass
    two_sensor_gains gain;     // of the last pass
    std::int32_t iterations;   // passes made
    bool converged;            // false when the run stopped at the pass bound
};

// Runs the passes from the starting covariance, gain_old 0.001 in every
// element, until at least 100 passes have run and a pass leaves no gain
// unconverged, or `max_passes` passes have run without that.
two_sensor_result run_two_sensor_iteration(const two_sensor_inputs& inputs,
                                           std::int32_t max_passes = pass_bound) noexcept;

}  // namespace altfil
