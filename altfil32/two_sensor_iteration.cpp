#include "altfil32/two_sensor_iteration.hpp"

#include "number/extended.hpp"
#include "filter/run_loop.hpp"
#include "number/repeated_divisor.hpp"
#include "filter/rolled_loop.hpp"
#include "filter/row_formulas.hpp"
#include "filter/matrix.hpp"

namespace altfil {
namespace {

constexpr std::int32_t minimum_passes = 100;

// The six gains of one pass: the rows of p_predict * H^T (columns 0 and 2
// of p_predict) times the inverse of the innovation covariance
// [[P00 + Ra, P02], [P20, P22 + Rc]], written out by cofactors. Each gain is
// one stored result over the stored determinant, evaluated as written:
// gain(0,1) is not reduced to Ra * P02 / determinant, nor gain(2,0) to
// Rc * P20 / determinant.

// The operations of the software format's short paths, on operands that
// are all normal (normal_operands) or each normal or a zero
// (operands_or_zeros), and the test that the operands are so. (E is the
// software format; templates, so that the hardware build compiles none of
// it.)
struct normal_operands {
    template <class... E>
    ALTFIL_SOFT_INLINE static bool admit(E... x) noexcept {
        return soft_detail::all_on_short_path(x...);
    }
    template <class E>
    ALTFIL_SOFT_INLINE static E product(E a, E b) noexcept {
        return soft_detail::product_on_short_path(a, b);
    }
    template <class E>
    ALTFIL_SOFT_INLINE static E sum(E a, E b) noexcept {
        return soft_detail::sum_on_short_path(a, b);
    }
};

struct operands_or_zeros {
    template <class... E>
    ALTFIL_SOFT_INLINE static bool admit(E... x) noexcept {
        return soft_detail::all_on_short_path_or_zero(x...);
    }
    template <class E>
    ALTFIL_SOFT_INLINE static E product(E a, E b) noexcept {
        return soft_detail::product_with_zeros(a, b);
    }
    template <class E>
    ALTFIL_SOFT_INLINE static E sum(E a, E b) noexcept {
        return soft_detail::sum_with_zeros(a, b);
    }
};

// The gains in software where columns 0 and 2 of p_predict and the
// diagonal s00, s22 are normal, as they are pass after pass once the
// covariance has filled in, or (operands_or_zeros) normal or zeros: no
// operand of a product or of a sum leaves the short paths (see
// filter_model.cpp), a zero is answered inline as the general operation
// answers it, and a sum that cancels to +0 only meets a quotient, which
// takes any operand. P(2,0) * P(0,2) of the determinant is also the product
// P(0,2) * P(2,0) of gain(0,0) and, negated, minus_p02 * P(2,0) of
// gain(2,1): the products of finite values are the same either way round,
// and a negated operand negates the product, a zero's sign too. Returns
// false, having done nothing, where some operand is not admitted.
template <class Ops, class E, class Covariance, class Gains>
bool gains_on_short_paths(const Covariance& P, E s00, E s22, Gains& gain) noexcept {
    if (!Ops::admit(P(0, 0), P(1, 0), P(2, 0), P(0, 2), P(1, 2), P(2, 2), s00, s22)) {
        return false;
    }
    const E p20 = P(2, 0);
    const E minus_p02 = -P(0, 2);
    const E p20_p02 = Ops::product(p20, P(0, 2));
    double stored_determinant;
    const repeated_divisor determinant =
        stored_and_read(Ops::sum(Ops::product(s00, s22), -p20_p02), stored_determinant);
    ALTFIL_ROLLED_LOOP
    for (std::size_t i = 0; i < 3; ++i) {
        const E pi0 = P(i, 0);
        const E pi2 = P(i, 2);
        const E pi2_p20 = i == 0 ? p20_p02 : Ops::product(pi2, p20);
        const E minus_p02_pi0 = i == 2 ? -p20_p02 : Ops::product(minus_p02, pi0);
        gain.store(i, 0, Ops::sum(Ops::product(s22, pi0), -pi2_p20) / determinant);
        gain.store(i, 1, Ops::sum(minus_p02_pi0, Ops::product(s00, pi2)) / determinant);
    }
    return true;
}

// The covariance update in software where every element of p_predict and
// the gains and the three factors are normal, or (operands_or_zeros) normal
// or zeros (see gains_on_short_paths). Returns false, having done nothing,
// where some operand is not admitted.
template <class Ops, class E, class Covariance, class Gains, class Estimate>
bool covariance_update_on_short_paths(const Covariance& P, const Gains& K, E one_minus_k00, E minus_k10,
                                      E one_minus_k21, Estimate& p_estimate) noexcept {
    // The gains and factors first: where some are zeros, they are so pass
    // after pass.
    if (!Ops::admit(one_minus_k00, minus_k10, one_minus_k21, K(0, 0), K(0, 1), K(1, 0), K(1, 1), K(2, 0),
                    K(2, 1))) {
        return false;
    }
    if (!Ops::admit(P(0, 0), P(0, 1), P(0, 2), P(1, 0), P(1, 1), P(1, 2), P(2, 0), P(2, 1), P(2, 2))) {
        return false;
    }
    ALTFIL_ROLLED_LOOP
    for (std::size_t j = 0; j < 3; ++j) {
        p_estimate.store(0, j, Ops::sum(Ops::product(one_minus_k00, P(0, j)), -Ops::product(K(0, 1), P(2, j))));
    }
    ALTFIL_ROLLED_LOOP
    for (std::size_t j = 0; j < 3; ++j) {
        p_estimate.store(1, j, Ops::sum(Ops::sum(Ops::product(minus_k10, P(0, j)), P(1, j)),
                                        -Ops::product(K(1, 1), P(2, j))));
    }
    ALTFIL_ROLLED_LOOP
    for (std::size_t j = 0; j < 3; ++j) {
        p_estimate.store(2, j, Ops::sum(Ops::product(one_minus_k21, P(2, j)), -Ops::product(K(2, 0), P(0, j))));
    }
    return true;
}

// The same where some operands are zeros, out of line: compiled into the
// pass beside the normal operands' paths, it costs those some instructions.
template <class E, class Covariance, class Gains>
[[gnu::noinline]] bool gains_with_zeros(const Covariance& P, E s00, E s22, Gains& gain) noexcept {
    return gains_on_short_paths<operands_or_zeros>(P, s00, s22, gain);
}

template <class E, class Covariance, class Gains, class Estimate>
[[gnu::noinline]] bool covariance_update_with_zeros(const Covariance& P, const Gains& K, E one_minus_k00, E minus_k10,
                                                    E one_minus_k21, Estimate& p_estimate) noexcept {
    return covariance_update_on_short_paths<operands_or_zeros>(P, K, one_minus_k00, minus_k10, one_minus_k21,
                                                                p_estimate);
}

void measurement_gains(const predicted_covariance& P, extended ra, extended rc, state_matrix<3, 2>& gain) noexcept {
    // The diagonal of the innovation covariance, and the off-diagonal
    // element negated as its inverse has it.
    const extended s00 = P(0, 0) + ra;
    const extended s22 = P(2, 2) + rc;
    const extended minus_p02 = -P(0, 2);
    if constexpr (software_format) {
        if (gains_on_short_paths<normal_operands>(P, s00, s22, gain) ||
            gains_with_zeros(P, s00, s22, gain)) {
            return;
        }
    }

    // Stored, and read back once for the six quotients.
    double stored_determinant;
    const repeated_divisor determinant = stored_and_read((s00 * s22) - (P(2, 0) * P(0, 2)), stored_determinant);

    // Row i of the gains from row i of p_predict.
    for_each_row<3>([&](std::size_t i) {
        gain.store(i, 0, ((s22 * P(i, 0)) - (P(i, 2) * P(2, 0))) / determinant);
        gain.store(i, 1, ((minus_p02 * P(i, 0)) + (s00 * P(i, 2))) / determinant);
    });
}

// p_estimate = (I - gain * H) * p_predict, H selecting altitude and
// acceleration: the altitude gain of each row multiplies row 0 of p_predict,
// the acceleration gain row 2. Written element by element into p_estimate,
// which p_predict is not.
void covariance_update(const predicted_covariance& P, const state_matrix<3, 2>& K,
                       state_matrix<3, 3>& p_estimate) noexcept {
    const extended one_minus_k00 = 1.0 - K(0, 0);
    const extended minus_k10 = -K(1, 0);
    const extended one_minus_k21 = 1.0 - K(2, 1);
    if constexpr (software_format) {
        if (covariance_update_on_short_paths<normal_operands>(P, K, one_minus_k00, minus_k10, one_minus_k21,
                                                              p_estimate) ||
            covariance_update_with_zeros(P, K, one_minus_k00, minus_k10, one_minus_k21, p_estimate)) {
            return;
        }
    }

    ALTFIL_ROLLED_LOOP
    for (std::size_t j = 0; j < 3; ++j) {
        p_estimate.store(0, j, (one_minus_k00 * P(0, j)) - (K(0, 1) * P(2, j)));
    }
    ALTFIL_ROLLED_LOOP
    for (std::size_t j = 0; j < 3; ++j) {
        p_estimate.store(1, j, ((minus_k10 * P(0, j)) + P(1, j)) - (K(1, 1) * P(2, j)));
    }
    ALTFIL_ROLLED_LOOP
    for (std::size_t j = 0; j < 3; ++j) {
        p_estimate.store(2, j, (one_minus_k21 * P(2, j)) - (K(2, 0) * P(0, j)));
    }
}

}  // namespace

two_sensor_filter::two_sensor_filter(const two_sensor_inputs& inputs) noexcept
    : altitude_variance_(inputs.altitude_variance),
      acceleration_variance_(inputs.acceleration_variance), model_variance_(inputs.model_variance),
      transition_(build_state_transition(inputs.sample_period)),
      p_estimate_(starting_covariance()), gain_(two_sensor_gains{}) {
    gain_old_.elements.fill(0.001);
}

void two_sensor_filter::pass() noexcept {
    const predicted_covariance P = time_update(p_estimate_, transition_, model_variance_);
    measurement_gains(P, altitude_variance_, acceleration_variance_, gain_);
    covariance_update(P, gain_, p_estimate_);
    test_convergence(gain_.doubles().in_row_order(), gain_old_.in_row_order(), counters_);
}

bool two_sensor_filter::converged() const noexcept {
    return counters_.unconverged == 0 && counters_.iterations >= minimum_passes;
}

two_sensor_result two_sensor_result_of(const two_sensor_filter& filter) noexcept {
    return {filter.p_estimate(), filter.gain(), filter.iterations(), filter.converged()};
}

two_sensor_result run_two_sensor_iteration(const two_sensor_inputs& inputs, std::int32_t max_passes) noexcept {
    two_sensor_filter filter(inputs);
    run_passes(filter, max_passes);
    return two_sensor_result_of(filter);
}

}  // namespace altfil
