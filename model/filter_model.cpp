/*
 * Carries a 3x3 covariance forward by one sample period. build_state_transition prepares phi and
 * its transpose, and time_update multiplies the covariance between them, then adds the model
 * variance to the last diagonal element. The products run on extended values, and each stored
 * element is rounded to double once per formula.
 */
#include "filter_model.hpp"

#include "extended.hpp"
#include "rolled_loop.hpp"
#include "widened_matrix.hpp"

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
template <class A, class B>
matrix3 product(const A& a, const B& b) noexcept {
    matrix3 result;
    ALTFIL_ROLLED_LOOP
    for (std::size_t i = 0; i < 3; ++i) {
        ALTFIL_ROLLED_LOOP
        for (std::size_t j = 0; j < 3; ++j) {
            result(i, j) = to_double(((a(i, 0) * b(0, j)) + (a(i, 1) * b(1, j))) + (a(i, 2) * b(2, j)));
        }
    }
    return result;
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
    // Product and halving both stay in extended, so only the store rounds: a period of 4 stores 8
    // here.
    phi(0, 2) = to_double((t * t) / 2.0);

    matrix3 phi_transpose = identity();
    phi_transpose(1, 0) = sample_period;
    phi_transpose(2, 1) = sample_period;
    phi_transpose(2, 0) = to_double((t * t) / 2.0);
    return {phi, phi_transpose};
}

matrix3 time_update(const matrix3& p_estimate, const state_transition& transition,
                    double model_variance) noexcept {
    // The left product is rounded to doubles before the right one starts; regrouping the factors
    // could change the last bits.
    const matrix3 phi_p = product(transition.phi_read, widened_matrix(p_estimate));
    matrix3 p_predict = product(widened_matrix(phi_p), transition.phi_transpose_read);
    p_predict(2, 2) = to_double(extended(p_predict(2, 2)) + model_variance);
    return p_predict;
}

}  // namespace altfil
