#pragma once
// The motion model both programs share: the starting error covariance, the
// state transition over one sample and the time update with its process noise.

#include "number/extended.hpp"
#include "filter/matrix.hpp"

namespace altfil {

// diag(2, 9, 9): the error covariance before the first pass.
matrix3 starting_covariance() noexcept;

// phi = [[1, T, T*T/2], [0, 1, T], [0, 0, 1]] and its transpose, each built
// on its own from the sample period T, and both as the time update reads
// them, widened once for all passes. Only build_state_transition makes one,
// so the ones on the diagonal and the zeros below it (above it in the
// transpose) hold whatever T is.
class state_transition {
public:
    matrix3 phi;
    matrix3 phi_transpose;
    state_matrix<3, 3> phi_read;
    state_matrix<3, 3> phi_transpose_read;

private:
    state_transition(const matrix3& phi_stored, const matrix3& phi_transpose_stored) noexcept
        : phi(phi_stored), phi_transpose(phi_transpose_stored), phi_read(phi), phi_transpose_read(phi_transpose) {}

    friend state_transition build_state_transition(double sample_period) noexcept;
};
state_transition build_state_transition(double sample_period) noexcept;

// p_predict = (phi * p_estimate) * phi_transpose, then model_variance added to
// the acceleration element p_predict(2, 2). Every element of both products
// is one stored formula of three products and two sums in the written order,
// and the result is not made symmetric. In software the products by phi's
// known ones and zeros are formed without a multiplication, with the same
// results to the bit, signed zeros and NaNs included. p_estimate is the
// filter's state as it is kept; p_predict comes as the gain and covariance
// formulas read it, stored.
using predicted_covariance = stored_matrix<3, 3>;
predicted_covariance time_update(const state_matrix<3, 3>& p_estimate, const state_transition& transition,
                                 extended model_variance) noexcept;

}  // namespace altfil
