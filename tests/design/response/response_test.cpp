#include "tests/design/response/reference_filter.hpp"
#include "design/response/replay.hpp"
#include "design/response/response.hpp"
#include "tests/design/response/written_cases.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

namespace altfil::design::testing {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

struct expected_stability {
    std::string name;
    gain_set gains;
    bool stable;
};

std::vector<expected_stability> stability_cases() {
    std::vector<expected_stability> cases;
    for (const named_set& set : stable_sets()) {
        cases.push_back({set.name, set.gains, true});
    }
    cases.push_back({"altfil31 slow", altfil31_slow(), true});
    cases.push_back({"altfil31 gains x100", scaled(altfil31_written(), 100.0), false});
    cases.push_back({"altfil32 gains x100", scaled(altfil32_written(), 100.0), false});
    cases.push_back({"altfil32 gains x40", scaled(altfil32_written(), 40.0), false});
    cases.push_back({"altfil32 gains negated", scaled(altfil32_written(), -1.0), false});
    cases.push_back({"no gains", altfil32_gains(0.05, {0, 0, 0, 0, 0, 0}), false});
    return cases;
}

// The coefficients of det(λI − A) = λ³ − c₂ λ² + c₁ λ − c₀.
struct characteristic_coefficients {
    double c2;
    double c1;
    double c0;
};

characteristic_coefficients coefficients_of(const matrix& a) {
    const double minors = a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0) + a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0) +
                          a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1);
    return {a(0, 0) + a(1, 1) + a(2, 2), minors, std::real(-characteristic(a, 0.0))};
}

TEST(response_poles, are_the_roots_of_the_characteristic_polynomial_in_their_order) {
    for (const expected_stability& c : stability_cases()) {
        SCOPED_TRACE(c.name);
        const std::optional<pole_set> found = poles(c.gains);
        ASSERT_TRUE(found);
        const auto& p = found->pole;
        const matrix a = transition(model_of(c.gains, {}));
        const characteristic_coefficients k = coefficients_of(a);
        const double size = 1.0 + std::abs(p[0]);
        // Vieta: the poles' sum, sum of pairwise products and product.
        EXPECT_NEAR(std::real(p[0] + p[1] + p[2]), k.c2, 1e-13 * size);
        EXPECT_NEAR(std::real(p[0] * p[1] + p[0] * p[2] + p[1] * p[2]), k.c1, 1e-13 * size * size);
        EXPECT_NEAR(std::real(p[0] * p[1] * p[2]), k.c0, 1e-13 * size * size * size);
        for (const std::complex<double>& pole : p) {
            // The Newton step from a simple root is the distance to it; a
            // multiple root (no gains: Φ's triple pole at 1) is exact.
            const std::complex<double> slope = 3.0 * pole * pole - 2.0 * k.c2 * pole + k.c1;
            if (slope == 0.0) {
                EXPECT_EQ(characteristic(a, pole), 0.0) << pole;
            } else {
                EXPECT_LT(std::abs(characteristic(a, pole) / slope), 1e-11 * size) << pole;
            }
        }
        EXPECT_GE(std::abs(p[0]), std::abs(p[1]));
        EXPECT_GE(std::abs(p[1]), std::abs(p[2]));
        EXPECT_EQ(found->largest_modulus, std::abs(p[0]));
        for (std::size_t i = 0; i < 3; ++i) {
            if (p[i].imag() > 0.0) {
                ASSERT_LT(i, 2U);
                EXPECT_EQ(p[i + 1], std::conj(p[i]));
            }
        }
        EXPECT_EQ(found->stable, c.stable);
        EXPECT_EQ(found->stable, std::abs(p[0]) < 1.0);
    }
}

TEST(response_poles, are_complex_for_the_written_sets) {
    for (const gain_set& gains : {altfil31_written(), altfil32_written()}) {
        const std::optional<pole_set> found = poles(gains);
        ASSERT_TRUE(found);
        EXPECT_GT(found->pole[0].imag(), 0.0);
        EXPECT_EQ(found->pole[2].imag(), 0.0);
        EXPECT_TRUE(found->stable);
    }
}

struct unusable_case {
    std::string name;
    gain_set gains;
};

TEST(response_poles, are_absent_without_a_finite_period_and_gains) {
    gain_set nan_gain = altfil32_written();
    nan_gain.gain[1][1] = nan;
    gain_set infinite_gain = altfil31_written();
    infinite_gain.gain[2][0] = inf;
    const std::vector<unusable_case> cases{
        {"NaN gain", nan_gain},
        {"infinite gain", infinite_gain},
        {"zero period", altfil31_gains(0.0, {0.1, 0.1, 0.1})},
        {"negative period", altfil31_gains(-0.01, {0.1, 0.1, 0.1})},
        {"NaN period", altfil31_gains(nan, {0.1, 0.1, 0.1})},
        {"infinite period", altfil31_gains(inf, {0.1, 0.1, 0.1})},
    };
    for (const unusable_case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(poles(c.gains));
        const response_analysis analysis = analyse(c.gains, altfil32_noise);
        EXPECT_FALSE(analysis.poles);
        EXPECT_FALSE(analysis.stable);
        EXPECT_TRUE(std::isnan(altitude_response(c.gains, 1.0).real()));
    }
    // An altitude-only set does not read the acceleration column.
    gain_set unused_column = altfil31_written();
    unused_column.gain[0][1] = nan;
    const std::optional<pole_set> found = poles(unused_column);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->pole, poles(altfil31_written())->pole);
}

// Every figure but the poles is absent for an unstable set, whether a pole
// is outside the unit circle or on it.
TEST(response_unstable, have_poles_and_no_other_figure) {
    const gain_set slow_cut = fixed_point_cut(altfil31_slow());
    ASSERT_EQ(slow_cut.gain[2][0], 0.0);
    std::vector<expected_stability> cases = stability_cases();
    cases.push_back({"altfil31 slow, cut", slow_cut, false});
    for (const expected_stability& c : cases) {
        if (c.stable) {
            continue;
        }
        SCOPED_TRACE(c.name);
        const noise_variances& noise = c.gains.measured == measurements::altitude ? altfil31_noise : altfil32_noise;
        const response_analysis analysis = analyse(c.gains, noise);
        ASSERT_TRUE(analysis.poles);
        EXPECT_FALSE(analysis.poles->stable);
        EXPECT_FALSE(analysis.stable);
        EXPECT_FALSE(analysis.step);
        EXPECT_FALSE(analysis.bandwidth);
        EXPECT_FALSE(analysis.noise);
        EXPECT_FALSE(step_response(c.gains));
        EXPECT_FALSE(bandwidth(c.gains));
        EXPECT_FALSE(noise_let_through(c.gains, noise));
    }
}

// The cut that the firmware's 16-bit gains make can be what breaks a set.
TEST(response_unstable, include_a_stable_set_cut_to_fixed_point) {
    const response_analysis before = analyse(altfil31_slow(), altfil31_noise);
    ASSERT_TRUE(before.stable);
    EXPECT_TRUE(before.bandwidth);
    EXPECT_TRUE(before.noise);
    const response_analysis after = analyse(fixed_point_cut(altfil31_slow()), altfil31_noise);
    ASSERT_TRUE(after.poles);
    EXPECT_FALSE(after.stable);
    // The acceleration gain cut to 0 leaves a pole at z = 1.
    EXPECT_NEAR(std::abs(after.poles->pole[0] - 1.0), 0.0, 1e-12);
}

// The step response's figures from the modal form, computed as the library
// defines them: the step at sample 1, crossings interpolated linearly.
struct step_reference {
    std::optional<double> rise_time;
    double overshoot = 0.0;
    std::optional<double> settling_time;
    double peak_velocity = 0.0;
    double peak_velocity_time = 0.0;
};

step_reference figures_of(const modal_step& step, double period) {
    step_reference r;
    std::optional<double> at10;
    std::optional<double> at90;
    double peak = 0.0;
    std::size_t settled_from = 1;  // sample 0, at rest, is outside the band
    for (std::size_t n = 1; n < step.altitude.size(); ++n) {
        const double y = step.altitude[n];
        const double before = step.altitude[n - 1];
        for (auto [level, at] : {std::pair{0.1, &at10}, std::pair{0.9, &at90}}) {
            if (!*at && y >= level) {
                *at = (static_cast<double>(n) - (y - level) / (y - before)) * period;
            }
        }
        peak = std::max(peak, y);
        if (std::fabs(y - 1.0) > 0.02) {
            settled_from = n + 1;
        }
        if (std::fabs(step.velocity[n]) > r.peak_velocity) {
            r.peak_velocity = std::fabs(step.velocity[n]);
            r.peak_velocity_time = static_cast<double>(n) * period;
        }
    }
    if (at10 && at90) {
        r.rise_time = *at90 - *at10;
    }
    r.overshoot = std::max(0.0, peak - 1.0);
    r.settling_time = static_cast<double>(settled_from) * period;
    return r;
}

TEST(response_step, matches_the_modal_form) {
    for (const named_set& set : stable_sets()) {
        SCOPED_TRACE(set.name);
        const std::optional<step_figures> step = step_response(set.gains);
        ASSERT_TRUE(step);
        EXPECT_FALSE(step->cut_short);
        const matrix a = transition(model_of(set.gains, {}));
        // Four times as many samples as the library simulated: in the
        // last three quarters the modal form has died out.
        const modal_step modal = step_in_modal_form(a, poles(set.gains)->pole, 4 * step->samples + 1);
        for (std::size_t n = step->samples; n < modal.altitude.size(); ++n) {
            ASSERT_NEAR(modal.altitude[n], 1.0, 1e-7) << n;
            ASSERT_NEAR(modal.velocity[n], 0.0, 1e-7 / set.gains.period) << n;
        }
        const step_reference expected = figures_of(modal, set.gains.period);
        ASSERT_TRUE(step->rise_time);
        ASSERT_TRUE(expected.rise_time);
        const double t = set.gains.period;
        EXPECT_NEAR(*step->rise_time, *expected.rise_time, 1e-9 * t);
        EXPECT_NEAR(step->overshoot, expected.overshoot, 1e-10);
        ASSERT_TRUE(step->settling_time);
        EXPECT_EQ(*step->settling_time, *expected.settling_time);
        EXPECT_NEAR(step->peak_velocity, expected.peak_velocity, 1e-10 * expected.peak_velocity);
        EXPECT_EQ(step->peak_velocity_time, expected.peak_velocity_time);
    }
}

// With all poles at 0 and G = 1 the estimate is the measurement from sample 1
// on: the 10 and 90 % crossings are 0.1 T and 0.9 T, the estimate settles at
// T. The velocity estimate is K₁₀ = 1.5/T there and −0.5/T next: A² e₁ has
// the velocity 0.5/T.
TEST(response_step, of_a_deadbeat_set_is_the_step_itself) {
    for (const double period : {0.01, 0.05, 1.0}) {
        SCOPED_TRACE(period);
        const std::optional<step_figures> step = step_response(altfil31_deadbeat(period));
        ASSERT_TRUE(step);
        EXPECT_NEAR(*step->rise_time, 0.8 * period, 1e-12 * period);
        EXPECT_NEAR(step->overshoot, 0.0, 1e-12);
        EXPECT_EQ(*step->settling_time, period);
        EXPECT_NEAR(step->peak_velocity, 1.5 / period, 1e-12 / period);
        EXPECT_EQ(step->peak_velocity_time, period);
        EXPECT_FALSE(step->cut_short);
    }
}

// A set whose slowest pole would need more samples than the cap: the
// figures of the samples simulated, and no settling time.
TEST(response_step, is_cut_short_at_the_cap) {
    const std::optional<step_figures> step = step_response(altfil31_slow(), 1000);
    ASSERT_TRUE(step);
    EXPECT_TRUE(step->cut_short);
    EXPECT_EQ(step->samples, 1000U);
    EXPECT_FALSE(step->settling_time);
    ASSERT_TRUE(step->rise_time);
    const matrix a = transition(model_of(altfil31_slow(), {}));
    const step_reference expected = figures_of(step_in_modal_form(a, poles(altfil31_slow())->pole, 1001), 0.001);
    EXPECT_NEAR(*step->rise_time, *expected.rise_time, 1e-12);
    EXPECT_NEAR(step->overshoot, expected.overshoot, 1e-10);

    const std::optional<step_figures> short_cap = step_response(altfil31_written(), 10);
    ASSERT_TRUE(short_cap);
    EXPECT_TRUE(short_cap->cut_short);
    EXPECT_FALSE(short_cap->rise_time);
    EXPECT_FALSE(short_cap->settling_time);
}

// |G(e^{jθ})| from (zI − A) solved directly, and the first θ where it falls
// to 1/√2 by a scan on an even grid and bisection.
std::optional<double> bandwidth_by_bisection(const filter_model& f, double period) {
    const auto half_power = [&](double theta) {
        return std::abs(altitude_transfer(f, std::polar(1.0, theta))) <= 1.0 / std::numbers::sqrt2;
    };
    constexpr int steps = 20000;
    for (int i = 1; i <= steps; ++i) {
        const double theta = std::numbers::pi * i / steps;
        if (!half_power(theta)) {
            continue;
        }
        double low = std::numbers::pi * (i - 1) / steps;
        double high = theta;
        for (int j = 0; j < 100; ++j) {
            const double middle = (low + high) / 2.0;
            (half_power(middle) ? high : low) = middle;
        }
        return high / (2.0 * std::numbers::pi * period);
    }
    return std::nullopt;
}

TEST(response_bandwidth, matches_bisection_on_the_response_solved_directly) {
    int found = 0;
    for (const named_set& set : stable_sets()) {
        SCOPED_TRACE(set.name);
        const std::optional<double> expected = bandwidth_by_bisection(model_of(set.gains, {}), set.gains.period);
        const std::optional<double> computed = bandwidth(set.gains);
        ASSERT_EQ(computed.has_value(), expected.has_value());
        if (expected) {
            EXPECT_NEAR(*computed, *expected, 1e-9 * *expected);
            ++found;
        }
    }
    EXPECT_GE(found, 5);
}

TEST(response_bandwidth, is_absent_where_the_response_stays_above_half_power) {
    for (const double period : {0.01, 0.05}) {
        EXPECT_FALSE(bandwidth(altfil31_deadbeat(period)));
    }
    // The gains fifty times the written ones: too fast to fall to half
    // power below Nyquist, as the direct solve agrees.
    const gain_set fast = scaled(altfil31_written(), 50.0);
    ASSERT_TRUE(poles(fast)->stable);
    EXPECT_FALSE(bandwidth(fast));
    EXPECT_FALSE(bandwidth_by_bisection(model_of(fast, {}), fast.period));
}

TEST(response_bandwidth, altitude_response_matches_the_direct_solve) {
    for (const expected_stability& c : stability_cases()) {
        SCOPED_TRACE(c.name);
        if (c.name == "no gains") {
            continue;  // G = 0 but for 0/0 at z = 1
        }
        const filter_model f = model_of(c.gains, {});
        const double nyquist = 0.5 / c.gains.period;
        for (const double fraction : {0.0, 1e-6, 1e-3, 0.01, 0.1, 0.37, 0.999, 1.0}) {
            const double frequency = fraction * nyquist;
            const std::complex<double> expected =
                altitude_transfer(f, std::polar(1.0, 2.0 * std::numbers::pi * frequency * c.gains.period));
            const std::complex<double> computed = altitude_response(c.gains, frequency);
            EXPECT_LT(std::abs(computed - expected), 1e-9 * std::abs(expected)) << frequency;
        }
        EXPECT_EQ(altitude_response(c.gains, 0.0), 1.0);
    }
}

// A sinusoid in the measured altitude at the bandwidth comes through the
// replayed filter with amplitude 1/√2, once the start has died out.
TEST(response_bandwidth, a_sinusoid_at_it_comes_through_at_half_power) {
    for (const named_set& set : {stable_sets()[0], stable_sets()[1]}) {
        SCOPED_TRACE(set.name);
        const std::optional<double> frequency = bandwidth(set.gains);
        ASSERT_TRUE(frequency);
        const double theta = 2.0 * std::numbers::pi * *frequency * set.gains.period;
        const std::size_t start = 20 * step_response(set.gains)->samples;
        const std::size_t count = 400000;
        std::vector<double> altitude(start + count);
        for (std::size_t n = 0; n < altitude.size(); ++n) {
            altitude[n] = std::cos(theta * static_cast<double>(n));
        }
        const std::vector<double> acceleration(altitude.size(), 0.0);
        const auto estimates = replay(set.gains, altitude, acceleration, start_state::zero);
        ASSERT_TRUE(estimates);
        double in_phase = 0.0;
        double quadrature = 0.0;
        for (std::size_t n = start; n < altitude.size(); ++n) {
            in_phase += (*estimates)[n].altitude * std::cos(theta * static_cast<double>(n));
            quadrature += (*estimates)[n].altitude * std::sin(theta * static_cast<double>(n));
        }
        const double amplitude = 2.0 * std::hypot(in_phase, quadrature) / static_cast<double>(count);
        EXPECT_NEAR(amplitude, 1.0 / std::numbers::sqrt2, 1e-3);
    }
}

double largest_diagonal(const matrix& p) { return std::max({p(0, 0), p(1, 1), p(2, 2)}); }

void expect_covariance_near(const noise_figures& computed, const matrix& expected, double relative) {
    const double scale = largest_diagonal(expected);
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            EXPECT_NEAR(computed.covariance[i][j], expected(i, j), relative * scale) << i << ", " << j;
        }
        EXPECT_NEAR(computed.standard_deviation[i], std::sqrt(expected(i, i)), relative * std::sqrt(scale)) << i;
    }
}

TEST(response_noise, is_the_joseph_form_iterated_to_its_fixed_point) {
    std::vector<named_set> sets = stable_sets();
    sets.push_back({"altfil31 deadbeat", altfil31_deadbeat(0.01), altfil31_noise});
    sets.push_back({"altfil31 written, other variances", altfil31_written(), {4.0, nan, 0.01}});
    sets.push_back({"altfil32 written, other variances", altfil32_written(), {100.0, 1.0, 10.0}});
    sets.push_back({"altfil32 written, no model noise", altfil32_written(), {225.0, 36.0, 0.0}});
    for (const named_set& set : sets) {
        SCOPED_TRACE(set.name);
        const std::optional<noise_figures> computed = noise_let_through(set.gains, set.noise);
        ASSERT_TRUE(computed);
        noise_variances noise = set.noise;
        if (set.gains.measured == measurements::altitude) {
            noise.acceleration = 0.0;
        }
        expect_covariance_near(*computed, joseph_iterated(model_of(set.gains, noise)), 1e-9);
    }
}

// With the optimal gains of the same variances the fixed point is the
// covariance of the Riccati solution.
TEST(response_noise, of_the_optimal_gains_is_the_riccati_solution) {
    for (const named_set& written : {stable_sets()[0], stable_sets()[1]}) {
        SCOPED_TRACE(written.name);
        const riccati_solution optimal = riccati(model_of(written.gains, written.noise));
        gain_set gains = written.gains;
        for (std::size_t i = 0; i < 3; ++i) {
            for (std::size_t j = 0; j < optimal.k.columns; ++j) {
                gains.gain[i][j] = optimal.k(i, j);
            }
        }
        const std::optional<noise_figures> computed = noise_let_through(gains, written.noise);
        ASSERT_TRUE(computed);
        expect_covariance_near(*computed, optimal.p, 1e-9);
    }
}

// The written altfil32 set is the optimal one of its variances to within
// 2e-3 of each gain, with K1..K3 in the altitude innovation's column and
// K4..K6 in the acceleration's. (Read as the report prints them, six in a
// row taken column by column, the acceleration gain of the altitude
// innovation would be 8 times its optimum and the velocity gain of the
// acceleration innovation 1/18 of it.) The written altfil31 set, from a run
// that stopped on its per-pass growth bound, is 3 to 9 % above its optimum.
TEST(response_noise, written_altfil32_set_is_near_its_optimum) {
    const gain_set written = altfil32_written();
    const riccati_solution optimal = riccati(model_of(written, altfil32_noise));
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 2; ++j) {
            EXPECT_NEAR(written.gain[i][j], optimal.k(i, j), 2e-3 * std::fabs(optimal.k(i, j))) << i << ", " << j;
        }
    }
}

TEST(response_noise, is_absent_for_a_variance_that_is_no_variance) {
    struct variance_case {
        std::string name;
        gain_set gains;
        noise_variances noise;
        bool present;
    };
    const std::vector<variance_case> cases{
        {"negative altitude variance", altfil32_written(), {-1.0, 36.0, 0.36}, false},
        {"NaN acceleration variance", altfil32_written(), {225.0, nan, 0.36}, false},
        {"infinite model variance", altfil32_written(), {225.0, 36.0, inf}, false},
        {"negative model variance", altfil31_written(), {225.0, 0.0, -0.1}, false},
        {"altitude-only, NaN acceleration variance", altfil31_written(), {225.0, nan, 0.1125}, true},
        {"altitude-only, negative acceleration variance", altfil31_written(), {225.0, -1.0, 0.1125}, true},
        {"all zero", altfil32_written(), {0.0, 0.0, 0.0}, true},
    };
    for (const variance_case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<noise_figures> computed = noise_let_through(c.gains, c.noise);
        EXPECT_EQ(computed.has_value(), c.present);
        EXPECT_EQ(analyse(c.gains, c.noise).noise.has_value(), c.present);
    }
    EXPECT_EQ(noise_let_through(altfil32_written(), {0.0, 0.0, 0.0})->standard_deviation,
              (std::array<double, 3>{0.0, 0.0, 0.0}));
}

TEST(response_analysis, gathers_the_figures_of_a_stable_set) {
    for (const named_set& set : stable_sets()) {
        SCOPED_TRACE(set.name);
        const response_analysis analysis = analyse(set.gains, set.noise);
        ASSERT_TRUE(analysis.poles);
        EXPECT_TRUE(analysis.stable);
        EXPECT_EQ(analysis.poles->pole, poles(set.gains)->pole);
        ASSERT_TRUE(analysis.step);
        EXPECT_EQ(analysis.step->rise_time, step_response(set.gains)->rise_time);
        EXPECT_EQ(analysis.bandwidth, bandwidth(set.gains));
        ASSERT_TRUE(analysis.noise);
        EXPECT_EQ(analysis.noise->covariance, noise_let_through(set.gains, set.noise)->covariance);
    }
}

}  // namespace
}  // namespace altfil::design::testing
