#include "filter/filter_model.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "number/bit_copy.hpp"
#include "tests/support/exact_extended.hpp"

namespace altfil::testing {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The stored p_predict of the time update from the stored p_estimate.
matrix3 predicted(const matrix3& p_estimate, const state_transition& transition, double model_variance) {
    return time_update(state_matrix<3, 3>(p_estimate), transition, model_variance).stored();
}

TEST(filter_model, starting_covariance_is_diag_2_9_9) {
    matrix3 expected;
    expected(0, 0) = 2.0;
    expected(1, 1) = 9.0;
    expected(2, 2) = 9.0;
    EXPECT_EQ(starting_covariance(), expected);
}

TEST(filter_model, transition_and_its_transpose) {
    const state_transition s = build_state_transition(0.25);
    matrix3 phi;
    phi(0, 0) = 1.0;
    phi(0, 1) = 0.25;
    phi(0, 2) = 0.03125;
    phi(1, 1) = 1.0;
    phi(1, 2) = 0.25;
    phi(2, 2) = 1.0;
    EXPECT_EQ(s.phi, phi);
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            EXPECT_EQ(s.phi_transpose(i, j), phi(j, i)) << i << "," << j;
        }
    }
}

TEST(filter_model, half_square_is_rounded_when_stored) {
    // (1e-300)^2 / 2 is an extended intermediate but not a double.
    const state_transition tiny = build_state_transition(1e-300);
    EXPECT_EQ(tiny.phi(0, 2), 0.0);
    EXPECT_EQ(tiny.phi_transpose(2, 0), 0.0);
    // The square of 1e200 overflows no intermediate, only the store.
    const state_transition huge = build_state_transition(1e200);
    EXPECT_EQ(huge.phi(0, 2), inf);
    const state_transition infinite = build_state_transition(inf);
    EXPECT_EQ(infinite.phi(0, 2), inf);
    EXPECT_EQ(infinite.phi_transpose(2, 0), inf);
}

TEST(filter_model, time_update_of_the_starting_covariance) {
    // phi * diag(2, 9, 9) * phi_transpose at T = 1, plus 0.25 at (2, 2).
    const matrix3 p = predicted(starting_covariance(), build_state_transition(1.0), 0.25);
    const double expected[3][3] = {{13.25, 13.5, 4.5}, {13.5, 18.0, 9.0}, {4.5, 9.0, 9.25}};
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            EXPECT_EQ(p(i, j), expected[i][j]) << i << "," << j;
        }
    }
}

TEST(filter_model, every_multiplication_is_carried_out) {
    // With an infinite sample period the zeros of phi meet infinities: rows 0
    // and 1 of p_predict become NaN, as 0 * inf is. A product that left out
    // the zeros of phi would leave some of them finite.
    const matrix3 p = predicted(starting_covariance(), build_state_transition(inf), 1.0);
    for (std::size_t j = 0; j < 3; ++j) {
        EXPECT_TRUE(std::isnan(p(0, j))) << j;
        EXPECT_TRUE(std::isnan(p(1, j))) << j;
    }
}

// (a * b)(i, j) with all three products and both sums, in the written order,
// by the exact reference of the extended format: each product and sum
// rounded to extended, the result stored to double.
matrix3 written_out_product(const matrix3& a, const matrix3& b) {
    matrix3 result;
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            const exact_extended first = exact_extended(a(i, 0)) * exact_extended(b(0, j));
            const exact_extended second = exact_extended(a(i, 1)) * exact_extended(b(1, j));
            const exact_extended third = exact_extended(a(i, 2)) * exact_extended(b(2, j));
            result(i, j) = ((first + second) + third).stored();
        }
    }
    return result;
}

// Every element's bits, in hexadecimal: zeros by their signs, NaNs by their
// signs and payloads.
std::array<std::string, 9> bits_of(const matrix3& m) {
    std::array<std::string, 9> bits{};
    for (std::size_t k = 0; k < 9; ++k) {
        char buffer[24];
        std::snprintf(buffer, sizeof buffer, "%016" PRIx64, bit_copy<std::uint64_t>(m.elements[k]));
        bits[k] = buffer;
    }
    return bits;
}

// Zeros of both signs, infinities, NaN, subnormal and extreme values in
// every position of p_estimate, against sample periods that make phi's own
// elements zero, infinite, NaN, tiny or huge: the time update gives the bits
// of the products written out, whatever the number format shortens.
TEST(filter_model, time_update_is_the_written_out_products) {
    const std::array<double, 12> values{0.0,  -0.0, 1.0, -2.5, 1e-300, -1e300, 0x1p-1074, inf, -inf, nan,
                                        3.7e15, -0x1.fffffffffffffp1023};
    const std::array<double, 9> periods{1e-300, 0.05, -2538.47, 0.0, -0.0, inf, nan, 1e200, 0x1p-1074};
    for (const double period : periods) {
        const state_transition transition = build_state_transition(period);
        // Every triple of values, as each column and each row of p_estimate
        // turned round by one place from the last.
        const std::size_t n = values.size();
        for (std::size_t case_number = 0; case_number < n * n * n; ++case_number) {
            const std::array<double, 3> triple{values[case_number % n], values[case_number / n % n],
                                               values[case_number / (n * n)]};
            matrix3 p_estimate;
            for (std::size_t i = 0; i < 3; ++i) {
                for (std::size_t j = 0; j < 3; ++j) {
                    p_estimate(i, j) = triple[(i + j) % 3];
                }
            }
            matrix3 expected = written_out_product(written_out_product(transition.phi, p_estimate),
                                                   transition.phi_transpose);
            expected(2, 2) = (exact_extended(expected(2, 2)) + exact_extended(0.36)).stored();
            EXPECT_EQ(bits_of(predicted(p_estimate, transition, 0.36)), bits_of(expected))
                << "T " << period << ", case " << case_number;
        }
    }
}

// Elements that are signed powers of two, against sample periods that are
// too, so that the sums of the products cancel, to zero or not, in every
// place: in both products, in the first sum of a formula or the second, and
// with a zero in phi * P where p_estimate has none.
TEST(filter_model, time_update_is_the_written_out_products_where_sums_cancel) {
    const std::array<double, 8> values{1.0, -1.0, 2.0, -2.0, 0.5, -0.5, 4.0, -8.0};
    std::mt19937_64 random(3);
    for (const double period : {0.5, -0.5, 2.0, 1.0}) {
        const state_transition transition = build_state_transition(period);
        for (int drawn = 0; drawn < 1500; ++drawn) {
            matrix3 p_estimate;
            for (double& element : p_estimate.elements) {
                element = values[random() % values.size()];
            }
            matrix3 expected = written_out_product(written_out_product(transition.phi, p_estimate),
                                                   transition.phi_transpose);
            expected(2, 2) = (exact_extended(expected(2, 2)) + exact_extended(0.36)).stored();
            EXPECT_EQ(bits_of(predicted(p_estimate, transition, 0.36)), bits_of(expected))
                << "T " << period << ", case " << drawn;
        }
    }
}

TEST(filter_model, time_update_keeps_mirrored_elements_apart) {
    // The product is not made symmetric: an unsymmetric p_estimate stays so.
    matrix3 p_estimate = starting_covariance();
    p_estimate(0, 1) = 1.0;
    const matrix3 p = predicted(p_estimate, build_state_transition(1.0), 0.0);
    EXPECT_NE(p(0, 1), p(1, 0));
}

}  // namespace
}  // namespace altfil::testing
