// The cost of the gain iterations, whole runs from the arguments' inputs to
// the last pass, for each program: a short run, a long one and a longer one
// (for altfil32 a run stopped at the pass bound; no arguments are known that
// make altfil31 reach it, so for altfil31 a run that ends by itself after
// 735,313 passes). Every pass is made: the programs count the repeating
// passes of the bounded run without making them, which would leave nothing
// to measure there. Each benchmark reports `per_pass`, the time of one
// pass, and `passes`; the context line "number format" tells which extended
// format the build ran on.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "number/extended.hpp"
#include "altfil31/single_sensor_arguments.hpp"
#include "altfil31/single_sensor_iteration.hpp"
#include "altfil32/two_sensor_arguments.hpp"
#include "altfil32/two_sensor_iteration.hpp"

namespace {

template <class Filter, class Inputs>
void passes(benchmark::State& state, const Inputs& inputs) {
    std::int64_t count = 0;
    std::int32_t per_run = 0;
    for (auto _ : state) {
        Filter filter(inputs);
        while (filter.iterations() < altfil::pass_bound) {
            filter.pass();
            if (filter.converged()) {
                break;
            }
        }
        benchmark::DoNotOptimize(filter.gain());
        count += filter.iterations();
        per_run = filter.iterations();
    }
    state.counters["per_pass"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["passes"] = per_run;
}

void altfil32(benchmark::State& state, std::array<const char*, 4> arguments) {
    passes<altfil::two_sensor_filter>(state, altfil::two_sensor_inputs_from(arguments));
}

void altfil31(benchmark::State& state, std::array<const char*, 3> arguments) {
    passes<altfil::single_sensor_filter>(state, altfil::single_sensor_inputs_from(arguments));
}

// 179 passes, 99,890 and the pass bound of 10,000,000.
BENCHMARK_CAPTURE(altfil32, short_20_6_15_100, {"20", "6", "15", "100"})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(altfil32, long_1e300_6_15_100, {"1e300", "6", "15", "100"})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(altfil32, bounded_m2538_47_1_98237e15_0_405919_1_54504em8,
                  {"-2538.47", "1.98237e+15", "0.405919", "1.54504e-08"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// 252 passes, 99,890 and 735,313.
BENCHMARK_CAPTURE(altfil31, short_100_15_2000, {"100", "15", "2000"})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(altfil31, long_1e300_15_100, {"1e300", "15", "100"})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(altfil31, slow_m76352_4_2_723e6_m3_834e13, {"-76352.4", "2.723e+06", "-3.834e+13"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::AddCustomContext("number format", altfil::extended_implementation);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
