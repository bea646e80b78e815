// The measurements against simulated flights of known truth.
//
// Tolerances, from the largest errors over noise streams 1 to 20 of each setup
// below (measured on an AMD EPYC, GCC 12, -O2), with room to spare; the
// tests run noise streams 1 to 8:
//   noise sigma (against sqrt(sigma² + quantum²/12)):  altitude 8.7 %,
//     acceleration 5.3 % from the pad and 11.3 % after landing: 15 %
//   apogee, 35 ft of noise at 20 Hz on a 1450 ft flight: 0.71 s, 1.24 %:
//     1 s, 2 %; on a 10,000 ft flight through Mach 1, with a transonic error
//     and an ejection pulse that reads above the apogee: 0.18 s, 0.11 %
//   apogee, 2 to 5 ft of noise: 0.061 s, 0.1 %: 0.15 s, 0.3 %
//   launch: at the first sample of thrust where the accelerometer rested on
//     the pad; from the altitude alone where the log starts at launch:
//     0.58 s: 0.75 s.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "design/log/flight_log.hpp"
#include "tests/design/log/support/flight_simulator.hpp"

namespace altfil::design {
namespace {

using testing::flight_setup;
using testing::log_quirk;
using testing::rounded_noise;
using testing::simulate_flight;

struct flight_case {
    const char* name;
    std::function<flight_setup()> setup;
    double apogee_seconds;   // tolerances
    double apogee_fraction;
    noise_source altitude_from;
    noise_source acceleration_from;
};

flight_setup with_accelerometer(flight_setup setup) {
    setup.acceleration_column = true;
    return setup;
}

std::vector<flight_case> flight_cases() {
    return {
        {"pad_and_landing_35_ft_whole_feet_20_hz", [] { return with_accelerometer({}); }, 1.0, 0.02,
         noise_source::before_launch, noise_source::before_launch},
        {"starting_at_launch",
         [] {
             flight_setup setup = with_accelerometer({});
             setup.rest_before = 0.0;
             return setup;
         },
         1.0, 0.02, noise_source::after_landing, noise_source::after_landing},
        {"supersonic_with_transonic_error_and_ejection_pulse",
         [] {
             flight_setup setup = with_accelerometer(testing::supersonic_setup());
             setup.transonic_error = 600.0;
             setup.ejection_pulse = 300.0;
             return setup;
         },
         1.0, 0.02, noise_source::before_launch, noise_source::before_launch},
        {"whole_metres_below_their_step",
         [] {
             flight_setup setup = with_accelerometer({});
             setup.altitude_in = altitude_unit::metres;
             setup.altitude_noise = 2.0;
             return setup;
         },
         0.15, 0.003, noise_source::before_launch, noise_source::before_launch},
        {"pressure_in_pascals",
         [] {
             flight_setup setup = with_accelerometer({});
             setup.altitude_column = false;
             setup.pressure_column = true;
             setup.altitude_noise = 3.0;
             setup.acceleration_in = acceleration_unit::metres_per_second_squared;
             return setup;
         },
         0.15, 0.003, noise_source::before_launch, noise_source::before_launch},
        {"100_hz_then_10_hz_in_milliseconds",
         [] {
             flight_setup setup = with_accelerometer({});
             setup.quirks = {log_quirk::rate_change};
             setup.rate = 100.0;
             setup.altitude_noise = 5.0;
             setup.time_in = time_unit::milliseconds;
             return setup;
         },
         0.15, 0.003, noise_source::before_launch, noise_source::before_launch},
    };
}

class simulated_flights : public ::testing::TestWithParam<flight_case> {};

TEST_P(simulated_flights, are_measured) {
    const flight_case& c = GetParam();
    for (std::uint64_t stream = 1; stream <= 8; ++stream) {
        SCOPED_TRACE(::testing::Message() << "noise stream " << stream);
        flight_setup setup = c.setup();
        setup.noise_stream = stream;
        const testing::simulated_flight flight = simulate_flight(setup);
        const testing::flight_truth& truth = flight.truth;
        const flight_log log = read_flight_log(flight.csv);
        ASSERT_TRUE(log.ok()) << log.error.message;
        const log_measurements& measured = log.measurements;

        EXPECT_NEAR(measured.steps.rate, truth.rate, 1e-6 * truth.rate);
        EXPECT_EQ(log.summary.resampled, setup.has(log_quirk::rate_change));

        const double altitude_noise = rounded_noise(truth.altitude_noise, truth.altitude_quantum);
        EXPECT_NEAR(measured.altitude_noise.sigma, altitude_noise, 0.15 * altitude_noise);
        EXPECT_EQ(measured.altitude_noise.source, c.altitude_from);
        const double acceleration_noise = rounded_noise(truth.acceleration_noise, truth.acceleration_quantum);
        EXPECT_NEAR(measured.acceleration_noise.sigma, acceleration_noise, 0.15 * acceleration_noise);
        EXPECT_EQ(measured.acceleration_noise.source, c.acceleration_from);

        ASSERT_TRUE(measured.events.apogee_found);
        EXPECT_NEAR(measured.events.apogee_time, truth.apogee_time, c.apogee_seconds);
        EXPECT_NEAR(measured.events.apogee_altitude, truth.apogee_altitude, c.apogee_fraction * truth.apogee_altitude);

        if (setup.rest_before > 0.0) {
            EXPECT_EQ(measured.events.launch_by, launch_detection::acceleration);
            EXPECT_NEAR(measured.events.launch_time, truth.launch_time, 1.0 / setup.rate + 1e-9);
            EXPECT_FALSE(log.summary.starts_in_flight);
            EXPECT_EQ(log.summary.offset_from, offset_source::rest_window);
            EXPECT_NEAR(log.summary.acceleration_offset, 9.80665 / 0.3048, 0.5);
        } else {
            EXPECT_NEAR(measured.events.launch_time, truth.launch_time, 0.75);
            EXPECT_TRUE(log.summary.starts_in_flight);
            EXPECT_FALSE(measured.rest_before_launch.has_value());
            EXPECT_EQ(log.summary.offset_from, offset_source::standard_gravity);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(setups, simulated_flights, ::testing::ValuesIn(flight_cases()),
                         [](const ::testing::TestParamInfo<flight_case>& info) { return std::string(info.param.name); });

// A log with the quirks of real altimeters holds the same samples as the
// plain one, and the summary says what was done.
TEST(quirks_of_a_flight, leave_its_samples) {
    flight_setup plain = with_accelerometer({});
    plain.noise_stream = 5;
    const flight_log expected = read_flight_log(simulate_flight(plain).csv);
    ASSERT_TRUE(expected.ok()) << expected.error.message;

    // Sorted as text, a row repeated after its time's first row could come
    // before it: the repeats are read in a log of their own.
    const std::vector<std::vector<log_quirk>> quirk_sets = {
        {log_quirk::hash_header, log_quirk::blanks_after_delimiters, log_quirk::sorted_as_text, log_quirk::semicolons,
         log_quirk::quoted_fields, log_quirk::crlf, log_quirk::trailing_delimiter, log_quirk::blank_lines,
         log_quirk::empty_first_header},
        {log_quirk::repeated_times, log_quirk::blank_lines},
    };
    for (const std::vector<log_quirk>& quirks : quirk_sets) {
        flight_setup quirky = plain;
        quirky.quirks = quirks;
        const bool sorted = quirky.has(log_quirk::sorted_as_text);
        const testing::simulated_flight flight = simulate_flight(quirky);
        const flight_log log = read_flight_log(flight.csv);
        ASSERT_TRUE(log.ok()) << log.error.message;
        EXPECT_EQ(log.samples.time, expected.samples.time);
        EXPECT_EQ(log.samples.altitude, expected.samples.altitude);
        EXPECT_EQ(log.samples.acceleration, expected.samples.acceleration);
        EXPECT_EQ(log.summary.rows_out_of_order > 0, sorted);
        EXPECT_EQ(log.summary.rows_dropped, log.summary.rows - flight.truth.samples);
        EXPECT_EQ(log.summary.rows_dropped > 0, quirky.has(log_quirk::repeated_times));
        EXPECT_EQ(log.summary.decimal_comma, sorted);
        EXPECT_EQ(log.summary.time.how, sorted ? chosen_by::unnamed_first_column : chosen_by::header_name);
        EXPECT_EQ(log.measurements.events.apogee_time, expected.measurements.events.apogee_time);
        EXPECT_EQ(log.measurements.altitude_noise.sigma, expected.measurements.altitude_noise.sigma);
    }
}

TEST(quirks_of_a_flight, duplicate_name_is_ambiguous_until_chosen_by_number) {
    flight_setup setup;
    setup.quirks = {log_quirk::duplicate_name};
    const std::string csv = simulate_flight(setup).csv;
    const flight_log ambiguous = read_flight_log(csv);
    EXPECT_EQ(ambiguous.error.kind, log_error_kind::ambiguous_column);
    EXPECT_NE(ambiguous.error.message.find("column 2 (\"Altitude (ft)\") and column 3 (\"Altitude (ft)\")"),
              std::string::npos)
        << ambiguous.error.message;
    log_options options;
    options.altitude_column = column_choice::from_text("2");
    EXPECT_TRUE(read_flight_log(csv, options).ok());
}

// The ejection pulse reads above the apogee: the highest sample is the
// pulse's, the apogee found is the flight's.
TEST(apogee, is_not_the_ejection_pulse) {
    flight_setup setup;
    setup.altitude_noise = 2.0;
    setup.ejection_pulse = 400.0;
    setup.ejection_delay = 3.0;
    const testing::simulated_flight flight = simulate_flight(setup);
    const flight_log log = read_flight_log(flight.csv);
    ASSERT_TRUE(log.ok()) << log.error.message;
    std::size_t highest = 0;
    for (std::size_t i = 0; i < log.samples.altitude.size(); ++i) {
        highest = log.samples.altitude[i] > log.samples.altitude[highest] ? i : highest;
    }
    EXPECT_NEAR(log.samples.time[highest], flight.truth.apogee_time + 3.0, 0.1);
    EXPECT_GT(log.samples.altitude[highest], flight.truth.apogee_altitude + 150.0);
    EXPECT_NEAR(log.measurements.events.apogee_time, flight.truth.apogee_time, 0.15);
    EXPECT_NEAR(log.measurements.events.apogee_altitude, flight.truth.apogee_altitude, 5.0);
}

// A rest window given is where the noise and the accelerometer's offset
// come from; an offset given is subtracted as it is.
TEST(rest_window, given_is_used) {
    flight_setup setup = with_accelerometer({});
    setup.acceleration_in = acceleration_unit::standard_gravity;
    const testing::simulated_flight flight = simulate_flight(setup);
    log_options options;
    options.rest_window = time_window{2.0, 12.0};
    const flight_log log = read_flight_log(flight.csv, options);
    ASSERT_TRUE(log.ok()) << log.error.message;
    EXPECT_EQ(log.measurements.altitude_noise.source, noise_source::given_window);
    EXPECT_EQ(log.measurements.altitude_noise.samples, 201u);
    EXPECT_EQ(log.summary.offset_from, offset_source::given_window);
    EXPECT_NEAR(log.summary.acceleration_offset, 9.80665 / 0.3048, 0.5);

    options.acceleration_offset = 0.5;  // in g, the column's unit
    const flight_log offset = read_flight_log(flight.csv, options);
    EXPECT_EQ(offset.summary.offset_from, offset_source::option);
    EXPECT_DOUBLE_EQ(offset.summary.acceleration_offset, 0.5 * 9.80665 / 0.3048);
}

// The pressure's reference is the pad's mean pressure: the apogee comes out
// above the pad, in every pressure unit.
TEST(pressure, is_altitude_above_the_pad_in_every_unit) {
    for (const pressure_unit unit : {pressure_unit::pascals, pressure_unit::hectopascals, pressure_unit::kilopascals}) {
        flight_setup setup;
        setup.altitude_column = false;
        setup.pressure_column = true;
        setup.pressure_in = unit;
        setup.altitude_noise = 3.0;
        const testing::simulated_flight flight = simulate_flight(setup);
        const flight_log log = read_flight_log(flight.csv);
        ASSERT_TRUE(log.ok()) << log.error.message;
        EXPECT_EQ(log.summary.units.pressure, unit);
        EXPECT_NEAR(log.summary.pressure_reference, setup.pad_pressure, 2.0);
        EXPECT_GT(log.summary.pressure_reference_samples, 300u);
        EXPECT_NEAR(log.measurements.events.ground_altitude, 0.0, 0.5);
        EXPECT_NEAR(log.measurements.events.apogee_altitude, flight.truth.apogee_altitude,
                    0.003 * flight.truth.apogee_altitude);
    }
}

}  // namespace
}  // namespace altfil::design
