// The page's module: the calculation of page_calculation.hpp for JavaScript.

#include <emscripten/bind.h>

#include <vector>
#include <memory>
#include <string>

#include "web/session/page_calculation.hpp"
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
    emscripten::constant("passBound", altfil::pass_bound);
}
