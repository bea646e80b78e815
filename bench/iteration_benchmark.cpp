// Passes per second of the gain iterations. Each benchmark runs whole
// iterations and reports the rate of passes as items per second; the
// context line "number format" tells which extended format it ran on.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "extended.hpp"
#include "single_sensor_arguments.hpp"
#include "single_sensor_iteration.hpp"
#include "two_sensor_arguments.hpp"
#include "two_sensor_iteration.hpp"

namespace {

template <class Inputs, class Run>
void passes(benchmark::State& state, const Inputs& inputs, Run run) {
    std::int64_t count = 0;
    for (auto _ : state) {
        const auto result = run(inputs, altfil::pass_bound);
        benchmark::DoNotOptimize(result);
        count += result.iterations;
    }
    state.SetItemsProcessed(count);
}

void two_sensor_passes(benchmark::State& state, std::array<const char*, 4> arguments) {
    passes(state, altfil::two_sensor_inputs_from(arguments), altfil::run_two_sensor_iteration);
}

void single_sensor_passes(benchmark::State& state, std::array<const char*, 3> arguments) {
    passes(state, altfil::single_sensor_inputs_from(arguments), altfil::run_single_sensor_iteration);
}

BENCHMARK_CAPTURE(two_sensor_passes, altfil32_20_6_15_100, {"20", "6", "15", "100"});
BENCHMARK_CAPTURE(two_sensor_passes, altfil32_1e300_6_15_100, {"1e300", "6", "15", "100"});
BENCHMARK_CAPTURE(single_sensor_passes, altfil31_100_15_2000, {"100", "15", "2000"});
BENCHMARK_CAPTURE(single_sensor_passes, altfil31_1e300_15_100, {"1e300", "15", "100"});

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::AddCustomContext("number format", altfil::extended_implementation);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
