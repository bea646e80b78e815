// The cost of a pass of the six benchmarked runs (iteration_benchmark.cpp),
// timed in one process without Google Benchmark, so that the same program
// runs natively and under Node.js, built by Emscripten:
//
//   pass_timing [run] [repetitions]
//
// Each selected run (all six, or those whose command line contains `run`)
// is made `repetitions` times (5 if not given) from the arguments' inputs to
// the last pass, every pass made; a line a run gives its passes and the
// nanoseconds of a pass in each repetition, of the wall clock. Under
// Node.js the first repetitions run the code compiled in haste before the
// optimized code takes over (see docs/benchmark.md): the later ones measure
// the optimized code. Each pass is made through run_loop.hpp's make_pass,
// as the programs make it.

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "filter/run_loop.hpp"
#include "altfil31/single_sensor_arguments.hpp"
#include "altfil31/single_sensor_iteration.hpp"
#include "altfil32/two_sensor_arguments.hpp"
#include "altfil32/two_sensor_iteration.hpp"

namespace {

struct timed_run {
    std::int32_t passes;
    double nanoseconds;
    double first_gain;  // read, so that the passes are not left out
};

template <class Filter, class Inputs>
timed_run time_passes(const Inputs& inputs) {
    const auto start = std::chrono::steady_clock::now();
    Filter filter(inputs);
    while (filter.iterations() < altfil::pass_bound) {
        altfil::make_pass(filter);
        if (filter.converged()) {
            break;
        }
    }
    const auto end = std::chrono::steady_clock::now();
    return {filter.iterations(), std::chrono::duration<double, std::nano>(end - start).count(),
            filter.gain().elements[0]};
}

struct benchmarked_run {
    const char* command_line;
    bool two_sensor;
    std::array<const char*, 4> arguments;
};

constexpr benchmarked_run runs[] = {
    {"altfil32 20 6 15 100", true, {"20", "6", "15", "100"}},
    {"altfil32 1e300 6 15 100", true, {"1e300", "6", "15", "100"}},
    {"altfil32 -2538.47 1.98237e+15 0.405919 1.54504e-08", true,
     {"-2538.47", "1.98237e+15", "0.405919", "1.54504e-08"}},
    {"altfil31 100 15 2000", false, {"100", "15", "2000", nullptr}},
    {"altfil31 1e300 15 100", false, {"1e300", "15", "100", nullptr}},
    {"altfil31 -76352.4 2.723e+06 -3.834e+13", false, {"-76352.4", "2.723e+06", "-3.834e+13", nullptr}},
};

timed_run time_run(const benchmarked_run& run) {
    if (run.two_sensor) {
        return time_passes<altfil::two_sensor_filter>(altfil::two_sensor_inputs_from(run.arguments));
    }
    const std::array<const char*, 3> arguments{run.arguments[0], run.arguments[1], run.arguments[2]};
    return time_passes<altfil::single_sensor_filter>(altfil::single_sensor_inputs_from(arguments));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view selected = argc > 1 ? argv[1] : "";
    const long repetitions = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 5;
    if (repetitions < 1 || repetitions > 100000) {
        std::fputs("usage: pass_timing [run] [repetitions, 1 to 100000]\n", stderr);
        return 2;
    }
    std::printf("number format: %s\n", altfil::extended_implementation);
    double checksum = 0;
    for (const benchmarked_run& run : runs) {
        if (std::string_view(run.command_line).find(selected) == std::string_view::npos) {
            continue;
        }
        std::printf("%-52s", run.command_line);
        for (long k = 0; k < repetitions; ++k) {
            const timed_run timed = time_run(run);
            if (k == 0) {
                std::printf(" passes %d, ns a pass:", timed.passes);
            }
            std::printf(" %.1f", timed.nanoseconds / timed.passes);
            checksum += timed.first_gain;
        }
        std::printf("\n");
    }
    std::printf("checksum %g\n", checksum);
    return 0;
}
