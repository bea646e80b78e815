#pragma once
// A rocketry altimeter's flight log, read from CSV and measured: the samples
// in feet and seconds, what was chosen and done to read them, the sample
// rate, the sensors' noise, and the log's own launch, apogee and landing.
// Nothing here prints and nothing throws for bad data: a log that cannot be
// read comes back with an error (only running out of memory throws).
//
//   altfil::design::log_options options;
//   options.units.time = altfil::design::time_unit::milliseconds;
//   altfil::design::flight_log log = altfil::design::read_flight_log(text, options);
//   if (!log.ok()) { /* log.error.kind, log.error.message */ }

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/log/byte_source.hpp"

namespace altfil::design {

// ---- Units -----------------------------------------------------------------

enum class time_unit { seconds, milliseconds };
enum class altitude_unit { feet, metres };
enum class pressure_unit { pascals, hectopascals, kilopascals };
enum class acceleration_unit { feet_per_second_squared, metres_per_second_squared, standard_gravity };

// The units' symbols as the options and the summary write them:
// "s" "ms"; "ft" "m"; "Pa" "hPa" "kPa"; "ft/s2" "m/s2" "g".
std::string_view unit_symbol(time_unit unit);
std::string_view unit_symbol(altitude_unit unit);
std::string_view unit_symbol(pressure_unit unit);
std::string_view unit_symbol(acceleration_unit unit);

// A unit from its symbol, as above (also written in a header: "sec",
// "feet", "metres", "mbar", "m/s^2", "m/s²", "G" and the like); nullopt for
// any other text.
std::optional<time_unit> parse_time_unit(std::string_view text);
std::optional<altitude_unit> parse_altitude_unit(std::string_view text);
std::optional<pressure_unit> parse_pressure_unit(std::string_view text);
std::optional<acceleration_unit> parse_acceleration_unit(std::string_view text);

// The units given as options; a unit not given is the one written in the
// column's header, else the default (s, ft, Pa, ft/s2).
struct unit_choices {
    std::optional<time_unit> time;
    std::optional<altitude_unit> altitude;
    std::optional<pressure_unit> pressure;
    std::optional<acceleration_unit> acceleration;
};

// ---- Options ---------------------------------------------------------------

// A column chosen by its header name (compared without case, blanks and a
// leading '#'; a name without its unit, "altitude" for "Altitude (ft)",
// matches too) or by its 1-based number. Neither: chosen by the header's
// names.
struct column_choice {
    std::string name;
    std::size_t number = 0;

    bool automatic() const { return name.empty() && number == 0; }
    // Digits only: a number (0 stays automatic); any other text: a name.
    static column_choice from_text(std::string_view text);
};

// A span of the log's time, in seconds.
struct time_window {
    double from = 0.0;
    double to = 0.0;
};

// "FROM:TO" in seconds, FROM below TO, both finite; nullopt otherwise.
std::optional<time_window> parse_time_window(std::string_view text);

struct log_options {
    column_choice time_column;
    column_choice altitude_column;
    column_choice pressure_column;
    column_choice acceleration_column;
    unit_choices units;
    // The accelerometer's reading at rest, in the acceleration column's
    // unit; without it, the mean of the rest window before launch.
    std::optional<double> acceleration_offset;
    // The samples at rest, in the log's seconds; without it, found.
    std::optional<time_window> rest_window;
    // Bounds on the input: a line (a record, quoted line breaks included)
    // of more bytes, or more data rows, is an error.
    std::size_t max_line_bytes = std::size_t{1} << 20;
    std::size_t max_rows = 5'000'000;
    // A log shorter than this, in seconds, is too short to measure.
    double min_duration = 3.0;
};

// ---- Errors ----------------------------------------------------------------

enum class log_error_kind {
    none,
    read_failed,       // the byte source failed
    empty,             // no header, or a header and no data rows
    binary,            // not text: a NUL or another control byte, or UTF-16
    line_too_long,     // a line longer than max_line_bytes
    unclosed_quote,    // a quoted field still open at the end of the input
    too_many_rows,     // more than max_rows rows (or resampled samples)
    missing_column,    // a needed column is not in the header or not in a row
    ambiguous_column,  // two columns answer the same choice
    unknown_unit,      // a unit written in a header that is not known
    not_a_number,      // a cell of a chosen column that is not a number
    out_of_range,      // a number that cannot be: a pressure at or below zero, a magnitude past 1e12
    too_short,         // fewer than min_duration seconds or than four samples
    bad_option,        // options that contradict each other or the log
};

// The kind's name as written in the enum: "not_a_number".
std::string_view error_kind_name(log_error_kind kind);

struct log_error {
    log_error_kind kind = log_error_kind::none;
    // One line, without the file's name: "line 12, column 3 (Altitude):
    // "12..5" is not a number".
    std::string message;
    std::size_t line = 0;    // 1-based; 0 when the error is not about one line
    std::size_t column = 0;  // 1-based; 0 when not about one column
};

// ---- What was chosen and done ----------------------------------------------

enum class chosen_by {
    not_found,
    name_option,           // the column's name given in the options
    number_option,         // the column's number given in the options
    header_name,           // its header names it, e.g. "Time (ms)"
    unnamed_first_column,  // no header names a time, and the first column has no name
};

enum class unit_origin { option, header, default_unit };

struct column_summary {
    chosen_by how = chosen_by::not_found;
    std::size_t number = 0;  // 1-based
    std::string header;      // as written, without quotes and outer blanks
    unit_origin unit_from = unit_origin::default_unit;
    std::string unit_text;   // the unit as written in the header, if any
};

enum class altitude_source { altitude_column, pressure_column };

enum class offset_source {
    none,             // no acceleration column
    option,           // given
    given_window,     // the mean over the given rest window
    rest_window,      // the mean over the rest window found before launch
    standard_gravity, // no rest before launch: 1 g taken as the reading at rest
};

struct units_used {
    time_unit time = time_unit::seconds;
    altitude_unit altitude = altitude_unit::feet;
    pressure_unit pressure = pressure_unit::pascals;
    acceleration_unit acceleration = acceleration_unit::feet_per_second_squared;
};

struct log_summary {
    char delimiter = ',';
    bool decimal_comma = false;    // numbers were read with a decimal comma
    bool byte_order_mark = false;  // a UTF-8 byte order mark was skipped
    bool header_marked = false;    // the header was led by '#', which was removed
    std::size_t header_line = 0;
    std::size_t header_columns = 0;
    std::size_t lines = 0;         // lines in the input
    std::size_t blank_lines = 0;   // blank lines and rows of empty cells, skipped
    std::size_t rows = 0;          // data rows read

    column_summary time;
    column_summary altitude;
    column_summary pressure;
    column_summary acceleration;
    units_used units;
    altitude_source altitude_from = altitude_source::altitude_column;
    bool has_acceleration = false;

    // What was done to the data, in this order.
    bool time_converted = false;          // milliseconds to seconds
    bool altitude_converted = false;      // metres to feet
    bool pressure_converted = false;      // pressure to altitude by the standard atmosphere
    bool acceleration_converted = false;  // m/s2 or g to ft/s2
    std::size_t rows_out_of_order = 0;    // rows whose time is below the row's before; nonzero: put in order
    std::size_t rows_dropped = 0;         // rows with the time of the row before them, dropped
    bool resampled = false;               // linearly interpolated onto the main step
    std::size_t samples_before_resampling = 0;
    double pressure_reference = 0.0;      // Pa: the mean of the first samples, altitude 0
    std::size_t pressure_reference_samples = 0;
    offset_source offset_from = offset_source::none;
    double acceleration_offset = 0.0;     // ft/s2, subtracted
    bool starts_in_flight = false;        // no rest before launch
};

// ---- Measurements ----------------------------------------------------------

struct step_measurement {
    double step = 0.0;      // s: the most common step between samples
    double rate = 0.0;      // Hz: 1 / step
    double spread = 0.0;    // s: standard deviation of the steps within 20 % of the main one
    double smallest = 0.0;  // s
    double largest = 0.0;   // s
    std::size_t steps = 0;
    std::size_t irregular_steps = 0;  // steps more than 20 % from the main one
};

enum class noise_source { none, given_window, before_launch, after_landing, flight };

struct noise_estimate {
    double sigma = 0.0;        // ft, or ft/s2: a standard deviation
    noise_source source = noise_source::none;
    time_window window{};      // s: the rest window (the whole log for flight)
    std::size_t samples = 0;   // samples the estimate used
    double quantum = 0.0;      // step between the readings' values; 0: none found
    bool raised_to_quantum = false;  // sigma was below quantum/sqrt(12) and was raised to it
};

enum class launch_detection { none, acceleration, altitude, log_start };

struct flight_events {
    launch_detection launch_by = launch_detection::none;
    double launch_time = 0.0;      // s
    bool apogee_found = false;
    double apogee_time = 0.0;      // s
    double apogee_altitude = 0.0;  // ft, in the altitude's own reference
    bool landing_found = false;
    double landing_time = 0.0;     // s: the altitude settled
    double ground_altitude = 0.0;  // ft: mean altitude at rest before launch (else the first sample)
};

struct log_measurements {
    step_measurement steps;
    noise_estimate altitude_noise;
    noise_estimate acceleration_noise;  // source none without an acceleration column
    flight_events events;
    std::optional<time_window> rest_before_launch;
    std::optional<time_window> rest_after_landing;
};

// ---- The result ------------------------------------------------------------

// The samples in time order, one time step (the main step, where the log
// was resampled) between them: seconds, feet above the log's reference,
// ft/s2 with the reading at rest subtracted (empty without an acceleration
// column).
struct flight_samples {
    std::vector<double> time;
    std::vector<double> altitude;
    std::vector<double> acceleration;
};

struct flight_log {
    log_error error;
    flight_samples samples;
    log_summary summary;
    log_measurements measurements;

    bool ok() const { return error.kind == log_error_kind::none; }
};

// The whole log in memory (the web page's way).
flight_log read_flight_log(std::string_view text, const log_options& options = {});
// The log a chunk at a time: never more than a line and a chunk held as
// text.
flight_log read_flight_log(byte_source& source, const log_options& options = {});

}  // namespace altfil::design
