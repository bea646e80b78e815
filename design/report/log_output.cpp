/*
 * Turns an analysed flight log and its filter design into three texts: a report to read, one line
 * of JSON, and a CSV table of the samples beside the replayed estimates. The three functions read
 * the same two structures, change neither, and can be called in any order. The report and the JSON
 * take the rest window and the verdict words from shared helpers, so they agree on them. A figure
 * that does not exist is a dash in the report's tables, null in the JSON and an empty field in the
 * CSV.
 */
#include "design/report/log_output.hpp"

#include "text/double_text.hpp"

#include <cmath>
#include <initializer_list>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace altfil::design {
namespace {

using json = nlohmann::ordered_json;

// JSON has no way to write NaN or infinity, so such a figure becomes null and the document stays
// readable.
json number(double value) { return std::isfinite(value) ? json(value) : json(nullptr); }

// The indent of -1 puts everything on one line. Text that is not valid UTF-8, as a file name or
// header may be, gets replacement characters where the default handler would throw.
std::string dumped(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace) + "\n"; }

// The format must take exactly one double. A result longer than 63 characters is cut off, not
// written past the buffer.
std::string formatted(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// The rest window the noise figures were taken from, if any.
std::optional<time_window> rest_of(const flight_log& log) {
    // The altitude's noise decides. An estimate from the flight itself also has a window member,
    // but it does not describe a rest, so it is not returned.
    const noise_estimate& noise = log.measurements.altitude_noise;
    if (noise.source == noise_source::given_window || noise.source == noise_source::before_launch ||
        noise.source == noise_source::after_landing) {
        return noise.window;
    }
    return std::nullopt;
}

std::string_view source_words(noise_source source) {
    switch (source) {
        case noise_source::given_window:
            return "the rest window given";
        case noise_source::before_launch:
            return "the rest before launch";
        case noise_source::after_landing:
            return "the rest after landing";
        case noise_source::flight:
            return "the flight itself (second differences, robust spread): the log has no rest";
        case noise_source::none:
            break;
    }
    return "nothing";
}

std::string_view chosen_words(chosen_by how) {
    switch (how) {
        case chosen_by::name_option:
            return "by the name given";
        case chosen_by::number_option:
            return "by the number given";
        case chosen_by::header_name:
            return "by its name";
        case chosen_by::unnamed_first_column:
            return "the first column, unnamed";
        case chosen_by::not_found:
            break;
    }
    return "not found";
}

// Gives, for example, time "T" (column 1, by its name).
std::string column_words(const char* role, const column_summary& c) {
    return std::string(role) + " \"" + c.header + "\" (column " + std::to_string(c.number) + ", " +
           std::string(chosen_words(c.how)) + ")";
}

json apogee_json(const std::optional<detected_apogee>& apogee) {
    if (!apogee) {
        return nullptr;
    }
    // The library reads a list of pairs that each start with a string as an object, so this is
    // {"time": ..., "altitude": ...} and not an array of arrays.
    return {{"time", number(apogee->time)}, {"altitude", number(apogee->altitude)}};
}

json noise_json(const noise_estimate& noise) {
    return {{"sigma", number(noise.sigma)},
            {"source", noise.source == noise_source::flight ? "flight" : "rest"},
            {"samples", noise.samples},
            {"quantum", number(noise.quantum)},
            {"raised_to_quantum", noise.raised_to_quantum}};
}

// Appends each piece in turn (where one `+` chain after another would do,
// but GCC 12 warns falsely of overlapping copies in such chains).
void append(std::string& out, std::initializer_list<std::string_view> pieces) {
    // The pieces are views: temporaries in the caller's list live until the call ends, which is
    // long enough. No piece may point into out itself, since an earlier append can move its
    // buffer.
    for (const std::string_view piece : pieces) {
        out.append(piece);
    }
}

// Returns a string that owns its characters, so that the views made of it in the lists given to
// append stay valid during the call.
std::string shortest(double value) { return shortest_text(value); }

}  // namespace

// A flight with nothing to compare against gives "-", which is kept apart from "none", where a
// row's gains detected no apogee. The JSON prints these words too, so changing one changes both
// outputs.
std::string_view verdict_word(apogee_verdict verdict) noexcept {
    switch (verdict) {
        case apogee_verdict::on_time:
            return "on time";
        case apogee_verdict::early:
            return "early";
        case apogee_verdict::late:
            return "late";
        case apogee_verdict::not_detected:
            return "none";
        case apogee_verdict::nothing_to_judge:
            break;
    }
    return "-";
}

std::string log_text(std::string_view name, const flight_log& log, const log_design& design) {
    const log_summary& s = log.summary;
    const log_measurements& m = log.measurements;
    std::string out(name);
    out += ": " + std::to_string(log.samples.time.size()) + " samples at " + formatted("%.6g", m.steps.rate) +
           " Hz";
    out += m.steps.irregular_steps == 0
               ? " (regular: steps within " + formatted("%.3g", m.steps.spread) + " s of each other)\n"
               : " (" + std::to_string(m.steps.irregular_steps) + " of " + std::to_string(m.steps.steps) +
                     " steps more than 20 % off the main one)\n";
    out += "Columns: " + column_words("time", s.time);
    // Names the column the altitudes came from: when they were computed from pressure, the
    // altitude column's summary is not used.
    out += s.altitude_from == altitude_source::pressure_column ? ", " + column_words("pressure", s.pressure)
                                                               : ", " + column_words("altitude", s.altitude);
    if (s.has_acceleration) {
        out += ", " + column_words("acceleration", s.acceleration);
    }
    out += "\n";
    // Notes on what was changed are collected first and joined by "; ", so that an untouched log
    // can be reported as "nothing". The first note gets no separator because done is still empty
    // then.
    std::string done;
    const auto add = [&done](const std::string& what) { done += (done.empty() ? "" : "; ") + what; };
    if (s.time_converted) {
        add("times from milliseconds");
    }
    if (s.altitude_converted) {
        add("altitudes from metres");
    }
    if (s.pressure_converted) {
        add("pressure (" + std::string(unit_symbol(s.units.pressure)) +
            ") to altitude above the first " + std::to_string(s.pressure_reference_samples) + " samples (" +
            formatted("%.6g", s.pressure_reference) + " Pa) by the standard atmosphere");
    }
    if (s.acceleration_converted) {
        add("accelerations from " + std::string(unit_symbol(s.units.acceleration)));
    }
    if (s.rows_out_of_order > 0) {
        add(std::to_string(s.rows_out_of_order) + " rows out of time order put in order");
    }
    if (s.rows_dropped > 0) {
        add(std::to_string(s.rows_dropped) + " rows with the time of the row before dropped");
    }
    if (s.resampled) {
        add("resampled onto steps of " + formatted("%.6g", m.steps.step) + " s (from " +
            std::to_string(s.samples_before_resampling) + " samples)");
    }
    // How the offset was found decides the wording. Both kinds of rest window share one sentence,
    // the standard gravity case prints a fixed "1 g" in place of the stored number, and no offset
    // adds no note.
    if (s.has_acceleration) {
        switch (s.offset_from) {
            case offset_source::option:
                add(formatted("%.6g", s.acceleration_offset) + " ft/s2 subtracted (the offset given)");
                break;
            case offset_source::given_window:
            case offset_source::rest_window:
                add(formatted("%.6g", s.acceleration_offset) + " ft/s2 at rest subtracted");
                break;
            case offset_source::standard_gravity:
                add("1 g subtracted as the reading at rest (the log has no rest before launch)");
                break;
            case offset_source::none:
                break;
        }
    }
    out += "Done to the data: " + (done.empty() ? std::string("nothing") : done) + "\n";
    if (s.starts_in_flight) {
        out += "The log starts in flight: no rest before launch.\n";
    }
    // The window belongs to the altitude noise, so it is printed on that line alone; the
    // acceleration line names its source without times.
    const std::optional<time_window> rest = rest_of(log);
    out += "Altitude noise: " + formatted("%.6g", m.altitude_noise.sigma) + " ft, from " +
           std::string(source_words(m.altitude_noise.source));
    if (rest) {
        out += " (" + formatted("%.6g", rest->from) + " to " + formatted("%.6g", rest->to) + " s)";
    }
    out += m.altitude_noise.raised_to_quantum ? ", raised to its readings' step over the square root of 12\n" : "\n";
    if (s.has_acceleration) {
        out += "Acceleration noise: " + formatted("%.6g", m.acceleration_noise.sigma) + " ft/s2, from " +
               std::string(source_words(m.acceleration_noise.source)) + "\n";
    }
    const flight_events& e = m.events;
    out += "Launch: " + formatted("%.6g", e.launch_time) + " s";
    out += e.apogee_found ? "; the log's apogee: " + formatted("%.6g", e.apogee_time) + " s at " +
                                formatted("%.6g", e.apogee_altitude) + " ft (found with the whole flight in view)\n"
                          : "; the log's apogee: not found\n";
    if (!design.tuning.empty()) {
        out += "\nThe apogee each ratio's reported gains detect (first sample after launch, once the velocity\n"
               "estimate has passed " +
               formatted("%g", arming_velocity) + " ft/s, at which it is no longer positive):\n";
        out += "  ratio          apogee (s)   altitude (ft)   error (s)   verdict\n";
        for (std::size_t i = 0; i < design.tuning.size(); ++i) {
            const tuning_row& row = design.tuning[i];
            // With figures that fit their columns, a row takes 57 characters up to the verdict,
            // then at most 7 for "on time", 14 for the suggestion mark and 1 for the line break:
            // 79 of the 160. A longer row would be cut and lose its line break.
            char line[160];
            if (row.apogee) {
                // A string_view need not end in a null character, which %s requires, hence the
                // temporary string; it lives until snprintf returns. If suggested_row equals no
                // index, no row is marked.
                std::snprintf(line, sizeof line, "  %-12s %11.3f %15.1f %11.3f   %s%s\n", row.ratio.c_str(),
                              row.apogee->time, row.apogee->altitude, row.error,
                              std::string(verdict_word(row.verdict)).c_str(),
                              design.suggested_row == i ? "  <- suggested" : "");
            } else {
                // Same column widths as above, with dashes for the figures; row.error is not read,
                // since without an apogee there is no error to show.
                std::snprintf(line, sizeof line, "  %-12s %11s %15s %11s   %s%s\n", row.ratio.c_str(), "-", "-", "-",
                              std::string(verdict_word(row.verdict)).c_str(),
                              design.suggested_row == i ? "  <- suggested" : "");
            }
            out += line;
        }
    }
    out += "\nRatio " + design.ratio + ": " + design.why + ".\n";
    std::string command = design.run.program;
    // The arguments are joined by spaces exactly as they are, for reading; log_json lists them as
    // separate elements.
    for (const std::string& a : design.run.arguments) {
        command += " " + a;
    }
    out += "Command: " + command + "\n";
    // Without a report from the program there are no passes or replays to print, so the text ends
    // with the command.
    if (!design.run.has_report) {
        return out;
    }
    out += "The program's exit status " + std::to_string(design.run.status) + ", " +
           std::to_string(design.run.passes) + " passes\n\n";
    // The three titles are fixed text, while the rows below print one figure per replay by
    // position. design.replays must therefore hold the reported, settled and fixed-point gains in
    // this order.
    out += "Replayed on the log:           reported         settled     fixed-point\n";
    // Prints one line of the table: figure is called on each replay and must return a std::string,
    // whose characters last until snprintf is done with them. In the lambdas below, the "-" branch
    // is converted to std::string by the other branch's type.
    const auto row = [&](const char* label, auto figure) {
        char line[64];
        std::snprintf(line, sizeof line, "  %-26s", label);
        out += line;
        for (const replay_result& r : design.replays) {
            std::snprintf(line, sizeof line, "%16s", figure(r).c_str());
            out += line;
        }
        out += "\n";
    };
    row("apogee (s)", [](const replay_result& r) { return r.apogee ? formatted("%.3f", r.apogee->time) : "-"; });
    row("altitude there (ft)",
        [](const replay_result& r) { return r.apogee ? formatted("%.1f", r.apogee->altitude) : "-"; });
    // This figure is shown even for a replay that detected no apogee.
    row("largest altitude error (ft)", [](const replay_result& r) { return formatted("%.1f", r.largest_error); });
    return out;
}

std::string log_json(std::string_view name, const flight_log& log, const log_design& design) {
    const log_summary& s = log.summary;
    const log_measurements& m = log.measurements;
    // The ordered JSON type keeps keys as they are inserted, so the order of these statements is
    // the order in the output.
    json out;
    out["file"] = std::string(name);
    out["samples"] = log.samples.time.size();
    out["sample_rate"] = number(m.steps.rate);
    out["sample_step_spread"] = number(m.steps.spread);
    const std::optional<time_window> rest = rest_of(log);
    // Both branches have to be json for the conditional to compile, hence json(nullptr) and not a
    // bare nullptr.
    out["rest"] = rest ? json{{"from", number(rest->from)}, {"to", number(rest->to)}} : json(nullptr);
    out["altitude_noise"] = number(m.altitude_noise.sigma);
    // Null tells a log without an acceleration column from one whose noise or offset is really 0.
    out["acceleration_noise"] = s.has_acceleration ? number(m.acceleration_noise.sigma) : json(nullptr);
    out["acceleration_offset"] = s.has_acceleration ? number(s.acceleration_offset) : json(nullptr);
    // The ratio is kept as text in the design. It is given as a number for calculation and
    // unchanged as ratio_text, so that its original spelling is not lost to the conversion.
    out["ratio"] = number(std::strtod(design.ratio.c_str(), nullptr));
    out["ratio_text"] = design.ratio;
    out["ratio_why"] = design.why;
    out["program"] = design.run.program;
    json arguments = json::array();
    for (const std::string& a : design.run.arguments) {
        arguments.push_back(a);
    }
    out["arguments"] = arguments;
    out["status"] = design.run.status;
    out["measured_apogee"] = m.events.apogee_found
                                 ? json{{"time", number(m.events.apogee_time)}, {"altitude", number(m.events.apogee_altitude)}}
                                 : json(nullptr);
    out["launch"] = number(m.events.launch_time);
    json tuning = json::array();
    for (std::size_t i = 0; i < design.tuning.size(); ++i) {
        const tuning_row& row = design.tuning[i];
        // The error is null where the row has no apogee, so a reader cannot mistake a leftover
        // value for a perfect 0.
        tuning.push_back({{"ratio", number(std::strtod(row.ratio.c_str(), nullptr))},
                          {"apogee", apogee_json(row.apogee)},
                          {"error", row.apogee ? number(row.error) : json(nullptr)},
                          {"verdict", std::string(verdict_word(row.verdict))},
                          {"suggested", design.suggested_row == i}});
    }
    out["tuning"] = tuning;
    json replays = json::array();
    for (const replay_result& r : design.replays) {
        json values = json::array();
        // Gains go through number one at a time: one that is not finite becomes null and the
        // others keep their positions.
        for (const double g : r.gains) {
            values.push_back(number(g));
        }
        replays.push_back({{"gains", std::string(name_of(r.kind))},
                           {"values", values},
                           {"apogee", apogee_json(r.apogee)},
                           {"largest_error", number(r.largest_error)}});
    }
    out["replays"] = replays;
    // The delimiter is made a string of length one because the library would store a plain char as
    // its numeric code.
    out["read"] = {{"delimiter", std::string(1, s.delimiter)},
                   {"decimal_comma", s.decimal_comma},
                   {"rows", s.rows},
                   {"rows_out_of_order", s.rows_out_of_order},
                   {"rows_dropped", s.rows_dropped},
                   {"resampled", s.resampled},
                   {"altitude_from", s.altitude_from == altitude_source::pressure_column ? "pressure" : "altitude"},
                   {"starts_in_flight", s.starts_in_flight}};
    // These objects repeat the sigmas given above as altitude_noise and acceleration_noise, and
    // add where they came from, the sample count and the quantum.
    out["altitude_noise_estimate"] = noise_json(m.altitude_noise);
    out["acceleration_noise_estimate"] = s.has_acceleration ? noise_json(m.acceleration_noise) : json(nullptr);
    return dumped(out);
}

std::string log_csv(const flight_log& log, const log_design& design) {
    std::string out = "time,altitude,acceleration";
    // Three columns per replay, prefixed with the name of its gains. The rows below go through
    // design.replays in the same order, which is what keeps values under their titles.
    for (const replay_result& r : design.replays) {
        const std::string_view kind = name_of(r.kind);
        append(out, {",", kind, "_altitude,", kind, "_velocity,", kind, "_acceleration"});
    }
    out += "\n";
    const flight_samples& samples = log.samples;
    for (std::size_t i = 0; i < samples.time.size(); ++i) {
        append(out, {shortest(samples.time[i]), ",", shortest(samples.altitude[i]), ","});
        // The comma before this field is already written, so a log without acceleration leaves it
        // empty and later columns do not shift.
        if (i < samples.acceleration.size()) {
            out += shortest(samples.acceleration[i]);
        }
        for (const replay_result& r : design.replays) {
            // Estimates may end before the samples do. Three commas then stand for three empty
            // fields, so every row has as many fields as the header: with three replays 3 + 9 =
            // 12, which takes 2 + 9 = 11 commas whether or not there are estimates.
            if (i < r.estimates.size()) {
                append(out, {",", shortest(r.estimates[i].altitude), ",", shortest(r.estimates[i].velocity), ",",
                             shortest(r.estimates[i].acceleration)});
            } else {
                out += ",,,";
            }
        }
        out += "\n";
    }
    return out;
}

}  // namespace altfil::design
