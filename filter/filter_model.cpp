#include "filter/filter_model.hpp"

#include "number/extended.hpp"
#include "number/known_factors.hpp"
#include "filter/rolled_loop.hpp"

namespace altfil {
namespace {

matrix3 identity() noexcept {
    matrix3 m;
    m(0, 0) = 1.0;
    m(1, 1) = 1.0;
    m(2, 2) = 1.0;
    return m;
}

// result = a * b, each element one stored formula:
//   result(i,j) = ((a(i,0) * b(0,j)) + (a(i,1) * b(1,j))) + (a(i,2) * b(2,j))
// On the hardware format every multiplication is one instruction, and the
// time update runs all 27 of each product.
template <class A, class B>
stored_matrix<3, 3> product(const A& a, const B& b) noexcept {
    stored_matrix<3, 3> result;
    ALTFIL_ROLLED_LOOP
    for (std::size_t i = 0; i < 3; ++i) {
        ALTFIL_ROLLED_LOOP
        for (std::size_t j = 0; j < 3; ++j) {
            result.store(i, j, ((a(i, 0) * b(0, j)) + (a(i, 1) * b(1, j))) + (a(i, 2) * b(2, j)));
        }
    }
    return result;
}

// The same two products in software, where every multiplication is a
// routine: phi's ones and zeros are written as the known factors `one` and
// `zero`, and each formula keeps its three products and two sums in order,
// so that a zero product still meets its sum and gives the sign of a zero or
// a NaN as the full product would. Where a formula copies an element of P
// or of phi * P, its result is that stored double, a zero or a NaN, and
// storing it changes nothing. phi * P goes by columns of P, the three
// rows of phi differing; (phi * P) * phi_transpose by rows of phi * P, the
// three columns of phi_transpose differing. Each column or row is one pass of
// a loop kept rolled: its formulas unrolled would outgrow the instruction
// cache.
[[maybe_unused]] stored_matrix<3, 3> products_with_known_factors(const state_matrix<3, 3>& P,
                                                                 const state_transition& transition) noexcept {
    const state_matrix<3, 3>& phi = transition.phi_read;
    stored_matrix<3, 3> X;
    ALTFIL_ROLLED_LOOP
    for (std::size_t j = 0; j < 3; ++j) {
        X.store(0, j, ((one * P(0, j)) + (phi(0, 1) * P(1, j))) + (phi(0, 2) * P(2, j)));
        X.store(1, j, ((zero * P(0, j)) + (one * P(1, j))) + (phi(1, 2) * P(2, j)));
        X.store_exact(2, j, ((zero * P(0, j)) + (zero * P(1, j))) + (one * P(2, j)));
    }

    const state_matrix<3, 3>& phi_transpose = transition.phi_transpose_read;
    stored_matrix<3, 3> result;
    ALTFIL_ROLLED_LOOP
    for (std::size_t i = 0; i < 3; ++i) {
        result.store(i, 0, ((X(i, 0) * one) + (X(i, 1) * phi_transpose(1, 0))) + (X(i, 2) * phi_transpose(2, 0)));
        result.store(i, 1, ((X(i, 0) * zero) + (X(i, 1) * one)) + (X(i, 2) * phi_transpose(2, 1)));
        result.store_exact(i, 2, ((X(i, 0) * zero) + (X(i, 1) * zero)) + (X(i, 2) * one));
    }
    return result;
}

// (phi * p_estimate) * phi_transpose, in the way that suits the number format.
stored_matrix<3, 3> transition_products(const state_matrix<3, 3>& p_estimate,
                                        const state_transition& transition) noexcept {
    if constexpr (!software_format) {
        const stored_matrix<3, 3> phi_p = product(transition.phi_read, p_estimate);
        return product(phi_p, transition.phi_transpose_read);
    } else {
        return products_with_known_factors(p_estimate, transition);
    }
}

}  // namespace

matrix3 starting_covariance() noexcept {
    matrix3 p;
    p(0, 0) = 2.0;
    p(1, 1) = 9.0;
    p(2, 2) = 9.0;
    return p;
}

state_transition build_state_transition(double sample_period) noexcept {
    const extended t = sample_period;
    matrix3 phi = identity();
    phi(0, 1) = sample_period;
    phi(1, 2) = sample_period;
    phi(0, 2) = to_double((t * t) / 2.0);

    matrix3 phi_transpose = identity();
    phi_transpose(1, 0) = sample_period;
    phi_transpose(2, 1) = sample_period;
    phi_transpose(2, 0) = to_double((t * t) / 2.0);
    return {phi, phi_transpose};
}

predicted_covariance time_update(const state_matrix<3, 3>& p_estimate, const state_transition& transition,
                                 extended model_variance) noexcept {
    predicted_covariance p_predict = transition_products(p_estimate, transition);
    p_predict.store(2, 2, p_predict(2, 2) + model_variance);
    return p_predict;
}

}  // namespace altfil
