/*
 * Replays recorded altitudes and accelerations through gain sets and looks for the apogee in the
 * resulting estimates. The replay is checked against the same recursion done in matrices, then on
 * missing or ignored accelerations and on a constant altitude. Apogee detection is checked first
 * on hand-written velocities, then on a computed flight that goes through the replay before the
 * detector sees it. Launch is given to the detector both as a sample index and as a time, and the
 * two forms must agree.
 */
#include "tests/design/response/reference_filter.hpp"
#include "design/response/replay.hpp"
#include "tests/design/response/written_cases.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace altfil::design::testing {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Measurements without a pattern the filter could follow exactly.
std::vector<double> wobbly(std::size_t count, double offset, double size) {
    // The sum stays within 1.35 times size of the offset: 1234.5 and 80 give altitudes between
    // 1126.5 and 1342.5, below the 2000 that scales the tolerances of the matrix comparison.
    std::vector<double> values;
    for (std::size_t n = 0; n < count; ++n) {
        const double t = static_cast<double>(n);
        values.push_back(offset + size * (std::sin(0.013 * t) + 0.3 * std::cos(1.7 * t + 0.2) + 0.05 * std::sin(29.0 * t)));
    }
    return values;
}

// The replay against xₙ = A xₙ₋₁ + K zₙ in matrices, from either start.
TEST(response_replay, is_the_recursion_through_the_transition_matrix) {
    const std::vector<double> altitude = wobbly(3000, 1234.5, 80.0);
    const std::vector<double> acceleration = wobbly(3000, -3.0, 20.0);
    for (const named_set& set : stable_sets()) {
        for (const start_state start : {start_state::first_altitude, start_state::zero}) {
            SCOPED_TRACE(set.name + (start == start_state::zero ? ", from zero" : ", from the first altitude"));
            const auto estimates = replay(set.gains, altitude, acceleration, start);
            ASSERT_TRUE(estimates);
            ASSERT_EQ(estimates->size(), altitude.size());
            const filter_model f = model_of(set.gains, {});
            const matrix a = transition(f);
            matrix x(3, 1);
            // Only the altitude depends on the start; the comparison relies on velocity and
            // acceleration beginning at 0. Sample 0 is still filtered below, so with a
            // first-altitude start it serves both as the state and as the first measurement, and
            // its altitude innovation is 0.
            x(0, 0) = start == start_state::zero ? 0.0 : altitude[0];
            for (std::size_t n = 0; n < altitude.size(); ++n) {
                matrix z(f.h.rows, 1);
                z(0, 0) = altitude[n];
                // z needs as many rows as K has columns: one for an altitude-only set, two when
                // acceleration is measured too.
                if (f.h.rows == 2) {
                    z(1, 0) = acceleration[n];
                }
                x = a * x + f.k * z;
                const estimate& e = (*estimates)[n];
                // The tolerances follow the units, dividing by the period once for velocity and
                // twice for acceleration. At a period of 0.01 they are 2e-8, 2e-6 and 2e-4.
                ASSERT_NEAR(e.altitude, x(0, 0), 1e-11 * 2000.0) << n;
                ASSERT_NEAR(e.velocity, x(1, 0), 1e-11 * 2000.0 / set.gains.period) << n;
                ASSERT_NEAR(e.acceleration, x(2, 0), 1e-11 * 2000.0 / (set.gains.period * set.gains.period)) << n;
            }
        }
    }
}

TEST(response_replay, needs_an_acceleration_per_altitude_only_where_the_set_measures_it) {
    const std::vector<double> altitude = wobbly(100, 10.0, 5.0);
    const std::vector<double> fewer = wobbly(99, 0.0, 1.0);
    EXPECT_FALSE(replay(altfil32_written(), altitude, fewer, start_state::zero));
    EXPECT_FALSE(replay(altfil32_written(), altitude, {}, start_state::zero));
    // An altitude-only set ignores the accelerations, however many.
    const auto without = replay(altfil31_written(), altitude, {}, start_state::first_altitude);
    // A NaN that entered the recursion would spread to the estimates and fail the equalities
    // below, since NaN equals nothing.
    const auto with = replay(altfil31_written(), altitude, std::vector<double>(100, nan), start_state::first_altitude);
    ASSERT_TRUE(without);
    ASSERT_TRUE(with);
    for (std::size_t n = 0; n < altitude.size(); ++n) {
        EXPECT_EQ((*with)[n].altitude, (*without)[n].altitude);
        EXPECT_EQ((*with)[n].velocity, (*without)[n].velocity);
    }
    // With no samples there is no first altitude to start from, yet the result is present and
    // empty, not absent.
    const auto empty = replay(altfil32_written(), {}, {}, start_state::first_altitude);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

// Starting from the first altitude, a filter on a constant altitude (and no
// acceleration) never moves; from zero it climbs to it.
TEST(response_replay, from_the_first_altitude_starts_settled_on_it) {
    const std::vector<double> altitude(500, 800.0);
    const std::vector<double> acceleration(500, 0.0);
    for (const named_set& set : stable_sets()) {
        SCOPED_TRACE(set.name);
        const auto settled = replay(set.gains, altitude, acceleration, start_state::first_altitude);
        ASSERT_TRUE(settled);
        for (const estimate& e : *settled) {
            // Exact equality holds because each prediction is 800 again, so the innovation is 0
            // and no gain, whatever its size, adds anything.
            EXPECT_EQ(e.altitude, 800.0);
            EXPECT_EQ(e.velocity, 0.0);
            EXPECT_EQ(e.acceleration, 0.0);
        }
        const auto climbing = replay(set.gains, altitude, acceleration, start_state::zero);
        // To 4 units in the last place: with x87 arithmetic the product here
        // may keep its extended precision.
        EXPECT_DOUBLE_EQ((*climbing)[0].altitude, 800.0 * set.gains.gain[0][0]);
        EXPECT_GT((*climbing)[0].velocity, 0.0);
    }
}

// The altitude 100 + n encodes the sample index, so a reported altitude reveals which estimate it
// was taken from.
std::vector<estimate> with_velocities(const std::vector<double>& velocities) {
    std::vector<estimate> estimates;
    for (std::size_t n = 0; n < velocities.size(); ++n) {
        estimates.push_back({100.0 + static_cast<double>(n), velocities[n], 0.0});
    }
    return estimates;
}

struct apogee_case {
    std::string name;
    std::vector<double> velocities;
    // The search begins one sample later. A launch time of 0.05 s, between samples 0 and 1, must
    // therefore act like launch sample 0: both look at sample 1 first.
    std::size_t launch_sample;
    double launch_time;  // the same launch in seconds, at 0.1 s a sample
    std::optional<std::size_t> fires_at;
};

TEST(response_apogee, fires_at_the_first_sample_after_launch_no_longer_rising) {
    const std::vector<apogee_case> cases{
        {"rises and falls", {0, 5, 9, 4, 0.5, -0.5, -3}, 0, 0.0, 5},
        {"zero is not rising", {0, 5, 9, 4, 0, -0.5, -3}, 0, 0.0, 4},
        {"the launch sample itself is not looked at", {-1, 5, -2}, 0, 0.05, 2},
        {"launch later", {0, 0, 0, 3, 8, 2, -1}, 2, 0.2, 6},
        {"on the pad after launch fires at once", {0, 0, 0, 3, 8, 2, -1}, 0, 0.0, 1},
        {"a NaN velocity does not fire", {0, 5, nan, 2, -1}, 0, 0.0, 4},
        {"never falls", {0, 1, 2, 3}, 0, 0.0, std::nullopt},
        {"launch at the last sample", {0, 1, -2}, 2, 0.2, std::nullopt},
        {"launch after the last sample", {0, 1, -2}, 3, 0.3, std::nullopt},
    };
    for (const apogee_case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<estimate> estimates = with_velocities(c.velocities);
        const std::optional<apogee> by_sample = detect_apogee(estimates, 0.1, c.launch_sample);
        const std::optional<apogee> by_time = detect_apogee_after(estimates, 0.1, c.launch_time);
        ASSERT_EQ(by_sample.has_value(), c.fires_at.has_value());
        ASSERT_EQ(by_time.has_value(), c.fires_at.has_value());
        if (c.fires_at) {
            EXPECT_EQ(by_sample->sample, *c.fires_at);
            // Time counts from the start of the record, not from launch: a launch at sample 2 that
            // fires at sample 6 reports 0.6 s.
            EXPECT_DOUBLE_EQ(by_sample->time, static_cast<double>(*c.fires_at) * 0.1);
            EXPECT_EQ(by_sample->altitude, 100.0 + static_cast<double>(*c.fires_at));
            EXPECT_EQ(by_time->sample, *c.fires_at);
        }
    }
}

// A flight measured without noise: 1 s on the pad, a 2 s boost at 400 ft/s²,
// then a coast at −g. In the coast the measurements follow the filter's own
// model, so the estimates close on the true state and the detector fires
// within a sample of the true apogee, 800 / g s after burnout.
TEST(response_apogee, of_a_replayed_flight_is_within_a_sample_of_the_true_one) {
    constexpr double g = 32.174;
    constexpr double boost = 400.0;
    const double burnout_velocity = boost * 2.0;
    const double burnout_altitude = boost * 2.0 * 2.0 / 2.0;
    const double apogee_time = 3.0 + burnout_velocity / g;
    // In numbers: burnout at 800 ft and 800 ft/s, apogee near 27.865 s and 10745.9 ft.
    const double apogee_altitude = burnout_altitude + burnout_velocity * burnout_velocity / (2.0 * g);
    for (const gain_set& gains : {altfil31_written(), altfil32_written()}) {
        const double t = gains.period;
        SCOPED_TRACE(t);
        std::vector<double> altitude;
        std::vector<double> acceleration;
        // The record runs 3 s past the apogee so that it holds falling samples for the detector to
        // fire on.
        for (std::size_t n = 0; static_cast<double>(n) * t < apogee_time + 3.0; ++n) {
            const double time = static_cast<double>(n) * t;
            if (time <= 1.0) {
                altitude.push_back(0.0);
                acceleration.push_back(0.0);
            } else if (time < 3.0) {
                altitude.push_back(boost * (time - 1.0) * (time - 1.0) / 2.0);
                acceleration.push_back(boost);
            } else {
                const double coast = time - 3.0;
                altitude.push_back(burnout_altitude + burnout_velocity * coast - g * coast * coast / 2.0);
                acceleration.push_back(-g);
            }
        }
        const auto estimates = replay(gains, altitude, acceleration, start_state::first_altitude);
        ASSERT_TRUE(estimates);
        // Sample 100 or 20, the last one on the pad. Its zero velocity would fire but is skipped,
        // and the next sample already has a positive altitude that lifts the velocity estimate
        // above 0.
        const auto launch = static_cast<std::size_t>(std::lround(1.0 / t));
        const std::optional<apogee> fired = detect_apogee(*estimates, t, launch);
        ASSERT_TRUE(fired);
        EXPECT_NEAR(fired->time, apogee_time, t);
        // Altitude is flat near the apogee: being one 0.05 s sample off costs only about 0.04 ft,
        // which leaves room within 0.1.
        EXPECT_NEAR(fired->altitude, apogee_altitude, 0.1);
        EXPECT_EQ(detect_apogee_after(*estimates, t, 1.0)->sample, fired->sample);
    }
}

}  // namespace
}  // namespace altfil::design::testing
