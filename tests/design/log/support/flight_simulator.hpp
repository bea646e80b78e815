#pragma once
// A small flight simulator for the tests: a rocket climbs under thrust
// against drag and gravity, coasts to apogee, and comes down under a
// parachute opened by the ejection charge; an altimeter logs it to CSV, with
// a noisy, rounded barometer (as altitude or pressure), a transonic pressure
// error and the ejection charge's pulse, an accelerometer with noise and the
// 1 g that it reads at rest, and any of the quirks of real logs. The truth
// comes with it: the rate, the noise, launch, apogee and landing.
//
// Deterministic on every platform that has the same libm: the noise is
// drawn from std::mt19937_64's raw output (the standard fixes it), never
// through a standard distribution (those differ between libraries).

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "design/log/flight_log.hpp"

namespace altfil::design::testing {

enum class log_quirk {
    hash_header,              // "# Time (s),..."
    blanks_after_delimiters,  // "0.05, 12, ..."
    duplicate_name,           // a last column named as the altitude (or pressure) column
    empty_first_header,       // the time column's header is empty
    sorted_as_text,           // the rows sorted as text: 0, 0.05, ..., 100, 100.05, ..., 11, ...
    repeated_times,           // every tenth row followed by a row of the same time
    rate_change,              // rate, then second_rate from rate_change_time after launch
    semicolons,               // ';' between fields, a decimal comma
    quoted_fields,            // every field quoted, and a note column with a doubled quote and a delimiter
    crlf,                     // CR LF line ends
    trailing_delimiter,       // a delimiter at the end of every line
    blank_lines,              // a blank line every 50 rows, and at the end
};

std::string_view quirk_name(log_quirk quirk);
bool parse_quirk(std::string_view name, log_quirk& quirk);

struct flight_setup {
    std::uint64_t noise_stream = 1;  // which random noise the flight gets
    double rate = 20.0;          // Hz
    double rest_before = 20.0;   // s logged on the pad; 0: the log starts at launch
    double rest_after = 20.0;    // s logged after landing

    // The rocket, in SI units.
    double mass = 1.5;            // kg
    double thrust = 120.0;        // N
    double burn_time = 1.6;       // s
    double drag_area = 0.0030;    // drag coefficient × area, m²
    double ejection_delay = 1.0;  // s from apogee to the ejection charge
    double descent_rate = 7.0;    // m/s under the parachute at the ground

    // The altimeter.
    bool altitude_column = true;
    altitude_unit altitude_in = altitude_unit::feet;
    double altitude_noise = 35.0;   // ft, sigma
    double altitude_quantum = 1.0;  // in the column's unit; 0: not rounded
    bool pressure_column = false;
    pressure_unit pressure_in = pressure_unit::pascals;
    double pad_pressure = 98000.0;  // Pa
    double pressure_quantum = 1.0;  // Pa; 0: not rounded
    bool acceleration_column = false;
    acceleration_unit acceleration_in = acceleration_unit::standard_gravity;
    double acceleration_noise = 3.0;     // ft/s2, sigma
    double acceleration_quantum = 0.0;   // in the column's unit; 0: not rounded
    double transonic_error = 0.0;   // ft: the altitude error's peak at Mach 1
    double ejection_pulse = 0.0;    // ft: the ejection charge's pulse, decaying in 0.15 s
    time_unit time_in = time_unit::seconds;
    bool units_in_header = true;    // "Time (ms)"; else plain names
    std::string time_name = "Time";
    std::string altitude_name = "Altitude";
    std::string pressure_name = "Pressure";
    std::string acceleration_name = "Acceleration";
    double rate_change_time = 15.0;  // s after launch, with log_quirk::rate_change
    double second_rate = 10.0;       // Hz after it
    std::vector<log_quirk> quirks;

    bool has(log_quirk quirk) const;
};

// A rocket that goes past Mach 1 (and back through it in the coast), with a
// drogue for a quicker descent.
flight_setup supersonic_setup();

struct flight_truth {
    double rate = 0.0;                 // Hz: the log's main rate
    double altitude_noise = 0.0;       // ft: sigma before rounding
    double altitude_quantum = 0.0;     // ft: the rounding step (for pressure, at the pad)
    double acceleration_noise = 0.0;   // ft/s2
    double acceleration_quantum = 0.0; // ft/s2
    double launch_time = 0.0;          // s, the log's time
    double apogee_time = 0.0;          // s
    double apogee_altitude = 0.0;      // ft above the pad
    double peak_mach = 0.0;
    double landing_time = 0.0;         // s
    double end_time = 0.0;             // s: the last sample's time
    std::size_t samples = 0;           // distinct times written
};

struct simulated_flight {
    std::string csv;
    flight_truth truth;
};

simulated_flight simulate_flight(const flight_setup& setup);

// Normal variates from std::mt19937_64's raw output by Box–Muller.
class normal_variates {
public:
    explicit normal_variates(std::uint64_t stream) : engine_(stream) {}
    double next();
    double uniform();  // in [0, 1), 53 bits

private:
    std::mt19937_64 engine_;
    bool cached_ = false;
    double cache_ = 0.0;
};

// The effective noise of rounded readings: sqrt(sigma² + quantum²/12).
double rounded_noise(double sigma, double quantum);

}  // namespace altfil::design::testing
