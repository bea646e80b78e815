#include "single_sensor_iteration.hpp"

#include "convergence.hpp"
#include "extended.hpp"
#include "filter_model.hpp"

namespace altfil {
namespace {

// The gains from column 0 of p_predict; each divisor is formed anew in
// extended precision and never stored.
single_sensor_gains measurement_gains(const matrix3& p, double measurement_variance) noexcept {
    const auto P = [&p](std::size_t i, std::size_t j) { return extended(p(i, j)); };
    single_sensor_gains gain;
    gain[0] = to_double(P(0, 0) / (P(0, 0) + measurement_variance));
    gain[1] = to_double(P(1, 0) / (P(0, 0) + measurement_variance));
    gain[2] = to_double(P(2, 0) / (P(0, 0) + measurement_variance));
    return gain;
}

// The new p_estimate, reading p_predict transposed:
//   row 0:      (1 - gain[0]) * p_predict(j, 0)
//   rows 1, 2:  p_predict(j, i) - (gain[i] * p_predict(j, 0))
// For an exactly symmetric p_predict this is p_predict - gain * (1 0 0) *
// p_predict; the computed p_predict is symmetric only up to rounding, and
// the results follow these formulas.
matrix3 measurement_update(const matrix3& p, const single_sensor_gains& gain) noexcept {
    const auto P = [&p](std::size_t i, std::size_t j) { return extended(p(i, j)); };
    matrix3 p_estimate;
    for (std::size_t j = 0; j < 3; ++j) {
        p_estimate(0, j) = to_double((1.0 - extended(gain[0])) * P(j, 0));
    }
    for (std::size_t i = 1; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            p_estimate(i, j) = to_double(P(j, i) - (extended(gain[i]) * P(j, 0)));
        }
    }
    return p_estimate;
}

}  // namespace

single_sensor_result run_single_sensor_iteration(const single_sensor_inputs& inputs,
                                                 std::int32_t max_passes) noexcept {
    const state_transition transition = build_state_transition(inputs.sample_period);
    matrix3 p_estimate = starting_covariance();
    single_sensor_result result{{}, 0, false};
    single_sensor_gains gain_old{0.0, 0.0, 0.0};
    pass_counters counters;

    while (counters.iterations < max_passes) {
        const matrix3 p_predict = time_update(p_estimate, transition, inputs.model_variance);
        result.gain = measurement_gains(p_predict, inputs.measurement_variance);
        p_estimate = measurement_update(p_predict, result.gain);
        test_convergence(result.gain, gain_old, counters);
        if (counters.unconverged == 0) {
            result.converged = true;
            break;
        }
    }
    result.iterations = counters.iterations;
    return result;
}

}  // namespace altfil
