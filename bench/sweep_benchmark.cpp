// What a sweep costs an argument list, in one process: the program's run and
// the JSON line, with the reported gains only and with all three sets (the
// settled gains' continuation being most of it). Each reports
// `lists_per_second`; set against a process a list, which starting alone
// takes about a millisecond (see docs/design.md).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "design/gains/argument_line.hpp"
#include "design/report/response_output.hpp"

namespace {

using altfil::design::gain_kind;

void sweep_line(benchmark::State& state, const char* line, std::vector<gain_kind> kinds) {
    const bool settle = kinds.size() > 1;
    for (auto _ : state) {
        const altfil::design::argument_line split = altfil::design::split_argument_line(line);
        const auto run = altfil::design::run_program_named("altfil32", split.arguments, settle);
        const std::string out = altfil::design::sweep_json(1, *run, kinds);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["lists_per_second"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}

void reported_gains(benchmark::State& state) { sweep_line(state, "20 6 15 100", {gain_kind::reported}); }
void all_three_sets(benchmark::State& state) {
    sweep_line(state, "20 6 15 100", {gain_kind::reported, gain_kind::settled, gain_kind::fixed_point});
}

BENCHMARK(reported_gains)->Unit(benchmark::kMicrosecond);
BENCHMARK(all_three_sets)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
