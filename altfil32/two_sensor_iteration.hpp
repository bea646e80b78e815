#pragma once
// The gain iteration of the two-sensor filter: every sample brings an
// altitude from the pressure sensor and an acceleration from the
// accelerometer, with uncorrelated noises.

#include <cstdint>

#include "filter/convergence.hpp"
#include "number/extended.hpp"
#include "filter/filter_model.hpp"
#include "filter/matrix.hpp"
#include "filter/pass_bound.hpp"
#include "filter/matrix.hpp"

namespace altfil {

struct two_sensor_inputs {
    double sample_period;           // seconds between samples
    double altitude_variance;       // of the altitude measurement, square feet
    double acceleration_variance;   // of the acceleration measurement, (ft/s^2)^2
    double model_variance;          // process noise, added to p_predict(2, 2)
};

// gain(state, measurement): column 0 weights the altitude measurement,
// column 1 the acceleration measurement (the names the report gives them
// are in two_sensor_program.hpp).
using two_sensor_gains = matrix<3, 2>;

// The filter's covariance equations, one pass at a time, from the starting
// covariance and gain_old 0.001 in every element.
class two_sensor_filter {
public:
    explicit two_sensor_filter(const two_sensor_inputs& inputs) noexcept;

    // One pass: the time update, the six gains, the covariance update and
    // the convergence test.
    void pass() noexcept;

    // The end condition: at least 100 passes, the latest of which left no
    // gain unconverged.
    bool converged() const noexcept;

    std::int32_t iterations() const noexcept { return counters_.iterations; }
    // Counts `passes` more passes without making them: whole rounds of a run
    // whose state repeats, after which the state is as it is now. The count
    // stays within the pass bound.
    void count_repeated_passes(std::int32_t passes) noexcept { counters_.iterations += passes; }
    const two_sensor_gains& gain() const noexcept { return gain_.doubles(); }
    const matrix3& p_estimate() const noexcept { return p_estimate_.doubles(); }

private:
    // The three variances, widened once for every pass.
    extended altitude_variance_;
    extended acceleration_variance_;
    extended model_variance_;
    state_transition transition_;
    state_matrix<3, 3> p_estimate_;
    state_matrix<3, 2> gain_;
    two_sensor_gains gain_old_;
    pass_counters counters_;
};

struct two_sensor_result {
    matrix3 p_estimate;        // after the measurement update of the last pass
    two_sensor_gains gain;     // of the last pass
    std::int32_t iterations;   // passes made
    bool converged;            // false when the run stopped at the pass bound
};

// The filter's state where a run ended, for the report.
two_sensor_result two_sensor_result_of(const two_sensor_filter& filter) noexcept;

// Runs the passes until the end condition holds, or `max_passes` passes
// have run without it. A run whose state comes back to one it had counts
// its whole rounds to the bound without making them; the result is that
// of every pass made.
two_sensor_result run_two_sensor_iteration(const two_sensor_inputs& inputs,
                                           std::int32_t max_passes = pass_bound) noexcept;

}  // namespace altfil
