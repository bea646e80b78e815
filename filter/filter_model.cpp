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
[[maybe_unused]] stored_matrix<3, 3> phi_times(const state_matrix<3, 3>& P, const state_matrix<3, 3>& phi) noexcept {
    stored_matrix<3, 3> X;
    ALTFIL_ROLLED_LOOP
    for (std::size_t j = 0; j < 3; ++j) {
        X.store(0, j, ((one * P(0, j)) + (phi(0, 1) * P(1, j))) + (phi(0, 2) * P(2, j)));
        X.store(1, j, ((zero * P(0, j)) + (one * P(1, j))) + (phi(1, 2) * P(2, j)));
        X.store_exact(2, j, ((zero * P(0, j)) + (zero * P(1, j))) + (one * P(2, j)));
    }
    return X;
}

[[maybe_unused]] stored_matrix<3, 3> times_phi_transpose(const stored_matrix<3, 3>& X,
                                                         const state_matrix<3, 3>& phi_transpose) noexcept {
    stored_matrix<3, 3> result;
    ALTFIL_ROLLED_LOOP
    for (std::size_t i = 0; i < 3; ++i) {
        result.store(i, 0, ((X(i, 0) * one) + (X(i, 1) * phi_transpose(1, 0))) + (X(i, 2) * phi_transpose(2, 0)));
        result.store(i, 1, ((X(i, 0) * zero) + (X(i, 1) * one)) + (X(i, 2) * phi_transpose(2, 1)));
        result.store_exact(i, 2, ((X(i, 0) * zero) + (X(i, 1) * zero)) + (X(i, 2) * one));
    }
    return result;
}

// The same products, where every element of P, T and h = T * T / 2 (as phi
// and phi_transpose hold them) are normal values, as they are pass after
// pass once the covariance has filled in. Then no operand leaves the short
// paths: the elements and T and h are doubles, their products lie inside
// [2^-2150, 2^2050), and a sum of such values cancels by at most 64 bits or
// to +0. A known zero times a finite element is a zero, which leaves a
// non-zero element as it is: 0 * x + y is y, 0 * x + 0 * y + z is z. Only a
// sum that cancels to +0 meets another sum, where it leaves the product as
// it is (plus_product). Row 2 of phi * P is row 2 of P, so that three products of the
// second multiplication are products of the first: X(2,1) * T is
// T * P(2,1), X(2,2) * h is h * P(2,2) and X(2,2) * T is T * P(2,2), the
// products of normal values being the same either way round, and the
// state transition's T and h the same in phi and phi_transpose, as
// build_state_transition makes them. Where some
// element of P or of phi * P is not normal, the time update takes the
// general products above. (E is the software format; templates, so that
// the hardware build compiles none of it.)
namespace short_paths {

using soft_detail::product_on_short_path;
using soft_detail::sum_on_short_path;

// s + p for a sum s of two normal values, +0 where they cancelled, and a
// product p of two. The word of +0 is 0, so far below p's that the sum on
// the short path aligns nothing of it and gives p, exactly as the sum with
// a zero is.
template <class E>
ALTFIL_SOFT_INLINE E plus_product(E s, E p) noexcept {
    return sum_on_short_path(s, p);
}

// phi * P; the products of row 2 that the second multiplication shares in
// t_times_row_2 (T * P(2,j)) and h_times_row_2 (h * P(2,j)).
template <class E>
ALTFIL_SOFT_INLINE void phi_times(const state_matrix<3, 3>& P, E t, E h,
                                  stored_matrix<3, 3>& X, E (&t_times_row_2)[3],
                                  E (&h_times_row_2)[3]) noexcept {
    ALTFIL_ROLLED_LOOP
    for (std::size_t j = 0; j < 3; ++j) {
        const E t_p1 = product_on_short_path(t, P(1, j));
        const E h_p2 = product_on_short_path(h, P(2, j));
        const E t_p2 = product_on_short_path(t, P(2, j));
        X.store(0, j, plus_product<E>(sum_on_short_path(P(0, j), t_p1), h_p2));
        X.store(1, j, sum_on_short_path(P(1, j), t_p2));
        X.store_exact(2, j, P(2, j));
        t_times_row_2[j] = t_p2;
        h_times_row_2[j] = h_p2;
    }
}

// (phi * P) * phi_transpose, from X = phi * P, whose rows 0 and 1 are
// normal, and row 2 P's.
template <class E>
ALTFIL_SOFT_INLINE stored_matrix<3, 3> times_phi_transpose(const stored_matrix<3, 3>& X, E t,
                                                           E h, const E (&t_times_row_2)[3],
                                                           const E (&h_times_row_2)[3]) noexcept {
    stored_matrix<3, 3> result;
    ALTFIL_ROLLED_LOOP
    for (std::size_t i = 0; i < 2; ++i) {
        const E x1_t = product_on_short_path(X(i, 1), t);
        const E x2_h = product_on_short_path(X(i, 2), h);
        const E x2_t = product_on_short_path(X(i, 2), t);
        result.store(i, 0, plus_product<E>(sum_on_short_path(X(i, 0), x1_t), x2_h));
        result.store(i, 1, sum_on_short_path(X(i, 1), x2_t));
        result.store_exact(i, 2, X(i, 2));
    }
    result.store(2, 0, plus_product<E>(sum_on_short_path(X(2, 0), t_times_row_2[1]), h_times_row_2[2]));
    result.store(2, 1, sum_on_short_path(X(2, 1), t_times_row_2[2]));
    result.store_exact(2, 2, X(2, 2));
    return result;
}

}  // namespace short_paths

// The general products again, where every element of P (or of phi * P), T
// and h are normal values or zeros, as in a run whose h underflows to 0 and
// whose covariance keeps zeros where h would have filled it in: each
// formula as written, its products and sums on the short paths but where an
// operand is a zero, which is answered inline as the general operation
// answers it (sum_with_zeros, product_with_zeros). A known zero times an
// element is a zero of the element's sign, as times_zero gives it for a
// finite element. The products of these doubles lie inside the short paths,
// and their sums too, or are +0.
namespace zero_paths {

using soft_detail::product_with_zeros;
using soft_detail::sum_with_zeros;

template <class E>
ALTFIL_SOFT_INLINE E times_zero(E x) noexcept {
    return E::zero(x.negative());
}

template <class X>
bool all_on_short_path_or_zero(const X& x, std::size_t rows) noexcept {
    std::uint32_t heights = 0;
    ALTFIL_ROLLED_LOOP
    for (std::size_t k = 0; k < 3 * rows; ++k) {
        heights |= soft_detail::short_path_or_zero_height(x(k / 3, k % 3));
    }
    return (heights & soft_detail::short_path_outside) == 0;
}

template <class E>
ALTFIL_SOFT_INLINE stored_matrix<3, 3> phi_times(const state_matrix<3, 3>& P, E t, E h) noexcept {
    stored_matrix<3, 3> X;
    ALTFIL_ROLLED_LOOP
    for (std::size_t j = 0; j < 3; ++j) {
        const E p0 = P(0, j);
        const E p1 = P(1, j);
        const E p2 = P(2, j);
        X.store(0, j, sum_with_zeros(sum_with_zeros(p0, product_with_zeros(t, p1)), product_with_zeros(h, p2)));
        X.store(1, j, sum_with_zeros(sum_with_zeros(times_zero(p0), p1), product_with_zeros(t, p2)));
        X.store_exact(2, j, sum_with_zeros(sum_with_zeros(times_zero(p0), times_zero(p1)), p2));
    }
    return X;
}

template <class E>
ALTFIL_SOFT_INLINE stored_matrix<3, 3> times_phi_transpose(const stored_matrix<3, 3>& X, E t, E h) noexcept {
    stored_matrix<3, 3> result;
    ALTFIL_ROLLED_LOOP
    for (std::size_t i = 0; i < 3; ++i) {
        const E x0 = X(i, 0);
        const E x1 = X(i, 1);
        const E x2 = X(i, 2);
        result.store(i, 0, sum_with_zeros(sum_with_zeros(x0, product_with_zeros(x1, t)), product_with_zeros(x2, h)));
        result.store(i, 1, sum_with_zeros(sum_with_zeros(times_zero(x0), x1), product_with_zeros(x2, t)));
        result.store_exact(i, 2, sum_with_zeros(sum_with_zeros(times_zero(x0), times_zero(x1)), x2));
    }
    return result;
}

}  // namespace zero_paths

// (phi * P) * phi_transpose from X = phi * P, on the short paths where X
// allows them.
template <class E>
stored_matrix<3, 3> times_phi_transpose_of(const stored_matrix<3, 3>& X, const state_transition& transition) noexcept {
    const E t = transition.phi_read(0, 1);
    const E h = transition.phi_read(0, 2);
    if (soft_detail::all_on_short_path_or_zero(t, h) && zero_paths::all_on_short_path_or_zero(X, 3)) {
        return zero_paths::times_phi_transpose<E>(X, t, h);
    }
    return times_phi_transpose(X, transition.phi_transpose_read);
}

// The products where some element or h is a zero: on the short paths where
// every element, T and h are normal or zeros.
template <class E>
stored_matrix<3, 3> products_with_zeros(const state_matrix<3, 3>& P, const state_transition& transition) noexcept {
    const E t = transition.phi_read(0, 1);
    const E h = transition.phi_read(0, 2);
    if (!soft_detail::all_on_short_path_or_zero(t, h) || !zero_paths::all_on_short_path_or_zero(P, 3)) {
        return times_phi_transpose(phi_times(P, transition.phi_read), transition.phi_transpose_read);
    }
    return times_phi_transpose_of<E>(zero_paths::phi_times<E>(P, t, h), transition);
}

template <class E>
stored_matrix<3, 3> products_on_short_paths(const state_matrix<3, 3>& P, const state_transition& transition) noexcept {
    const E t = transition.phi_read(0, 1);
    const E h = transition.phi_read(0, 2);
    // T and h first: they are the same for every pass.
    if (!soft_detail::both_on_short_path(t, h)) {
        return products_with_zeros<E>(P, transition);
    }
    std::uint32_t heights = 0;
    ALTFIL_ROLLED_LOOP
    for (std::size_t k = 0; k < 9; ++k) {
        heights |= soft_detail::short_path_height(E(P(k / 3, k % 3)));
    }
    if ((heights & soft_detail::short_path_outside) != 0) {
        return products_with_zeros<E>(P, transition);
    }
    stored_matrix<3, 3> X;
    E t_times_row_2[3];
    E h_times_row_2[3];
    short_paths::phi_times<E>(P, t, h, X, t_times_row_2, h_times_row_2);
    heights = 0;
    ALTFIL_ROLLED_LOOP
    for (std::size_t k = 0; k < 6; ++k) {
        heights |= soft_detail::short_path_height(E(X(k / 3, k % 3)));
    }
    if ((heights & soft_detail::short_path_outside) != 0) {
        return times_phi_transpose_of<E>(X, transition);
    }
    return short_paths::times_phi_transpose<E>(X, t, h, t_times_row_2, h_times_row_2);
}

// (phi * p_estimate) * phi_transpose, in the way that suits the number format.
stored_matrix<3, 3> transition_products(const state_matrix<3, 3>& p_estimate,
                                        const state_transition& transition) noexcept {
    if constexpr (software_format) {
        return products_on_short_paths<extended>(p_estimate, transition);
    } else {
        const stored_matrix<3, 3> phi_p = product(transition.phi_read, p_estimate);
        return product(phi_p, transition.phi_transpose_read);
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
