// Passes per second of the gain iterations. Each benchmark runs whole
// iterations and reports the rate of passes as items per second.

#include <benchmark/benchmark.h>

#include <array>

#include "two_sensor_arguments.hpp"
#include "two_sensor_iteration.hpp"

namespace {

void two_sensor_passes(benchmark::State& state, std::array<const char*, 4> arguments) {
    const altfil::two_sensor_inputs inputs = altfil::two_sensor_inputs_from(arguments);
    std::int64_t passes = 0;
    for (auto _ : state) {
        const altfil::two_sensor_result result = altfil::run_two_sensor_iteration(inputs);
        benchmark::DoNotOptimize(result);
        passes += result.iterations;
    }
    state.SetItemsProcessed(passes);
}

BENCHMARK_CAPTURE(two_sensor_passes, altfil32_20_6_15_100, {"20", "6", "15", "100"});
BENCHMARK_CAPTURE(two_sensor_passes, altfil32_1e300_6_15_100, {"1e300", "6", "15", "100"});

}  // namespace
