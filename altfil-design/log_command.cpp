// altfil-design log FILE [--time COLUMN] (--altitude COLUMN | --pressure COLUMN) [--acceleration COLUMN]
//     [--time-unit s|ms] [--altitude-unit ft|m] [--pressure-unit Pa|hPa|kPa] [--acceleration-unit ft/s2|m/s2|g]
//     [--acceleration-offset VALUE] [--rest FROM:TO] [--ratio R] [--csv OUT] [--json]

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string_view>

#include "altfil-design/design_commands.hpp"
#include "altfil-design/run_arguments.hpp"
#include "design/log/flight_log.hpp"
#include "design/report/log_output.hpp"
#include "design/tuning/log_design.hpp"
#include "text/argument_conversion.hpp"

namespace altfil::design {
namespace {

// The options into log_options; what is wrong, or nothing.
std::optional<std::string> read_options(const run_command_line& line, log_options& options) {
    const auto& given = line.options;
    // Null when the option was not given, so one call both tests and fetches. The pointer leads
    // into line's map and is good only while line lives; an option given an empty value is not
    // null.
    const auto value = [&given](std::string_view name) -> const std::string* {
        const auto found = given.find(name);
        return found == given.end() ? nullptr : &found->second;
    };
    if (value("--altitude") && value("--pressure")) {
        return std::string("--altitude and --pressure: the altitude comes from one column, not both");
    }
    if (const std::string* v = value("--time")) {
        options.time_column = column_choice::from_text(*v);
    }
    if (const std::string* v = value("--altitude")) {
        options.altitude_column = column_choice::from_text(*v);
    }
    if (const std::string* v = value("--pressure")) {
        options.pressure_column = column_choice::from_text(*v);
    }
    if (const std::string* v = value("--acceleration")) {
        options.acceleration_column = column_choice::from_text(*v);
    }
    if (const std::string* v = value("--time-unit")) {
        // The parser's empty result marks an unknown unit, as for the other units below. On an
        // error options stays partly filled, and the caller drops it.
        options.units.time = parse_time_unit(*v);
        if (!options.units.time) {
            return "--time-unit '" + *v + "': s or ms";
        }
    }
    if (const std::string* v = value("--altitude-unit")) {
        options.units.altitude = parse_altitude_unit(*v);
        if (!options.units.altitude) {
            return "--altitude-unit '" + *v + "': ft or m";
        }
    }
    if (const std::string* v = value("--pressure-unit")) {
        options.units.pressure = parse_pressure_unit(*v);
        if (!options.units.pressure) {
            return "--pressure-unit '" + *v + "': Pa, hPa or kPa";
        }
    }
    if (const std::string* v = value("--acceleration-unit")) {
        options.units.acceleration = parse_acceleration_unit(*v);
        if (!options.units.acceleration) {
            return "--acceleration-unit '" + *v + "': ft/s2, m/s2 or g";
        }
    }
    if (const std::string* v = value("--acceleration-offset")) {
        char* end = nullptr;
        // strtod sets errno on a range error but never clears it, so an older ERANGE would
        // otherwise refuse a good number.
        errno = 0;
        const double offset = std::strtod(v->c_str(), &end);
        // An empty text needs its own test, since strtod then leaves end on the terminating zero
        // as if all had been read. "9.8g" leaves end on the g, "1e999" sets ERANGE, and "inf" and
        // "nan" convert without an error, so isfinite refuses them.
        if (v->empty() || *end != '\0' || errno == ERANGE || !std::isfinite(offset)) {
            return "--acceleration-offset '" + *v + "': a finite number, in the acceleration's unit";
        }
        options.acceleration_offset = offset;
    }
    if (const std::string* v = value("--rest")) {
        options.rest_window = parse_time_window(*v);
        if (!options.rest_window) {
            return "--rest '" + *v + "': FROM:TO in seconds of the log, FROM below TO";
        }
    }
    return std::nullopt;
}

}  // namespace

// The command line is checked in full before the log is opened, and the CSV is written before the
// answer, so a failure in either leaves standard output empty.
int log_command(std::span<const char* const> arguments) {
    static constexpr std::array<std::string_view, 1> flags{"--json"};
    static constexpr std::array<std::string_view, 12> valued{
        "--time",       "--altitude",          "--pressure", "--acceleration", "--time-unit",
        "--altitude-unit", "--pressure-unit",  "--acceleration-unit", "--acceleration-offset", "--rest",
        "--ratio",      "--csv"};
    // The parser's program is the FILE here. It takes the first text whatever it looks like, so
    // FILE has to come before the options.
    const run_command_line line = read_run_command_line(arguments, flags, valued);
    if (!line.error.empty() || line.program.empty()) {
        complain(line.error.empty() ? "log needs a FILE" : line.error);
        return design_usage;
    }
    // A misspelt option lands here as well, because the parser passes on every text it does not
    // know as an argument.
    if (!line.arguments.empty()) {
        complain("log reads one FILE; '" + line.arguments[0] + "' is no option of log");
        return design_usage;
    }
    log_options options;
    if (const std::optional<std::string> wrong = read_options(line, options)) {
        complain(*wrong);
        return design_usage;
    }
    // Kept as text and not checked here; design_from_log receives nothing when the option is
    // absent.
    std::optional<std::string> ratio;
    if (const auto given = line.options.find("--ratio"); given != line.options.end()) {
        ratio = given->second;
    }

    const std::string& name = line.program;
    flight_log log;
    // A lone - reads standard input; a file of that name can be given as ./-.
    if (name == "-") {
        stream_source source(std::cin);
        log = read_flight_log(source, options);
    } else {
        // Binary mode hands the reader the file's bytes with no translation of line ends.
        std::ifstream file(name, std::ios::binary);
        if (!file) {
            complain(name + ": cannot be opened: " + std::strerror(errno));
            return design_unreadable_file;
        }
        stream_source source(file);
        log = read_flight_log(source, options);
    }
    if (!log.ok()) {
        complain(name + ": " + log.error.message);
        // A failed read gets the same status as a file that cannot be opened; every other error
        // means the content is unusable.
        return log.error.kind == log_error_kind::read_failed ? design_unreadable_file : design_unusable_log;
    }
    const log_design design = design_from_log(log, ratio);
    if (const auto csv = line.options.find("--csv"); csv != line.options.end()) {
        std::ofstream out(csv->second, std::ios::binary);
        const std::string rows = log_csv(log, design);
        out.write(rows.data(), static_cast<std::streamsize>(rows.size()));
        // Closing flushes the buffer, so a full disk may show only now; the test has to follow it.
        // A failed open also ends up in that test, since it sets the stream's fail state and the
        // write then does nothing.
        out.close();
        if (!out) {
            complain(csv->second + ": cannot be written");
            return design_output_failed;
        }
    }
    const std::string text = line.options.contains("--json") ? log_json(name, log, design) : log_text(name, log, design);
    if (!write_out(text)) {
        return design_output_failed;
    }
    // For a run with a report, 2 and 4 carry over and any other status counts as done, the same
    // mapping as in status_of_run.
    return design.run.has_report ? (design.run.status == 2 ? design_not_converged
                                    : design.run.status == 4 ? design_gains_not_finite
                                                             : design_done)
                                 : design_usage;
}

}  // namespace altfil::design
