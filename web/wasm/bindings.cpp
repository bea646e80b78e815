// The page's module: the calculation of page_calculation.hpp for JavaScript.

#include <emscripten/bind.h>

#include <optional>
#include <vector>
#include <memory>
#include <string>

#include "web/session/page_calculation.hpp"
#include "web/session/page_design.hpp"
#include "web/session/page_log.hpp"
#include "filter/pass_bound.hpp"

namespace {

using altfil::web::page_calculation;

// The program's arguments, an array of texts (or of UTF-8 bytes), as many
// as the run has; null for a program the page does not have.
page_calculation* start(const std::string& program, const emscripten::val& arguments) {
    const std::vector<std::string> texts = emscripten::vecFromJSArray<std::string>(arguments);
    return altfil::web::start_calculation(program, texts, altfil::pass_bound).release();
}

// The gains of every pass so far (see gain_trace): a view into the module's
// memory, to be copied before the next call.
emscripten::val trace_values(const page_calculation& c) {
    const auto values = c.trace().values();
    return emscripten::val(emscripten::typed_memory_view(values.size(), values.data()));
}

int trace_stride(const page_calculation& c) { return static_cast<int>(c.trace().stride()); }
int gain_count(const page_calculation& c) { return static_cast<int>(c.gain_count()); }
double reported_gain(const page_calculation& c, int k) { return c.reported_gain(static_cast<std::size_t>(k)); }
double latest_gain(const page_calculation& c, int k) { return c.latest_gain(static_cast<std::size_t>(k)); }
int last_change(const page_calculation& c, int k) { return c.last_change(static_cast<std::size_t>(k)); }
std::string report(const page_calculation& c) { return c.report(); }

emscripten::val numbers(const std::vector<double>& values) {
    // A copy: the vector goes when this call ends.
    return emscripten::val::global("Float64Array")
        .new_(emscripten::val(emscripten::typed_memory_view(values.size(), values.data())));
}

// What the design tools say of a finished calculation of `program` on
// these texts: {response (JSON text), header, headerHasError, settledBytes:
// [[HI, LO], ...], step: [{time, altitude}, ...] reported, settled,
// fixed-point}; null where the program printed no report.
emscripten::val design(const std::string& program, const emscripten::val& arguments, const page_calculation& c) {
    const std::vector<std::string> texts = emscripten::vecFromJSArray<std::string>(arguments);
    const std::optional<altfil::web::page_design> answers = altfil::web::design_of(program, texts, c);
    if (!answers) {
        return emscripten::val::null();
    }
    emscripten::val out = emscripten::val::object();
    out.set("response", answers->response_json);
    out.set("header", answers->header);
    out.set("headerHasError", answers->header_has_error);
    emscripten::val bytes = emscripten::val::array();
    for (const auto& [hi, lo] : answers->settled_bytes) {
        emscripten::val pair = emscripten::val::array();
        pair.call<void>("push", hi);
        pair.call<void>("push", lo);
        bytes.call<void>("push", pair);
    }
    out.set("settledBytes", bytes);
    emscripten::val step = emscripten::val::array();
    for (const altfil::web::step_curve& curve : answers->step) {
        emscripten::val one = emscripten::val::object();
        one.set("time", numbers(curve.time));
        one.set("altitude", numbers(curve.altitude));
        step.call<void>("push", one);
    }
    out.set("step", step);
    return out;
}

emscripten::val series(const altfil::web::time_series& s) {
    emscripten::val out = emscripten::val::object();
    out.set("time", numbers(s.time));
    out.set("value", numbers(s.value));
    return out;
}

emscripten::val texts_of(const std::vector<std::string>& texts) {
    emscripten::val out = emscripten::val::array();
    for (const std::string& t : texts) {
        out.call<void>("push", t);
    }
    return out;
}

// A flight log: `bytes` the file's bytes (a Uint8Array), `options` {time,
// altitude, pressure, acceleration (columns), timeUnit, altitudeUnit,
// pressureUnit, accelerationUnit, ratio}, texts. Returns {ok, error,
// headers, chosen: [time, altitude, pressure, acceleration] (1-based, 0
// none), altitudeFromPressure, units, summary, json, program, arguments, measuredAltitude,
// altitude: [3], velocity: [3]}, each series {time, value}.
emscripten::val open_log(const std::string& name, const std::string& bytes, const emscripten::val& options) {
    const auto text = [&](const char* key) {
        const emscripten::val v = options[key];
        return v.isString() ? v.as<std::string>() : std::string();
    };
    altfil::web::page_log_options o;
    o.time_column = text("time");
    o.altitude_column = text("altitude");
    o.pressure_column = text("pressure");
    o.acceleration_column = text("acceleration");
    o.time_unit = text("timeUnit");
    o.altitude_unit = text("altitudeUnit");
    o.pressure_unit = text("pressureUnit");
    o.acceleration_unit = text("accelerationUnit");
    o.ratio = text("ratio");
    const altfil::web::page_log log = altfil::web::open_log(name, bytes, o);
    emscripten::val out = emscripten::val::object();
    out.set("ok", log.ok);
    out.set("error", log.error);
    out.set("headers", texts_of(log.headers));
    emscripten::val chosen = emscripten::val::array();
    for (const std::size_t n : log.chosen) {
        chosen.call<void>("push", static_cast<double>(n));
    }
    out.set("chosen", chosen);
    out.set("altitudeFromPressure", log.altitude_from_pressure);
    out.set("units", texts_of({log.units.begin(), log.units.end()}));
    out.set("summary", log.summary);
    out.set("json", log.json);
    out.set("program", log.program);
    out.set("arguments", texts_of(log.arguments));
    out.set("measuredAltitude", series(log.measured_altitude));
    emscripten::val altitude = emscripten::val::array();
    emscripten::val velocity = emscripten::val::array();
    for (std::size_t i = 0; i < log.altitude.size(); ++i) {
        altitude.call<void>("push", series(log.altitude[i]));
        velocity.call<void>("push", series(log.velocity[i]));
    }
    out.set("altitude", altitude);
    out.set("velocity", velocity);
    return out;
}

}  // namespace

EMSCRIPTEN_BINDINGS(altfil_page) {
    emscripten::class_<page_calculation>("Calculation")
        .function("advance", &page_calculation::advance)
        .function("passes", &page_calculation::passes)
        .function("countedPasses", &page_calculation::counted_passes)
        .function("countedPeriod", &page_calculation::counted_period)
        .function("hasReport", &page_calculation::has_report)
        .function("report", &report)
        .function("status", &page_calculation::status)
        .function("reportPasses", &page_calculation::report_passes)
        .function("gainCount", &gain_count)
        .function("reportedGain", &reported_gain)
        .function("latestGain", &latest_gain)
        .function("lastChange", &last_change)
        .function("settled", &page_calculation::settled)
        .function("traceStride", &trace_stride)
        .function("traceValues", &trace_values);
    emscripten::function("startCalculation", &start, emscripten::allow_raw_pointers());
    emscripten::function("readArgument", &altfil::web::read_argument);
    emscripten::function("designOf", &design);
    emscripten::function("openLog", &open_log);
    emscripten::constant("passBound", altfil::pass_bound);
}
