// The page's module: the calculation of page_calculation.hpp for JavaScript.

#include <emscripten/bind.h>

#include <array>
#include <memory>
#include <string>

#include "web/session/page_calculation.hpp"
#include "filter/pass_bound.hpp"

namespace {

using altfil::web::page_calculation;

// The texts of the four fields; altfil31 reads the first three.
page_calculation* start(const std::string& program, const std::string& first, const std::string& second,
                        const std::string& third, const std::string& fourth) {
    const std::array<std::string, 4> texts{first, second, third, fourth};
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
