// Reading a flight log of a million rows: 100 Hz for 10,000 s of time,
// altitude (whole feet, 35 ft of noise) and acceleration, about 18 MB of
// CSV; a flight of some 70 s in it. Read whole from memory, as the page
// does, and a chunk of 64 KiB at a time, as the program reads a file; each
// reports `rows_per_second` and the bytes read per second. Where the design
// tools are built, also the filter designed from it and the two together.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "design/log/flight_log.hpp"
#if defined(ALTFIL_BENCHMARK_DESIGN)
#include "design/tuning/log_design.hpp"
#endif

namespace {

constexpr std::size_t rows = 1'000'000;

// A climb and a fall in the middle of a long rest, with noise from a
// plain linear congruential generator (only its speed is measured).
const std::string& million_row_log() {
    static const std::string text = [] {
        std::string csv = "Time (s),Altitude (ft),Acceleration (ft/s2)\n";
        csv.reserve(rows * 24);
        std::uint64_t state = 88172645463325252u;
        const auto noise = [&state]() {
            double sum = 0.0;
            for (int i = 0; i < 4; ++i) {
                state = state * 6364136223846793005u + 1442695040888963407u;
                sum += static_cast<double>(state >> 11) * 0x1p-53 - 0.5;
            }
            return sum * std::sqrt(3.0);  // about unit variance
        };
        char line[96];
        for (std::size_t i = 0; i < rows; ++i) {
            const double t = static_cast<double>(i) * 0.01;
            const double f = t - 5000.0;  // the flight starts at 5000 s
            double h = 0.0;
            double a = 0.0;
            if (f >= 0.0 && f < 2.0) {
                h = 100.0 * f * f;
                a = 200.0;
            } else if (f >= 2.0 && f < 14.4) {
                const double c = f - 2.0;
                h = 400.0 + 400.0 * c - 16.1 * c * c;
                a = -32.2;
            } else if (f >= 14.4) {
                h = std::fmax(0.0, 2884.0 - 40.0 * (f - 14.4));
            }
            std::snprintf(line, sizeof line, "%.2f,%.0f,%.3f\n", t, h + 35.0 * noise(), a + 32.17 + 3.0 * noise());
            csv += line;
        }
        return csv;
    }();
    return text;
}

void report(benchmark::State& state, const std::string& text) {
    state.counters["rows_per_second"] =
        benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsIterationInvariantRate);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void read_whole(benchmark::State& state) {
    const std::string& text = million_row_log();
    for (auto _ : state) {
        const altfil::design::flight_log log = altfil::design::read_flight_log(text);
        if (!log.ok() || log.samples.time.size() != rows) {
            state.SkipWithError(log.error.message.c_str());
            break;
        }
        benchmark::DoNotOptimize(log.measurements.altitude_noise.sigma);
    }
    report(state, text);
}

void read_in_chunks(benchmark::State& state) {
    const std::string& text = million_row_log();
    for (auto _ : state) {
        altfil::design::text_source source(text, 64 * 1024);
        const altfil::design::flight_log log = altfil::design::read_flight_log(source);
        if (!log.ok() || log.samples.time.size() != rows) {
            state.SkipWithError(log.error.message.c_str());
            break;
        }
        benchmark::DoNotOptimize(log.measurements.altitude_noise.sigma);
    }
    report(state, text);
}

#if defined(ALTFIL_BENCHMARK_DESIGN)
// What `altfil-design log` does after reading: the tuning's thirteen
// replays of the reported gains, and the three gain sets' replays.
void design_from_the_log(benchmark::State& state) {
    const altfil::design::flight_log log = altfil::design::read_flight_log(million_row_log());
    for (auto _ : state) {
        const altfil::design::log_design design = altfil::design::design_from_log(log, std::nullopt);
        benchmark::DoNotOptimize(design.replays.size());
    }
    state.counters["rows_per_second"] =
        benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsIterationInvariantRate);
}

// Reading the log and designing from it, the whole of `altfil-design log`
// but its printing.
void read_and_design(benchmark::State& state) {
    const std::string& text = million_row_log();
    for (auto _ : state) {
        altfil::design::text_source source(text, 64 * 1024);
        const altfil::design::flight_log log = altfil::design::read_flight_log(source);
        const altfil::design::log_design design = altfil::design::design_from_log(log, std::nullopt);
        benchmark::DoNotOptimize(design.replays.size());
    }
    report(state, text);
}
#endif

BENCHMARK(read_whole)->Unit(benchmark::kMillisecond);
BENCHMARK(read_in_chunks)->Unit(benchmark::kMillisecond);
#if defined(ALTFIL_BENCHMARK_DESIGN)
BENCHMARK(design_from_the_log)->Unit(benchmark::kMillisecond);
BENCHMARK(read_and_design)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
