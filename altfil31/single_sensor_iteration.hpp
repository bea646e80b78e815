#pragma once
// The gain iteration of the single-sensor filter: every sample brings one
// measurement, the altitude.

#include <array>
#include <cstdint>

#include "filter/convergence.hpp"
#include "filter/filter_model.hpp"
#include "filter/pass_bound.hpp"
#include "filter/matrix.hpp"

namespace altfil {

struct single_sensor_inputs {
    double sample_period;          // seconds between samples
    double measurement_variance;   // of the altitude measurement, square feet
    double model_variance;         // process noise, added to p_predict(2, 2)
};

// gain(state, 0): gain(0, 0) corrects the altitude (reported as K1),
// gain(1, 0) the velocity (K2), gain(2, 0) the acceleration (K3).
using single_sensor_gains = matrix<3, 1>;

// The filter's covariance equations, one pass at a time, from the starting
// covariance and gain_old 0 in every element.
class single_sensor_filter {
public:
    explicit single_sensor_filter(const single_sensor_inputs& inputs) noexcept;

    // One pass: the time update, the three gains, the measurement update
    // and the convergence test.
    void pass() noexcept;

    // The end condition: the latest pass left no gain unconverged. There is
    // no minimum number of passes.
    bool converged() const noexcept;

    std::int32_t iterations() const noexcept { return counters_.iterations; }
    // Counts `passes` more passes without making them: whole rounds of a run
    // whose state repeats, after which the state is as it is now. The count
    // stays within the pass bound.
    void count_repeated_passes(std::int32_t passes) noexcept { counters_.iterations += passes; }
    const single_sensor_gains& gain() const noexcept { return gain_.doubles(); }
    const matrix3& p_estimate() const noexcept { return p_estimate_.doubles(); }

private:
    // The two variances, widened once for every pass.
    extended measurement_variance_;
    extended model_variance_;
    state_transition transition_;
    state_matrix<3, 3> p_estimate_;
    state_matrix<3, 1> gain_;
    single_sensor_gains gain_old_;
    pass_counters counters_;
};

struct single_sensor_result {
    single_sensor_gains gain;  // of the last pass
    std::int32_t iterations;   // passes made
    bool converged;            // false when the run stopped at the pass bound
};

// The filter's state where a run ended, for the report.
single_sensor_result single_sensor_result_of(const single_sensor_filter& filter) noexcept;

// Runs the passes until the end condition holds, or `max_passes` passes
// have run without it. A run whose state comes back to one it had counts
// its whole rounds to the bound without making them; the result is that
// of every pass made.
single_sensor_result run_single_sensor_iteration(const single_sensor_inputs& inputs,
                                                 std::int32_t max_passes = pass_bound) noexcept;

}  // namespace altfil
