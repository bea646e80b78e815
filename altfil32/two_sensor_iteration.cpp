#include "two_sensor_iteration.hpp"

#include "convergence.hpp"
#include "extended.hpp"
#include "filter_model.hpp"

namespace altfil {
namespace {

constexpr std::int32_t minimum_passes = 100;

// The gains of one pass from p_predict, through the innovation covariance
// [[P00 + Ra, P02], [P20, P22 + Rc]] inverted by cofactors. Every line is one
// stored result, evaluated as written: gain(0,1) is not reduced to
// Ra * P02 / determinant, nor gain(2,0) to Rc * P20 / determinant.
two_sensor_gains measurement_gains(const matrix3& p, double ra, double rc) noexcept {
    const auto P = [&p](std::size_t i, std::size_t j) { return extended(p(i, j)); };

    const double determinant = to_double(((P(0, 0) + ra) * (P(2, 2) + rc)) - (P(2, 0) * P(0, 2)));

    two_sensor_gains gain;
    gain(0, 0) = to_double((((P(2, 2) + rc) * P(0, 0)) - (P(0, 2) * P(2, 0))) / determinant);
    gain(0, 1) = to_double((((-P(0, 2)) * P(0, 0)) + ((P(0, 0) + ra) * P(0, 2))) / determinant);
    gain(1, 0) = to_double((((P(2, 2) + rc) * P(1, 0)) - (P(1, 2) * P(2, 0))) / determinant);
    gain(1, 1) = to_double((((-P(0, 2)) * P(1, 0)) + ((P(0, 0) + ra) * P(1, 2))) / determinant);
    gain(2, 0) = to_double((((P(2, 2) + rc) * P(2, 0)) - (P(2, 2) * P(2, 0))) / determinant);
    gain(2, 1) = to_double((((-P(0, 2)) * P(2, 0)) + ((P(0, 0) + ra) * P(2, 2))) / determinant);
    return gain;
}

// p_estimate = (I - gain * H) * p_predict, H selecting altitude and
// acceleration: the altitude gain of each row multiplies row 0 of p_predict,
// the acceleration gain row 2.
matrix3 covariance_update(const matrix3& p, const two_sensor_gains& gain) noexcept {
    const auto P = [&p](std::size_t i, std::size_t j) { return extended(p(i, j)); };
    const auto K = [&gain](std::size_t i, std::size_t j) { return extended(gain(i, j)); };

    matrix3 p_estimate;
    for (std::size_t j = 0; j < 3; ++j) {
        p_estimate(0, j) = to_double(((1.0 - K(0, 0)) * P(0, j)) - (K(0, 1) * P(2, j)));
    }
    for (std::size_t j = 0; j < 3; ++j) {
        p_estimate(1, j) = to_double((((-K(1, 0)) * P(0, j)) + P(1, j)) - (K(1, 1) * P(2, j)));
    }
    for (std::size_t j = 0; j < 3; ++j) {
        p_estimate(2, j) = to_double(((1.0 - K(2, 1)) * P(2, j)) - (K(2, 0) * P(0, j)));
    }
    return p_estimate;
}

}  // namespace

two_sensor_result run_two_sensor_iteration(const two_sensor_inputs& inputs,
                                           std::int32_t max_passes) noexcept {
    const state_transition transition = build_state_transition(inputs.sample_period);
    two_sensor_result result{starting_covariance(), {}, 0, false};
    two_sensor_gains gain_old;
    gain_old.elements.fill(0.001);
    pass_counters counters;

    while (counters.iterations < max_passes) {
        const matrix3 p_predict = time_update(result.p_estimate, transition, inputs.model_variance);
        result.gain = measurement_gains(p_predict, inputs.altitude_variance, inputs.acceleration_variance);
        result.p_estimate = covariance_update(p_predict, result.gain);
        test_convergence(result.gain.in_row_order(), gain_old.in_row_order(), counters);
        if (counters.unconverged == 0 && counters.iterations >= minimum_passes) {
            result.converged = true;
            break;
        }
    }
    result.iterations = counters.iterations;
    return result;
}

}  // namespace altfil
