// A filter designed from simulated flights of known truth: the program and
// its arguments from the log's rate and noise, the suggested ratio's
// apogee, and the apogee each gain set's replay detects, against the
// simulated apogee.

#include "design/tuning/log_design.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/design/log/support/flight_simulator.hpp"

namespace altfil::design {
namespace {

using testing::flight_setup;
using testing::simulate_flight;
using testing::simulated_flight;

struct flight_case {
    const char* name;
    flight_setup setup;
};

flight_setup with(flight_setup setup, bool acceleration, bool pressure, std::uint64_t stream) {
    setup.acceleration_column = acceleration;
    setup.pressure_column = pressure;
    setup.altitude_column = !pressure;
    setup.noise_stream = stream;
    return setup;
}

std::vector<flight_case> flights() {
    flight_setup transonic = testing::supersonic_setup();
    transonic.transonic_error = 300.0;
    transonic.ejection_pulse = 200.0;
    flight_setup at_launch;
    at_launch.rest_before = 0.0;
    flight_setup quiet;
    quiet.altitude_noise = 3.0;
    quiet.rate = 100.0;
    return {
        {"barometer alone, 35 ft at 20 Hz", with(flight_setup{}, false, false, 1)},
        {"barometer and accelerometer", with(flight_setup{}, true, false, 2)},
        {"pressure, supersonic with a transonic error and an ejection pulse", with(transonic, false, true, 3)},
        {"the same with an accelerometer", with(transonic, true, true, 4)},
        {"a log that starts at launch", with(at_launch, false, false, 5)},
        {"quiet, 3 ft at 100 Hz", with(quiet, true, false, 6)},
    };
}

TEST(log_design, the_suggested_filter_fires_at_the_simulated_apogee) {
    for (const flight_case& c : flights()) {
        SCOPED_TRACE(c.name);
        const simulated_flight flight = simulate_flight(c.setup);
        const flight_log log = read_flight_log(flight.csv);
        ASSERT_TRUE(log.ok()) << log.error.message;
        const log_design design = design_from_log(log, std::nullopt);

        EXPECT_EQ(design.run.program, c.setup.acceleration_column ? "altfil32" : "altfil31");
        ASSERT_TRUE(design.run.has_report);
        EXPECT_EQ(design.run.status, 0);
        ASSERT_EQ(design.tuning.size(), 13U);
        ASSERT_TRUE(design.suggested_row);
        EXPECT_EQ(design.ratio, design.tuning[*design.suggested_row].ratio);
        // No more responsive ratio is on time.
        for (std::size_t i = 0; i < *design.suggested_row; ++i) {
            EXPECT_NE(design.tuning[i].verdict, apogee_verdict::on_time) << design.tuning[i].ratio;
        }
        ASSERT_EQ(design.replays.size(), 3U);
        // The ratio was chosen by the reported gains, and the fixed-point ones
        // lie next to them: within the tolerance of the log's apogee, which
        // lies within a second of the simulated one. The settled gains can
        // differ from the reported ones, and so fire later or earlier; they
        // fire within 3 s.
        for (const replay_result& replay : design.replays) {
            ASSERT_TRUE(replay.apogee) << name_of(replay.kind);
            const double within = replay.kind == gain_kind::settled ? 3.0 : apogee_tolerance + 1.0;
            EXPECT_NEAR(replay.apogee->time, flight.truth.apogee_time, within) << name_of(replay.kind);
            EXPECT_NEAR(replay.apogee->altitude, flight.truth.apogee_altitude, 0.1 * flight.truth.apogee_altitude)
                << name_of(replay.kind);
            EXPECT_EQ(replay.estimates.size(), log.samples.time.size());
        }
    }
}

TEST(log_design, arguments_are_the_logs_rate_and_noise) {
    const simulated_flight flight = simulate_flight(with(flight_setup{}, true, false, 7));
    const flight_log log = read_flight_log(flight.csv);
    ASSERT_TRUE(log.ok());
    const std::vector<std::string> arguments = arguments_for(log, "316.228");
    ASSERT_EQ(arguments.size(), 4U);
    EXPECT_EQ(arguments[0], "20");
    EXPECT_NEAR(std::stod(arguments[1]), log.measurements.acceleration_noise.sigma, 1e-5 * arguments[1].size());
    EXPECT_NEAR(std::stod(arguments[2]), log.measurements.altitude_noise.sigma, 1e-4);
    EXPECT_EQ(arguments[3], "316.228");
    const std::vector<std::string> ratios = tuning_ratios();
    EXPECT_EQ(ratios.front(), "1");
    EXPECT_EQ(ratios[1], "3.16228");
    EXPECT_EQ(ratios.back(), "1000000");
}

TEST(log_design, a_given_ratio_is_used_without_a_table) {
    const simulated_flight flight = simulate_flight(with(flight_setup{}, false, false, 8));
    const flight_log log = read_flight_log(flight.csv);
    ASSERT_TRUE(log.ok());
    const log_design design = design_from_log(log, std::string("2000"));
    EXPECT_TRUE(design.ratio_given);
    EXPECT_TRUE(design.tuning.empty());
    EXPECT_EQ(design.run.arguments.back(), "2000");
    EXPECT_EQ(design.replays.size(), 3U);
}

// The most responsive filter on a barometer alone, with a big transonic
// error, fires at it: early, and so not suggested.
TEST(log_design, a_transonic_error_makes_a_responsive_filter_fire_early) {
    flight_setup setup = with(testing::supersonic_setup(), false, true, 9);
    setup.transonic_error = 3000.0;
    const simulated_flight flight = simulate_flight(setup);
    const flight_log log = read_flight_log(flight.csv);
    ASSERT_TRUE(log.ok());
    const log_design design = design_from_log(log, std::nullopt);
    ASSERT_FALSE(design.tuning.empty());
    EXPECT_EQ(design.tuning.front().verdict, apogee_verdict::early);
    ASSERT_TRUE(design.suggested_row);
    EXPECT_GT(*design.suggested_row, 0U);
    EXPECT_EQ(design.tuning[*design.suggested_row].verdict, apogee_verdict::on_time);
}

}  // namespace
}  // namespace altfil::design
