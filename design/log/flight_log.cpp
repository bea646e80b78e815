/*
 * Turns the bytes of a delimited text log into evenly spaced samples of time, altitude and
 * acceleration, with noise figures, flight events and a summary of how they were obtained.
 * read_flight_log checks the options and then lets one log_reading fill the flight_log it returns.
 * Its read step settles delimiter, columns and units from the header and appends each row in
 * converted units; its process step then orders, measures, resamples and zeroes those rows, so it
 * runs only once read has succeeded. A step that fails returns false after putting the reason in
 * the log's error, and the caller gets that log without samples.
 */
#include "design/log/flight_log.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "design/log/column_names.hpp"
#include "design/log/csv_records.hpp"
#include "design/log/decimal_number.hpp"
#include "design/log/measurement.hpp"
#include "design/log/sample_order.hpp"
#include "design/log/units.hpp"

namespace altfil::design {
namespace {

// Past this a number is no reading of a flight, and arithmetic on it could
// overflow.
constexpr double largest_magnitude = 1e12;
// Applied twice: to the rows left after repeated times are dropped, and again to the samples left
// after resampling.
constexpr std::size_t fewest_rows = 4;
// Here it only fills in the message for a rejected rest window. The rejection itself comes from
// rest_noise, so the two have to agree.
constexpr std::size_t fewest_rest_samples = 10;
// With this many samples before launch, that window is taken even if the one after landing is
// longer.
constexpr std::size_t preferred_rest_samples = 30;

// Six significant digits, so 0.05 stays 0.05 and 1234567 becomes 1.23457e+06. The longest such
// text is far shorter than the buffer, and snprintf would cut it rather than overrun.
std::string number_text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// Lines and columns count from 1 in errors. A 0 means that the error belongs to no single line or
// column, as with the row limit, which names a line but no column.
log_error error_at(log_error_kind kind, std::size_t line, std::size_t column, std::string message) {
    log_error error;
    error.kind = kind;
    error.line = line;
    error.column = column;
    error.message = std::move(message);
    return error;
}

log_error plain_error(log_error_kind kind, std::string message) { return error_at(kind, 0, 0, std::move(message)); }

// Each range test is written as the negation of what is wanted, because a comparison with NaN is
// false: !(x >= 0.0) refuses NaN, where x < 0.0 would let it through. Infinities fail against
// largest_magnitude.
bool check_options(const log_options& options, log_error& error) {
    if (options.max_line_bytes == 0 || options.max_rows == 0) {
        error = plain_error(log_error_kind::bad_option, "the bounds on a line's length and on the rows must be positive");
        return false;
    }
    if (!(options.min_duration >= 0.0) || !(options.min_duration <= largest_magnitude)) {
        error = plain_error(log_error_kind::bad_option, "the shortest log's duration must be a number from 0 s");
        return false;
    }
    // The limit applies to the offset as given, in the acceleration column's unit; process scales
    // it to ft/s2 later, when that unit is known.
    if (options.acceleration_offset && !(std::fabs(*options.acceleration_offset) <= largest_magnitude)) {
        error = plain_error(log_error_kind::bad_option, "the acceleration offset must be a finite number");
        return false;
    }
    if (options.rest_window) {
        const time_window& window = *options.rest_window;
        // The window must have a positive length, so 5:5 is refused as well as 6:5.
        if (!(std::fabs(window.from) <= largest_magnitude) || !(std::fabs(window.to) <= largest_magnitude) ||
            !(window.from < window.to)) {
            error = plain_error(log_error_kind::bad_option, "the rest window must be FROM:TO with FROM below TO");
            return false;
        }
    }
    return true;
}

// Where a column's cells are found and how they are scaled. The index counts from 0, while
// column_summary::number and the messages count from 1.
struct chosen_column {
    bool used = false;
    std::size_t index = 0;
    double factor = 1.0;  // to seconds, feet, pascals or ft/s2
};

// The unit of a column: the option's, the header's, else the default. A
// unit written in the header that is not known is an error: a log in
// microseconds read as seconds would be silently wrong.
template <class Unit, class Parse>
bool resolve_unit(const std::optional<Unit>& option, Unit fallback, Parse parse, column_summary& column,
                  std::size_t header_line, Unit& unit, log_error& error) {
    // The option is looked at before the header's unit, so giving one also gets past a header
    // whose unit is not known.
    if (option) {
        unit = *option;
        column.unit_from = unit_origin::option;
        return true;
    }
    if (column.unit_text.empty()) {
        unit = fallback;
        column.unit_from = unit_origin::default_unit;
        return true;
    }
    if (const std::optional<Unit> written = parse(column.unit_text)) {
        unit = *written;
        column.unit_from = unit_origin::header;
        return true;
    }
    error = error_at(log_error_kind::unknown_unit, header_line, column.number,
                     "line " + std::to_string(header_line) + ", column " + std::to_string(column.number) + " (" +
                         quoted_header(column.header) + "): the unit " + quoted_header(column.unit_text) +
                         " is not known; give the column's unit");
    return false;
}

// Records a chosen column for the summary and for later messages. The header is copied without its
// leading blanks, since the headers vector lives only as long as read_header runs.
void describe(column_summary& summary, chosen_by how, std::size_t index, const std::vector<std::string>& headers) {
    summary.how = how;
    summary.number = index + 1;
    std::string_view header = headers[index];
    while (!header.empty() && (header.front() == ' ' || header.front() == '\t')) {
        header.remove_prefix(1);
    }
    summary.header = std::string(header);
    summary.unit_text = split_header(headers[index]).unit;
}

// One pass over one log. The options and the log are held by reference and must outlive the
// object. Call read once, then process once if read returned true: rows and counts accumulate
// without being reset, and process moves its results out at the end.
class log_reading {
public:
    log_reading(const log_options& options, flight_log& log) : options_(options), log_(log), summary_(log.summary) {}

    bool read(byte_source& source);
    bool process();

private:
    bool read_header(record_reader& records);
    bool choose_columns(const std::vector<std::string>& headers, std::size_t line);
    bool read_cell(const std::vector<std::string_view>& fields, const chosen_column& column,
                   const column_summary& summary, std::size_t line, double& value);
    void convert_pressure(double reference);
    bool make_uniform();
    noise_estimate choose_noise(const std::vector<double>& values, double quantum, const flight_shape& shape,
                                bool& bad_window);

    const log_options& options_;
    flight_log& log_;
    log_summary& summary_;
    chosen_column time_;
    chosen_column value_;  // the altitude or the pressure
    chosen_column acceleration_;
    // Set by choose_columns. It decides which summary the value column reports to, whether its
    // readings must be positive, and whether process has to convert them to altitudes.
    bool pressure_ = false;
    // False while the delimiter is a comma, where 1,5 is two cells; with another delimiter the
    // same text can be the number 1.5.
    bool decimal_comma_allowed_ = false;
    sample_columns samples_;   // as read: time (s), altitude (ft) or pressure (Pa), acceleration (ft/s2)
    // The pressures in pascals, in the same order as samples_. They are kept because
    // samples_.value is overwritten with altitudes, and a second conversion with a better
    // reference has to start from the readings.
    std::vector<double> pressure_readings_;
    sample_columns uniform_;   // one main step apart
};

// Reads the header, then each row up to the end of the source. The first bad record or cell ends
// the reading; no row is skipped for being malformed.
bool log_reading::read(byte_source& source) {
    record_reader records(source, options_.max_line_bytes);
    if (!read_header(records)) {
        return false;
    }
    std::vector<std::string_view> fields;
    std::string scratch;
    csv_record record;
    for (;;) {
        const record_status status = records.next(record);
        if (status == record_status::error) {
            log_.error = records.error();
            return false;
        }
        if (status == record_status::end) {
            break;
        }
        split_fields(record.text, summary_.delimiter, fields, scratch);
        // A row of blank cells counts as a blank line, so it neither uses up max_rows nor fails
        // for its missing numbers.
        if (is_blank_row(fields)) {
            ++summary_.blank_lines;
            continue;
        }
        // Tested before the row is counted, so exactly max_rows rows are accepted: with a limit of
        // 1000, the 1001st row that is not blank is the error.
        if (summary_.rows == options_.max_rows) {
            log_.error = error_at(log_error_kind::too_many_rows, record.line, 0,
                                  "line " + std::to_string(record.line) + ": more than " +
                                      std::to_string(options_.max_rows) + " rows");
            return false;
        }
        ++summary_.rows;
        double time = 0.0;
        double value = 0.0;
        double acceleration = 0.0;
        // The cells are all parsed before anything is stored, so the vectors of samples_ keep
        // equal lengths. Without an acceleration column that vector stays empty, rather than being
        // filled with zeros.
        if (!read_cell(fields, time_, summary_.time, record.line, time) ||
            !read_cell(fields, value_, pressure_ ? summary_.pressure : summary_.altitude, record.line, value) ||
            (acceleration_.used && !read_cell(fields, acceleration_, summary_.acceleration, record.line, acceleration))) {
            return false;
        }
        samples_.time.push_back(time);
        samples_.value.push_back(value);
        if (acceleration_.used) {
            samples_.acceleration.push_back(acceleration);
        }
    }
    summary_.lines = records.lines();
    if (summary_.rows == 0) {
        log_.error = plain_error(log_error_kind::empty, "line " + std::to_string(summary_.header_line) +
                                                            ": a header and no rows of samples");
        return false;
    }
    return true;
}

// Takes the first line that is not blank as the header and sets up all that the rows need: the
// delimiter, the rule for decimal commas, the columns and their factors.
bool log_reading::read_header(record_reader& records) {
    csv_record record;
    bool first = true;
    for (;;) {
        const record_status status = records.next(record);
        if (status == record_status::error) {
            log_.error = records.error();
            return false;
        }
        if (status == record_status::end) {
            summary_.lines = records.lines();
            // No lines at all and blank lines alone are the same kind of error, told apart only in
            // the message.
            log_.error = plain_error(log_error_kind::empty,
                                     summary_.lines == 0 ? "the log is empty" : "the log has blank lines only");
            return false;
        }
        std::string_view text = record.text;
        // A byte order mark can stand only at the very start of the source. It is removed before
        // the test for blanks, or a first line holding nothing else would pass for the header.
        if (first) {
            summary_.byte_order_mark = strip_byte_order_mark(text);
            first = false;
        }
        if (text.find_first_not_of(" \t") == std::string_view::npos) {
            ++summary_.blank_lines;
            continue;
        }
        summary_.header_line = record.line;
        // The header mark goes before the delimiter is looked for, and the reader learns the
        // delimiter before it is asked for the first row.
        summary_.header_marked = strip_header_mark(text);
        summary_.delimiter = find_delimiter(text);
        records.set_delimiter(summary_.delimiter);
        decimal_comma_allowed_ = summary_.delimiter != ',';
        std::vector<std::string_view> fields;
        std::string scratch;
        split_fields(text, summary_.delimiter, fields, scratch);
        const std::vector<std::string> headers(fields.begin(), fields.end());
        summary_.header_columns = headers.size();
        return choose_columns(headers, record.line);
    }
}

// Settles the columns in three stages: pick one for each role, refuse a column that serves two
// roles, then resolve the units. Factors stay at 1.0 until the last stage, so cells can be read
// only after this has returned true.
bool log_reading::choose_columns(const std::vector<std::string>& headers, std::size_t line) {
    const std::string at = "line " + std::to_string(line) + ": ";

    // The time: named, else a first column without a name.
    column_pick time = choose_column(column_role::time, options_.time_column, headers, line);
    // An error here means that the choice itself failed. Finding no match is not an error yet,
    // since the first column may still serve.
    if (time.error.kind != log_error_kind::none) {
        log_.error = time.error;
        return false;
    }
    if (time.how == chosen_by::not_found) {
        // With a header such as ",altitude" the first column has no name, and it is taken as the
        // time. A first column with some other name is not assumed to be one.
        if (compared_name(headers.front()).empty()) {
            time.how = chosen_by::unnamed_first_column;
            time.index = 0;
        } else {
            log_.error = error_at(log_error_kind::missing_column, line, 0,
                                  at + "no column is named as a time (the header has " +
                                      std::to_string(headers.size()) + " columns, the first " +
                                      quoted_header(headers.front()) + "); choose one by name or number");
            return false;
        }
    }
    describe(summary_.time, time.how, time.index, headers);

    // The altitude, else the pressure: a choice given wins over names.
    const column_pick altitude = choose_column(column_role::altitude, options_.altitude_column, headers, line);
    const column_pick pressure = choose_column(column_role::pressure, options_.pressure_column, headers, line);
    const bool altitude_given = !options_.altitude_column.automatic();
    const bool pressure_given = !options_.pressure_column.automatic();
    if (altitude_given && pressure_given) {
        log_.error = error_at(log_error_kind::bad_option, line, 0,
                              at + "an altitude column and a pressure column are both chosen; choose one");
        return false;
    }
    // Pressure is used if it was chosen, or if the altitude was neither chosen nor found. When
    // both are found by name, the altitude wins. An altitude lookup that ended in an error does
    // not fall back to pressure: value stays the altitude, and its error is reported.
    const bool use_pressure =
        pressure_given || (!altitude_given && altitude.how == chosen_by::not_found &&
                           altitude.error.kind == log_error_kind::none && pressure.how != chosen_by::not_found);
    const column_pick& value = use_pressure ? pressure : altitude;
    if (value.error.kind != log_error_kind::none) {
        log_.error = value.error;
        return false;
    }
    if (value.how == chosen_by::not_found) {
        // No altitude was found, and the search for a pressure may have failed for a definite
        // reason. That reason says more than "no column is named", so it is reported first.
        if (pressure.error.kind != log_error_kind::none) {
            log_.error = pressure.error;
            return false;
        }
        log_.error = error_at(log_error_kind::missing_column, line, 0,
                              at + "no column is named as an altitude or a pressure; choose one by name or number");
        return false;
    }
    pressure_ = use_pressure;
    summary_.altitude_from = use_pressure ? altitude_source::pressure_column : altitude_source::altitude_column;
    // Both columns are described if both were found, though only one is read, so the summary also
    // shows the one left aside. An error in the search for the unread one is ignored.
    if (altitude.how != chosen_by::not_found && altitude.error.kind == log_error_kind::none) {
        describe(summary_.altitude, altitude.how, altitude.index, headers);
    }
    if (pressure.how != chosen_by::not_found && pressure.error.kind == log_error_kind::none) {
        describe(summary_.pressure, pressure.how, pressure.index, headers);
    }

    const column_pick acceleration =
        choose_column(column_role::acceleration, options_.acceleration_column, headers, line);
    if (acceleration.error.kind != log_error_kind::none) {
        log_.error = acceleration.error;
        return false;
    }
    // Acceleration is optional: finding no such column is accepted, and only a failed choice ends
    // the reading.
    if (acceleration.how != chosen_by::not_found) {
        describe(summary_.acceleration, acceleration.how, acceleration.index, headers);
    }

    time_ = {true, time.index, 1.0};
    value_ = {true, value.index, 1.0};
    acceleration_ = {acceleration.how != chosen_by::not_found, acceleration.index, 1.0};
    // The used flag has to be tested along with the index, because the index of an acceleration
    // that was not found means nothing. Altitude against pressure needs no test, as only one of
    // them is read.
    const auto same = [&](const chosen_column& a, const chosen_column& b, std::string_view first,
                          std::string_view second) {
        if (a.used && b.used && a.index == b.index) {
            log_.error = error_at(log_error_kind::bad_option, line, a.index + 1,
                                  at + "column " + std::to_string(a.index + 1) + " is chosen as both the " +
                                      std::string(first) + " and the " + std::string(second));
            return true;
        }
        return false;
    };
    const std::string_view value_name = pressure_ ? "pressure" : "altitude";
    if (same(time_, value_, "time", value_name) || same(time_, acceleration_, "time", "acceleration") ||
        same(value_, acceleration_, value_name, "acceleration")) {
        return false;
    }

    // Units: the options', the headers', else the defaults.
    units_used& units = summary_.units;
    if (!resolve_unit(options_.units.time, time_unit::seconds, parse_time_unit, summary_.time, line, units.time,
                      log_.error)) {
        return false;
    }
    time_.factor = seconds_per(units.time);
    summary_.time_converted = units.time != time_unit::seconds;
    if (pressure_) {
        if (!resolve_unit(options_.units.pressure, pressure_unit::pascals, parse_pressure_unit, summary_.pressure,
                          line, units.pressure, log_.error)) {
            return false;
        }
        value_.factor = pascals_per(units.pressure);
        // Set whatever the unit, since even a log in pascals is turned into altitudes; for the
        // other columns the flag depends on the unit alone.
        summary_.pressure_converted = true;
    } else {
        if (!resolve_unit(options_.units.altitude, altitude_unit::feet, parse_altitude_unit, summary_.altitude, line,
                          units.altitude, log_.error)) {
            return false;
        }
        value_.factor = feet_per(units.altitude);
        summary_.altitude_converted = units.altitude != altitude_unit::feet;
    }
    if (acceleration_.used) {
        if (!resolve_unit(options_.units.acceleration, acceleration_unit::feet_per_second_squared,
                          parse_acceleration_unit, summary_.acceleration, line, units.acceleration, log_.error)) {
            return false;
        }
        acceleration_.factor = feet_per_second_squared_per(units.acceleration);
        summary_.acceleration_converted = units.acceleration != acceleration_unit::feet_per_second_squared;
        summary_.has_acceleration = true;
    }
    return true;
}

// Fetches one cell, checks it and scales it to the unit used inside. The range is checked on the
// number as written, before the factor, so 5e12 is refused in any unit. The value is left
// untouched on failure.
bool log_reading::read_cell(const std::vector<std::string_view>& fields, const chosen_column& column,
                            const column_summary& summary, std::size_t line, double& value) {
    const auto where = [&]() {
        return "line " + std::to_string(line) + ", column " + std::to_string(column.index + 1) +
               (summary.header.empty() ? "" : " (" + quoted_header(summary.header) + ")");
    };
    // Rows may be shorter than the header. That matters only if a column in use is cut off;
    // missing cells in other columns go unnoticed.
    if (column.index >= fields.size()) {
        log_.error = error_at(log_error_kind::missing_column, line, column.index + 1,
                              where() + ": missing; the line has " + std::to_string(fields.size()) + " cells");
        return false;
    }
    const std::string_view cell = fields[column.index];
    const std::optional<double> number = parse_decimal(cell, decimal_comma_allowed_);
    if (!number) {
        log_.error = error_at(log_error_kind::not_a_number, line, column.index + 1,
                              where() + (cell.empty() ? std::string(": the cell is empty")
                                                    : ": " + quoted_header(cell) + " is not a number"));
        return false;
    }
    // The negated test catches the infinity that parse_decimal gives for an overflowing number.
    // The pressure is recognised by the address of value_, so callers must pass the member itself:
    // with a copy, zero and negative pressures would get through. They have no pressure altitude.
    if (!(std::fabs(*number) <= largest_magnitude) || (pressure_ && &column == &value_ && !(*number > 0.0))) {
        log_.error = error_at(log_error_kind::out_of_range, line, column.index + 1,
                              where() + ": " + quoted_header(cell) +
                                  (pressure_ && &column == &value_ ? " is no pressure" : " is out of range"));
        return false;
    }
    // Records that a decimal comma did occur in a cell that was read, not merely that one was
    // allowed.
    if (decimal_comma_allowed_ && cell.find(',') != std::string_view::npos) {
        summary_.decimal_comma = true;
    }
    value = *number * column.factor;
    return true;
}

// Rewrites the altitudes from the kept readings, so it can be called again with another reference
// without converting altitudes twice. pressure_readings_ must already be filled, in the present
// order of the samples.
void log_reading::convert_pressure(double reference) {
    for (std::size_t i = 0; i < pressure_readings_.size(); ++i) {
        samples_.value[i] = pressure_altitude(pressure_readings_[i], reference);
    }
    summary_.pressure_reference = reference;
}

// A log whose steps all lie within 20 % of the main one is taken as it is;
// any other (a rate that changes, a gap) is resampled onto the main step by
// linear interpolation.
bool log_reading::make_uniform() {
    // Needs measure_steps to have run. It rebuilds uniform_ from samples_, so it has to be called
    // again whenever the altitudes there change.
    const double step = log_.measurements.steps.step;
    summary_.samples_before_resampling = samples_.size();
    if (log_.measurements.steps.irregular_steps == 0) {
        // A copy, not a move: samples_ is still needed for the noise estimates and the means over
        // rest windows.
        uniform_ = samples_;
        return true;
    }
    // The row limit holds for the result too, because a gap is filled at the main step: 1000 s
    // without samples at a step of 0.01 s would add about 100000 of them.
    if (!resample_onto_step(samples_, step, options_.max_rows, uniform_)) {
        log_.error = plain_error(log_error_kind::too_many_rows,
                                 "resampled onto its main step of " + number_text(step) + " s, the log would have more than " +
                                     std::to_string(options_.max_rows) + " samples");
        return false;
    }
    summary_.resampled = true;
    if (uniform_.size() < fewest_rows) {
        log_.error = plain_error(log_error_kind::too_short,
                                 "resampled onto its main step of " + number_text(step) + " s, the log has " +
                                     std::to_string(uniform_.size()) + " samples; at least " +
                                     std::to_string(fewest_rows) + " are needed");
        return false;
    }
    return true;
}

// The rest window given; else the one before launch if it holds enough
// samples (after landing the rocket may be dragged or carried), else the
// longer of the two; else the flight itself.
noise_estimate log_reading::choose_noise(const std::vector<double>& values, double quantum, const flight_shape& shape,
                                         bool& bad_window) {
    // Noise is measured on the samples as read. Interpolated ones are averages of two neighbours
    // and would show less noise than the sensor has.
    const std::vector<double>& time = samples_.time;
    if (options_.rest_window) {
        const noise_estimate given = rest_noise(time, values, *options_.rest_window, noise_source::given_window, quantum);
        // A given window that yields no estimate is reported to the caller instead of being
        // replaced by another window. Otherwise bad_window is left as it was.
        bad_window = given.source == noise_source::none;
        return given;
    }
    noise_estimate before;
    noise_estimate after;
    if (shape.rest_before_launch) {
        before = rest_noise(time, values, *shape.rest_before_launch, noise_source::before_launch, quantum);
    }
    if (shape.rest_after_landing) {
        after = rest_noise(time, values, *shape.rest_after_landing, noise_source::after_landing, quantum);
    }
    // With 40 samples before launch and 500 after landing, the first is returned; with 12 and 200,
    // the second. A tie goes to the window before launch.
    if (before.samples >= preferred_rest_samples) {
        return before;
    }
    const noise_estimate& longer = before.samples >= after.samples ? before : after;
    if (longer.source != noise_source::none) {
        return longer;
    }
    return flight_noise(time, values, log_.measurements.steps.step, quantum);
}

// Turns the rows read into the finished log. The order matters: sort, drop repeats, measure the
// steps, convert pressure, resample, find the flight's shape, then take noise and offset from the
// rest windows that the shape gives.
bool log_reading::process() {
    sample_columns& samples = samples_;
    // Sorting comes first, because the duration is taken from the first and last times and the
    // binary searches below need ascending times.
    summary_.rows_out_of_order = put_in_time_order(samples);
    summary_.rows_dropped = drop_repeated_times(samples);
    const double duration = samples.size() > 1 ? samples.time.back() - samples.time.front() : 0.0;
    if (samples.size() < fewest_rows || !(duration >= options_.min_duration)) {
        log_.error = plain_error(log_error_kind::too_short,
                                 "the log spans " + number_text(duration) + " s in " + std::to_string(samples.size()) +
                                     " samples; at least " + number_text(options_.min_duration) + " s and " +
                                     std::to_string(fewest_rows) + " samples are needed");
        return false;
    }
    log_measurements& measured = log_.measurements;
    measured.steps = measure_steps(samples.time);
    const double step = measured.steps.step;

    double pressure_quantum = 0.0;
    if (pressure_) {
        // The readings are saved before convert_pressure overwrites them. Their quantum is found
        // on the pressures, since equal pressure steps become unequal altitude steps. The first
        // reading is a provisional reference, enough to find where the rocket rests.
        pressure_readings_ = samples.value;
        pressure_quantum = find_quantum(pressure_readings_);
        convert_pressure(pressure_readings_.front());
    }
    // Turns the pressure's quantum into feet with the slope at the current reference: 10 Pa at a
    // slope of -0.27 ft/Pa gives 2.7 ft. It reads the reference from the summary, so it must be
    // called after convert_pressure.
    const auto altitude_quantum = [&]() {
        return pressure_ ? pressure_quantum * std::fabs(pressure_altitude_slope(summary_.pressure_reference,
                                                                                summary_.pressure_reference))
                         : find_quantum(samples.value);
    };
    double quantum = altitude_quantum();
    if (!make_uniform()) {
        return false;
    }
    double sigma = flight_noise(samples.time, samples.value, step, quantum).sigma;
    // The shape is searched in the uniform samples, as one step is passed for all of them, while
    // sigma comes from the samples as read.
    flight_shape shape = find_flight_shape(uniform_.time, uniform_.value, uniform_.acceleration, step, sigma, quantum);
    summary_.pressure_reference_samples = pressure_ ? 1 : 0;
    if (pressure_ && shape.rest_before_launch) {
        // Altitude 0 at the mean pressure of the first samples, at rest.
        const auto begin = std::lower_bound(samples.time.begin(), samples.time.end(), shape.rest_before_launch->from);
        // Both ends of the window belong to it: for times 0, 1, 2, 3 and a window from 1 to 2,
        // first is 1 and count is 2.
        const auto end = std::upper_bound(begin, samples.time.end(), shape.rest_before_launch->to);
        const std::size_t first = static_cast<std::size_t>(begin - samples.time.begin());
        const std::size_t count = static_cast<std::size_t>(end - begin);
        if (count > 0) {
            double sum = 0.0;
            for (std::size_t i = first; i < first + count; ++i) {
                sum += pressure_readings_[i];
            }
            // The new reference shifts every altitude, so all that was derived from them is
            // computed again: the quantum, the uniform samples, sigma and the shape. Skipping one
            // would mix figures from two references.
            convert_pressure(sum / static_cast<double>(count));
            summary_.pressure_reference_samples = count;
            quantum = altitude_quantum();
            if (!make_uniform()) {
                return false;
            }
            sigma = flight_noise(samples.time, samples.value, step, quantum).sigma;
            shape = find_flight_shape(uniform_.time, uniform_.value, uniform_.acceleration, step, sigma, quantum);
        }
    }
    measured.events = shape.events;
    measured.rest_before_launch = shape.rest_before_launch;
    measured.rest_after_landing = shape.rest_after_landing;
    // An apogee without rest before it means that the recording began after launch.
    summary_.starts_in_flight = shape.events.apogee_found && !shape.rest_before_launch;

    bool bad_window = false;
    measured.altitude_noise = choose_noise(samples.value, quantum, shape, bad_window);
    // If the altitude already rejected the given window, the acceleration is not tried; either of
    // them can cause the error below.
    if (acceleration_.used && !bad_window) {
        measured.acceleration_noise =
            choose_noise(samples.acceleration, find_quantum(samples.acceleration), shape, bad_window);
    }
    if (bad_window) {
        const time_window& window = *options_.rest_window;
        log_.error = plain_error(log_error_kind::bad_option,
                                 "the rest window " + number_text(window.from) + ":" + number_text(window.to) +
                                     " s holds fewer than " + std::to_string(fewest_rest_samples) +
                                     " samples (the log runs from " + number_text(samples.time.front()) + " to " +
                                     number_text(samples.time.back()) + " s)");
        return false;
    }

    // The accelerometer's reading at rest, subtracted.
    if (acceleration_.used) {
        // The mean acceleration over a window, both ends included. An empty window sets found to
        // false and gives 0.0, avoiding a division by zero.
        const auto window_mean = [&](const time_window& window, bool& found) {
            const auto begin = std::lower_bound(samples.time.begin(), samples.time.end(), window.from);
            const auto end = std::upper_bound(begin, samples.time.end(), window.to);
            double sum = 0.0;
            for (auto it = begin; it != end; ++it) {
                sum += samples.acceleration[static_cast<std::size_t>(it - samples.time.begin())];
            }
            found = end != begin;
            return found ? sum / static_cast<double>(end - begin) : 0.0;
        };
        bool found = false;
        // The sources are tried in order: the option, the given window, the rest before launch,
        // standard gravity. The option is in the column's unit and needs its factor: 1 in g
        // becomes about 32.174 ft/s2. The other sources are in ft/s2 already.
        if (options_.acceleration_offset) {
            summary_.offset_from = offset_source::option;
            summary_.acceleration_offset = *options_.acceleration_offset * acceleration_.factor;
        } else if (options_.rest_window) {
            summary_.offset_from = offset_source::given_window;
            summary_.acceleration_offset = window_mean(*options_.rest_window, found);
        } else if (shape.rest_before_launch &&
                   (summary_.acceleration_offset = window_mean(*shape.rest_before_launch, found), found)) {
            // Reached only if the window held samples: the condition stores the mean and then
            // tests found. If it held none, the 0.0 just stored is replaced by standard gravity in
            // the next branch.
            summary_.offset_from = offset_source::rest_window;
        } else {
            summary_.offset_from = offset_source::standard_gravity;
            summary_.acceleration_offset = standard_gravity_ft;
        }
        // Only the uniform samples are corrected. The noise estimate is already made, and a
        // constant offset would not change the scatter it describes.
        for (double& value : uniform_.acceleration) {
            value -= summary_.acceleration_offset;
        }
    }

    // Done after the last check that can fail, so a log that fails receives no samples here. The
    // moves leave uniform_ spent.
    log_.samples.time = std::move(uniform_.time);
    log_.samples.altitude = std::move(uniform_.value);
    log_.samples.acceleration = std::move(uniform_.acceleration);
    return true;
}

}  // namespace

// Text of one to nine digits is a column number, so "12" gives 1 * 10 + 2 = 12; anything else is a
// name. Nine digits reach at most 999999999, which cannot overflow 32 bits. A longer run of digits
// is kept as a name.
column_choice column_choice::from_text(std::string_view text) {
    column_choice choice;
    bool digits = !text.empty() && text.size() <= 9;
    for (const char c : text) {
        digits = digits && c >= '0' && c <= '9';
    }
    if (digits) {
        for (const char c : text) {
            choice.number = choice.number * 10 + static_cast<std::size_t>(c - '0');
        }
    } else {
        choice.name = std::string(text);
    }
    return choice;
}

// Splits at the first colon, so "-5:0.5" gives -5 to 0.5, while "1:2:3" fails because "2:3" is no
// number. Only a point is accepted as the decimal mark. The finiteness test is needed because
// parse_decimal returns infinity for a number that overflows.
std::optional<time_window> parse_time_window(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<double> from = parse_decimal(text.substr(0, colon), false);
    const std::optional<double> to = parse_decimal(text.substr(colon + 1), false);
    if (!from || !to || !std::isfinite(*from) || !std::isfinite(*to) || !(*from < *to)) {
        return std::nullopt;
    }
    return time_window{*from, *to};
}

// The switch has no default, so compilers can warn when a new kind is left out; the return after
// it serves values outside the enumeration.
std::string_view error_kind_name(log_error_kind kind) {
    switch (kind) {
        case log_error_kind::none:
            return "none";
        case log_error_kind::read_failed:
            return "read_failed";
        case log_error_kind::empty:
            return "empty";
        case log_error_kind::binary:
            return "binary";
        case log_error_kind::line_too_long:
            return "line_too_long";
        case log_error_kind::unclosed_quote:
            return "unclosed_quote";
        case log_error_kind::too_many_rows:
            return "too_many_rows";
        case log_error_kind::missing_column:
            return "missing_column";
        case log_error_kind::ambiguous_column:
            return "ambiguous_column";
        case log_error_kind::unknown_unit:
            return "unknown_unit";
        case log_error_kind::not_a_number:
            return "not_a_number";
        case log_error_kind::out_of_range:
            return "out_of_range";
        case log_error_kind::too_short:
            return "too_short";
        case log_error_kind::bad_option:
            return "bad_option";
    }
    return "unknown";
}

// The source is a local that only has to last for the call; the result is returned by value.
flight_log read_flight_log(std::string_view text, const log_options& options) {
    text_source source(text);
    return read_flight_log(source, options);
}

flight_log read_flight_log(byte_source& source, const log_options& options) {
    flight_log log;
    // Bad options are reported before a byte is taken from the source.
    if (!check_options(options, log.error)) {
        return log;
    }
    log_reading reading(options, log);
    // The result of process can be ignored, because each of its failures sets log.error, which
    // decides below.
    if (reading.read(source)) {
        reading.process();
    }
    // Keeps the rule that a failed log carries no samples. Its summary and measurements stay as
    // far as they were filled, which helps to explain the error.
    if (!log.ok()) {
        log.samples = {};
    }
    return log;
}

}  // namespace altfil::design
