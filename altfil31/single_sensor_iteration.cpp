#include "altfil31/single_sensor_iteration.hpp"

#include "number/extended.hpp"
#include "filter/run_loop.hpp"
#include "number/repeated_divisor.hpp"
#include "filter/rolled_loop.hpp"
#include "filter/row_formulas.hpp"
#include "filter/matrix.hpp"

namespace altfil {
namespace {

// The gains from column 0 of p_predict; the divisor, the innovation
// variance, is formed in extended precision and never stored.
void measurement_gains(const predicted_covariance& P, extended measurement_variance,
                       state_matrix<3, 1>& gain) noexcept {
    const repeated_divisor innovation_variance = P(0, 0) + measurement_variance;
    for_each_row<3>([&](std::size_t i) { gain.store(i, 0, P(i, 0) / innovation_variance); });
}

// The measurement update (below) in software where a gain or 1 - gain[0]
// is a zero, as in a run whose acceleration gain stays 0, and every other
// operand, the elements of p_predict among them, is a normal value or a
// zero: the products and sums on the short paths (their operands are
// doubles, but for 1 - gain[0], a sum of two), a zero answered inline as
// the general operation answers it, with no rare path's call among them.
// Where the gains and 1 - gain[0] are normal, the general operations take
// their own short paths in fewer instructions than these, which test for
// zeros; out of line, this leaves the pass's code for them as it was.
// Returns false, having done nothing, where some operand is neither. (E is
// the software format; templates, so that the hardware build compiles none
// of it.)
template <class E>
bool measurement_update_has_zeros(const state_matrix<3, 1>& gain, E one_minus_k0) noexcept {
    return !soft_detail::all_on_short_path(one_minus_k0, gain(1, 0), gain(2, 0));
}

template <class E>
[[gnu::noinline]] bool measurement_update_with_zeros(const predicted_covariance& P, const state_matrix<3, 1>& gain,
                                                     E one_minus_k0, state_matrix<3, 3>& p_estimate) noexcept {
    using soft_detail::product_with_zeros;
    using soft_detail::sum_with_zeros;
    if (!soft_detail::all_on_short_path_or_zero(one_minus_k0, gain(1, 0), gain(2, 0), P(0, 0), P(0, 1), P(0, 2),
                                                P(1, 0), P(1, 1), P(1, 2), P(2, 0), P(2, 1), P(2, 2))) {
        return false;
    }
    ALTFIL_ROLLED_LOOP
    for (std::size_t j = 0; j < 3; ++j) {
        p_estimate.store(0, j, product_with_zeros(one_minus_k0, P(j, 0)));
    }
    ALTFIL_ROLLED_LOOP
    for (std::size_t i = 1; i < 3; ++i) {
        const E k = gain(i, 0);
        ALTFIL_ROLLED_LOOP
        for (std::size_t j = 0; j < 3; ++j) {
            p_estimate.store(i, j, sum_with_zeros(P(j, i), -product_with_zeros(k, P(j, 0))));
        }
    }
    return true;
}

// The new p_estimate, reading p_predict transposed:
//   row 0:      (1 - gain[0]) * p_predict(j, 0)
//   rows 1, 2:  p_predict(j, i) - (gain[i] * p_predict(j, 0))
// For an exactly symmetric p_predict this is p_predict - gain * (1 0 0) *
// p_predict; the computed p_predict is symmetric only up to rounding, and
// the results follow these formulas. Written element by element into
// p_estimate, which p_predict is not.
void measurement_update(const predicted_covariance& P, const state_matrix<3, 1>& gain,
                        state_matrix<3, 3>& p_estimate) noexcept {
    const extended one_minus_k0 = 1.0 - gain(0, 0);
    if constexpr (software_format) {
        if (measurement_update_has_zeros<extended>(gain, one_minus_k0) &&
            measurement_update_with_zeros<extended>(P, gain, one_minus_k0, p_estimate)) {
            return;
        }
    }
    ALTFIL_ROLLED_LOOP
    for (std::size_t j = 0; j < 3; ++j) {
        p_estimate.store(0, j, one_minus_k0 * P(j, 0));
    }
    ALTFIL_ROLLED_LOOP
    for (std::size_t i = 1; i < 3; ++i) {
        const extended k = gain(i, 0);
        ALTFIL_ROLLED_LOOP
        for (std::size_t j = 0; j < 3; ++j) {
            p_estimate.store(i, j, P(j, i) - (k * P(j, 0)));
        }
    }
}

}  // namespace

single_sensor_filter::single_sensor_filter(const single_sensor_inputs& inputs) noexcept
    : measurement_variance_(inputs.measurement_variance), model_variance_(inputs.model_variance),
      transition_(build_state_transition(inputs.sample_period)), p_estimate_(starting_covariance()),
      gain_(single_sensor_gains{}) {}

void single_sensor_filter::pass() noexcept {
    const predicted_covariance P = time_update(p_estimate_, transition_, model_variance_);
    measurement_gains(P, measurement_variance_, gain_);
    measurement_update(P, gain_, p_estimate_);
    test_convergence(gain_.doubles().in_row_order(), gain_old_.in_row_order(), counters_);
}

bool single_sensor_filter::converged() const noexcept {
    return counters_.iterations > 0 && counters_.unconverged == 0;
}

single_sensor_result run_single_sensor_iteration(const single_sensor_inputs& inputs,
                                                 std::int32_t max_passes) noexcept {
    single_sensor_filter filter(inputs);
    run_passes(filter, max_passes);
    return single_sensor_result_of(filter);
}

single_sensor_result single_sensor_result_of(const single_sensor_filter& filter) noexcept {
    return {filter.gain(), filter.iterations(), filter.converged()};
}

}  // namespace altfil
