/*
 * Turns a program's run and the analysis of its gain sets into single JSON lines or a text table.
 * Control starts in responses_of, which analyses the sets that hold gains; its vector then goes to
 * response_json or response_text, which only format it. The sweep functions skip the analysis and
 * take the gains straight from the run. No state is kept between calls, and JSON keys come out in
 * the order they are assigned, because the object type is the ordered one.
 */
#include "design/report/response_output.hpp"

#include <cmath>
#include <complex>
#include <numbers>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>

namespace altfil::design {
namespace {

using json = nlohmann::ordered_json;

// JSON has no NaN or infinity, so both become null; the overload below gives null for an absent
// value too, so a reader cannot tell the two apart.
json number(double value) { return std::isfinite(value) ? json(value) : json(nullptr); }
json number(const std::optional<double>& value) { return value ? number(*value) : json(nullptr); }

// A value that is not finite still takes its place as null, so the position in the list keeps
// matching the gain's number: index 0 is K1.
json numbers(const std::vector<double>& values) {
    json list = json::array();
    for (const double v : values) {
        list.push_back(number(v));
    }
    return list;
}

json arguments_of(const program_gains& run) {
    json list = json::array();
    for (const std::string& a : run.arguments) {
        list.push_back(a);
    }
    return list;
}

// The texts may hold any bytes; a byte that is no UTF-8 becomes U+FFFD.
std::string dumped(const json& value) {
    // Indent -1 keeps the object on one line and line breaks inside texts are escaped, so each
    // call yields exactly one line. The default error handler would throw on a bad byte.
    return value.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

json set_json(const set_response& set) {
    json out;
    out["gains"] = std::string(name_of(set.kind));
    out["values"] = numbers(set.values);
    const response_analysis& a = set.analysis;
    json poles = json::array();
    if (a.poles) {
        for (const std::complex<double>& p : a.poles->pole) {
            // A real pole can carry -0.0 as its imaginary part; that compares equal to 0.0, so the
            // test replaces it and no "-0.0" is written.
            poles.push_back(json::array({number(p.real()), number(p.imag() == 0.0 ? 0.0 : p.imag())}));
        }
    }
    // Null means that no poles are known, which an empty list would not say clearly.
    out["poles"] = a.poles ? poles : json(nullptr);
    out["stable"] = a.stable;
    if (a.step) {
        out["step"] = {{"rise_time", number(a.step->rise_time)},
                       {"overshoot", number(a.step->overshoot)},
                       {"settling_time", number(a.step->settling_time)},
                       {"velocity_peak", number(a.step->peak_velocity)},
                       {"velocity_peak_time", number(a.step->peak_velocity_time)},
                       {"samples", a.step->samples},
                       {"cut_short", a.step->cut_short}};
    } else {
        out["step"] = nullptr;
    }
    out["bandwidth"] = number(a.bandwidth);
    if (a.noise) {
        out["noise"] = {{"altitude", number(a.noise->standard_deviation[0])},
                        {"velocity", number(a.noise->standard_deviation[1])},
                        {"acceleration", number(a.noise->standard_deviation[2])}};
    } else {
        out["noise"] = nullptr;
    }
    return out;
}

// Going through the unsigned type prints a negative value as its 32-bit two's complement: -1 gives
// ffffffff, 26 gives 1a. There are no leading zeros, and eight digits at most fit the buffer.
std::string hex(std::int32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%x", static_cast<unsigned>(static_cast<std::uint32_t>(value)));
    return buffer;
}

// A figure in a column of the text table.
std::string cell(const std::optional<double>& value, const char* format = "%16.9g") {
    char buffer[64];
    // The format is used for finite values only. NaN and the infinities get fixed texts because
    // the spelling printf gives them varies between platforms, and an absent value becomes a dash.
    if (!value) {
        std::snprintf(buffer, sizeof buffer, "%16s", "-");
    } else if (std::isnan(*value)) {
        std::snprintf(buffer, sizeof buffer, "%16s", "NaN");
    } else if (std::isinf(*value)) {
        std::snprintf(buffer, sizeof buffer, "%16s", *value > 0 ? "Inf" : "-Inf");
    } else {
        std::snprintf(buffer, sizeof buffer, format, *value);
    }
    return buffer;
}

// The figure is a plain function pointer, so a lambda passed here cannot capture anything. Rows
// that depend on an index, such as the gains and the noise, therefore need loops of their own.
void row(std::string& out, const char* label, const std::vector<set_response>& sets,
         std::optional<double> (*figure)(const set_response&)) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%-30s", label);
    out += buffer;
    for (const set_response& set : sets) {
        out += cell(figure(set));
    }
    out += "\n";
}

}  // namespace

// The result can hold fewer than three sets, or none without a report, so callers must go by each
// entry's kind and not by its position. The order of the kinds here becomes the column order of
// the text and the list order of the JSON.
std::vector<set_response> responses_of(const program_gains& run) {
    std::vector<set_response> sets;
    if (!run.has_report) {
        return sets;
    }
    for (const gain_kind kind : {gain_kind::reported, gain_kind::settled, gain_kind::fixed_point}) {
        if (run.gains(kind).empty()) {
            continue;
        }
        sets.push_back({kind, run.gains(kind), analyse(run.as_gain_set(kind), run.noise)});
    }
    return sets;
}

std::string response_json(const program_gains& run, const std::vector<set_response>& sets) {
    json out;
    out["program"] = run.program;
    out["arguments"] = arguments_of(run);
    out["status"] = run.status;
    // Null keeps a run without a report apart from one whose report counts zero passes.
    out["passes"] = run.has_report ? json(run.passes) : json(nullptr);
    out["settled_passes"] = run.has_report ? json(run.settled_passes) : json(nullptr);
    out["sample_period"] = run.has_report ? number(run.sample_period) : json(nullptr);
    json list = json::array();
    for (const set_response& set : sets) {
        list.push_back(set_json(set));
    }
    out["sets"] = list;
    return dumped(out);
}

std::string response_text(const program_gains& run, const std::vector<set_response>& sets) {
    std::string out = run.program;
    for (const std::string& a : run.arguments) {
        out += ' ';
        out += a;
    }
    out += ": exit status " + std::to_string(run.status) + ", " + std::to_string(run.passes) + " passes";
    if (!run.settled.empty()) {
        out += "; settled after " + std::to_string(run.settled_passes) + " passes" +
               (run.settled_within_bound ? "" : " (the pass bound, still changing)");
    }
    out += "\n\n";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%-30s", "");
    out += buffer;
    for (const set_response& set : sets) {
        // The temporary string lives to the end of the statement, so the pointer from c_str is
        // valid throughout the call.
        std::snprintf(buffer, sizeof buffer, "%16s", std::string(name_of(set.kind)).c_str());
        out += buffer;
    }
    out += "\n";
    // The first set decides the number of gain rows, and values[k] below is unchecked, so the
    // other sets must hold at least as many values. With no sets there are no gain rows.
    const std::size_t gain_count = sets.empty() ? 0 : sets.front().values.size();
    for (std::size_t k = 0; k < gain_count; ++k) {
        // The letter K and a number padded to 29 make up the 30 characters of the label column.
        std::snprintf(buffer, sizeof buffer, "K%-29zu", k + 1);
        out += buffer;
        for (const set_response& set : sets) {
            out += cell(set.values[k]);
        }
        out += "\n";
    }
    for (std::size_t p = 0; p < 3; ++p) {
        std::snprintf(buffer, sizeof buffer, "pole %zu (|z|, angle in degrees) ", p + 1);
        out += buffer;
        for (const set_response& set : sets) {
            if (set.analysis.poles) {
                const std::complex<double> z = set.analysis.poles->pole[p];
                // The pole is shown in polar form, where a magnitude below 1 means a decaying
                // mode: 0.6 + 0.6i prints as 0.848528 and +45.00.
                std::snprintf(buffer, sizeof buffer, "%9.6f %+6.2f", std::abs(z), std::arg(z) * 180.0 / std::numbers::pi);
                out += buffer;
            } else {
                out += cell(std::nullopt);
            }
        }
        out += "\n";
    }
    std::snprintf(buffer, sizeof buffer, "%-30s", "stable");
    out += buffer;
    for (const set_response& set : sets) {
        std::snprintf(buffer, sizeof buffer, "%16s", set.analysis.stable ? "yes" : "no");
        out += buffer;
    }
    out += "\n";
    row(out, "step: rise time, 10-90 % (s)", sets, [](const set_response& s) -> std::optional<double> {
        return s.analysis.step ? s.analysis.step->rise_time : std::nullopt;
    });
    row(out, "step: overshoot (%)", sets, [](const set_response& s) -> std::optional<double> {
        // The analysis holds the overshoot as a fraction and the JSON passes it on so; only the
        // text turns it into percent, 0.05 becoming 5.
        return s.analysis.step ? std::optional<double>(100.0 * s.analysis.step->overshoot) : std::nullopt;
    });
    row(out, "step: settling time, 2 % (s)", sets, [](const set_response& s) -> std::optional<double> {
        return s.analysis.step ? s.analysis.step->settling_time : std::nullopt;
    });
    row(out, "step: velocity peak (1/s)", sets, [](const set_response& s) -> std::optional<double> {
        return s.analysis.step ? std::optional<double>(s.analysis.step->peak_velocity) : std::nullopt;
    });
    row(out, "bandwidth, -3 dB (Hz)", sets,
        [](const set_response& s) -> std::optional<double> { return s.analysis.bandwidth; });
    // The labels must stay in the order of standard_deviation, as one index picks both.
    static constexpr const char* noise_labels[] = {"noise: altitude (ft)", "noise: velocity (ft/s)",
                                                   "noise: acceleration (ft/s2)"};
    for (std::size_t i = 0; i < 3; ++i) {
        std::snprintf(buffer, sizeof buffer, "%-30s", noise_labels[i]);
        out += buffer;
        for (const set_response& set : sets) {
            out += set.analysis.noise ? cell(set.analysis.noise->standard_deviation[i]) : cell(std::nullopt);
        }
        out += "\n";
    }
    return out;
}

std::string sweep_json(int line, const program_gains& run, const std::vector<gain_kind>& kinds) {
    json out;
    out["line"] = line;
    out["arguments"] = arguments_of(run);
    out["status"] = run.status;
    out["passes"] = run.has_report ? json(run.passes) : json(nullptr);
    json list = json::array();
    // Without a report "sets" stays an empty list. Unlike in responses_of, a kind without gains is
    // not skipped but gets an entry with empty values.
    if (run.has_report) {
        for (const gain_kind kind : kinds) {
            const std::vector<double>& values = run.gains(kind);
            json bytes = json::array();
            for (const fixed_point_gain& b : bytes_of(values)) {
                bytes.push_back(json::array({hex(b.hi), hex(b.lo)}));
            }
            list.push_back({{"gains", std::string(name_of(kind))}, {"values", numbers(values)}, {"bytes", bytes}});
        }
    }
    out["sets"] = list;
    return dumped(out);
}

std::string sweep_error_json(int line, const std::string& error) {
    json out;
    out["line"] = line;
    out["error"] = error;
    // The null status tells this line from one of sweep_json, which writes the run's status.
    out["status"] = nullptr;
    return dumped(out);
}

}  // namespace altfil::design
