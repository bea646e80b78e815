/*
 * Opens a flight log for the page and fills one page_log with what came of it. open_log turns the
 * option texts into the reader's options, reads the log, designs from it and replays it, and
 * passes each series through bounded_series for the charts. The headers, columns and units are
 * copied before the reader's error is looked at, so the page has them even for a log that fails.
 * After a failure `ok` stays false and `error` says why.
 */
#include "web/session/page_log.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "design/log/column_names.hpp"
#include "design/log/csv_records.hpp"
#include "design/log/flight_log.hpp"
#include "design/report/log_output.hpp"
#include "design/tuning/log_design.hpp"

namespace altfil::web {
namespace {

using namespace altfil::design;

// The header's fields: line `line` (1-based) of the text, split as the
// reader splits it.
std::vector<std::string> header_names(std::string_view text, std::size_t line, char delimiter) {
    std::vector<std::string> names;
    if (line == 0) {
        return names;
    }
    std::size_t start = 0;
    for (std::size_t n = 1; n < line; ++n) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            return names;
        }
        start = end + 1;
    }
    // On a last line without a newline, find returns npos; the length is then far too great, and
    // substr cuts it at the end of the text.
    std::string_view record = text.substr(start, text.find('\n', start) - start);
    // A line that ends in CR LF still has its CR here, which would otherwise become part of the
    // last name.
    if (!record.empty() && record.back() == '\r') {
        record.remove_suffix(1);
    }
    if (line == 1) {
        strip_byte_order_mark(record);
    }
    strip_header_mark(record);
    std::vector<std::string_view> fields;
    std::string scratch;
    split_fields(record, delimiter, fields, scratch);
    // The fields are views, so the names are copied out before scratch ends with this function.
    for (const std::string_view field : fields) {
        names.emplace_back(field);
    }
    return names;
}

// An option's unit: nothing for an empty text; false where the text is no
// unit of that quantity.
template <class Unit, class Parse>
bool unit_option(const std::string& text, Parse parse, std::optional<Unit>& unit) {
    // An empty text leaves `unit` as the caller had it. A text that does not parse empties it and
    // makes the result false.
    if (text.empty()) {
        return true;
    }
    unit = parse(text);
    return unit.has_value();
}

}  // namespace

time_series bounded_series(const std::vector<double>& time, const std::vector<double>& values) {
    time_series out;
    // Only as many points as both lists have: 5 times and 3 values give 3 points.
    const std::size_t n = std::min(time.size(), values.size());
    if (n <= series_points) {
        out.time.assign(time.begin(), time.begin() + static_cast<std::ptrdiff_t>(n));
        out.value.assign(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n));
        return out;
    }
    const std::size_t groups = series_points / 2;
    // Rounded up to keep within 600 groups: 1201 points give 1800 / 600 = 3 a group, hence 401
    // groups and at most 802 points.
    const std::size_t per_group = (n + groups - 1) / groups;
    for (std::size_t first = 0; first < n; first += per_group) {
        const std::size_t last = std::min(n, first + per_group);
        // The extremes are kept as indexes, not values, so that each drawn value keeps the time of
        // its own sample.
        std::size_t low = first;
        std::size_t high = first;
        for (std::size_t i = first; i < last; ++i) {
            // NaN takes no part unless every value is NaN.
            if (values[i] < values[low] || (std::isnan(values[low]) && !std::isnan(values[i]))) {
                low = i;
            }
            if (values[i] > values[high] || (std::isnan(values[high]) && !std::isnan(values[i]))) {
                high = i;
            }
        }
        // The smaller index goes first to keep time order. A group whose values are all equal or
        // all NaN has both at its first sample and gives one point.
        for (const std::size_t i : low == high ? std::vector<std::size_t>{low}
                                               : std::vector<std::size_t>{std::min(low, high), std::max(low, high)}) {
            out.time.push_back(time[i]);
            out.value.push_back(values[i]);
        }
    }
    return out;
}

page_log open_log(std::string_view name, std::string_view text, const page_log_options& options) {
    page_log out;
    log_options read;
    read.time_column = column_choice::from_text(options.time_column);
    read.altitude_column = column_choice::from_text(options.altitude_column);
    read.pressure_column = column_choice::from_text(options.pressure_column);
    read.acceleration_column = column_choice::from_text(options.acceleration_column);
    // Stops at the first unit that does not parse, before the log is read, so the result then
    // holds nothing but the error.
    if (!unit_option(options.time_unit, parse_time_unit, read.units.time) ||
        !unit_option(options.altitude_unit, parse_altitude_unit, read.units.altitude) ||
        !unit_option(options.pressure_unit, parse_pressure_unit, read.units.pressure) ||
        !unit_option(options.acceleration_unit, parse_acceleration_unit, read.units.acceleration)) {
        out.error = "a unit that is not known";
        return out;
    }
    const flight_log log = read_flight_log(text, read);
    const log_summary& s = log.summary;
    out.headers = header_names(text, s.header_line, s.delimiter);
    // Time, altitude, pressure, acceleration: the units below use the same order, and a change to
    // one must be made to both.
    out.chosen = {s.time.number, s.altitude.number, s.pressure.number, s.acceleration.number};
    out.units = {std::string(unit_symbol(s.units.time)), std::string(unit_symbol(s.units.altitude)),
                 std::string(unit_symbol(s.units.pressure)), std::string(unit_symbol(s.units.acceleration))};
    out.altitude_from_pressure = s.altitude_from == altitude_source::pressure_column;
    if (!log.ok()) {
        out.error = log.error.message;
        return out;
    }
    // An empty field has to become nullopt, not an empty ratio, for the design to suggest one.
    const std::optional<std::string> ratio =
        options.ratio.empty() ? std::nullopt : std::optional<std::string>(options.ratio);
    const log_design design = design_from_log(log, ratio);
    out.ok = true;
    out.summary = log_text(name, log, design);
    out.json = log_json(name, log, design);
    out.program = design.run.program;
    out.arguments = design.run.arguments;
    out.measured_altitude = bounded_series(log.samples.time, log.samples.altitude);
    // Each replay is filed by its kind, not by its place in the list, so a set that was not
    // replayed keeps an empty series. A kind beyond the three slots is passed over.
    for (const replay_result& replay : design.replays) {
        const auto index = static_cast<std::size_t>(replay.kind);
        if (index >= out.altitude.size()) {
            continue;
        }
        std::vector<double> altitude;
        std::vector<double> velocity;
        for (const estimate& e : replay.estimates) {
            altitude.push_back(e.altitude);
            velocity.push_back(e.velocity);
        }
        // Estimate i is paired with sample time i. Altitude and velocity are thinned apart, each
        // by its own extremes, so in a long log their points can lie at different times.
        out.altitude[index] = bounded_series(log.samples.time, altitude);
        out.velocity[index] = bounded_series(log.samples.time, velocity);
    }
    return out;
}

}  // namespace altfil::web
