// Any bytes, read as a flight log: no crash, no undefined behaviour, no
// hang; the same result read whole and a few bytes at a time; and a log
// read without error holds samples in increasing time, all finite, with
// finite measurements. The first two bytes choose the options and the
// chunk size.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "design/log/flight_log.hpp"

namespace {

using namespace altfil::design;

// Aborting is what makes the fuzzer record the input as a crash; the message only tells which rule
// broke.
void fail(const char* what) {
    std::fprintf(stderr, "flight_log_fuzz: %s\n", what);
    std::abort();
}

// An empty vector passes, as the accelerations may be when a log has none.
void check_finite(const std::vector<double>& values, const char* what) {
    for (const double value : values) {
        if (!std::isfinite(value)) {
            fail(what);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Both option bytes must be there, or the size of the text below would wrap around; with
    // exactly two, the log is empty text.
    if (size < 2) {
        return 0;
    }
    // Each bit tested below switches one option group by itself, so they combine freely: 5 gives
    // the short minimum duration together with metres and standard gravity.
    const unsigned choice = data[0];
    // From 1 to 61, never an empty chunk: a byte of 61 gives 1, and 255 gives 1 + 11 = 12.
    const std::size_t chunk = 1 + data[1] % 61;
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

    log_options options;
    options.max_line_bytes = 4096;
    options.max_rows = 4000;
    options.min_duration = (choice & 1) ? 0.5 : 3.0;
    if (choice & 2) {
        options.units.time = time_unit::milliseconds;
    }
    if (choice & 4) {
        options.units.altitude = altitude_unit::metres;
        options.units.acceleration = acceleration_unit::standard_gravity;
    }
    if (choice & 8) {
        options.altitude_column = column_choice::from_text("2");
        options.acceleration_column = column_choice::from_text("3");
    }
    if (choice & 16) {
        options.rest_window = time_window{0.0, 2.0};
    }
    if (choice & 32) {
        options.acceleration_offset = 1.0;
    }
    if (choice & 64) {
        options.pressure_column = column_choice::from_text("pressure");
    }

    // Both reads take the same text and options, so only the chunk boundaries can make them
    // differ.
    const flight_log whole = read_flight_log(text, options);
    text_source source(text, chunk);
    const flight_log parts = read_flight_log(source, options);
    // Failed reads must agree too, down to the message. The vectors compare with ==, so a NaN
    // sample would already fail here.
    if (whole.error.kind != parts.error.kind || whole.error.message != parts.error.message ||
        whole.samples.time != parts.samples.time || whole.samples.altitude != parts.samples.altitude ||
        whole.samples.acceleration != parts.samples.acceleration || whole.summary.rows != parts.summary.rows) {
        fail("read whole and in chunks, the log differs");
    }
    if (whole.error.message.find('\n') != std::string_view::npos) {
        fail("an error message of more than one line");
    }
    // A failed read must explain itself and leave no times behind; the checks after this hold only
    // for a good log.
    if (!whole.ok()) {
        if (!whole.samples.time.empty() || whole.error.message.empty()) {
            fail("an error with samples, or without a message");
        }
        return 0;
    }
    const flight_samples& samples = whole.samples;
    if (samples.time.size() < 4 || samples.altitude.size() != samples.time.size() ||
        (!samples.acceleration.empty() && samples.acceleration.size() != samples.time.size())) {
        fail("samples of unequal counts");
    }
    // Strictly increasing: equal times fail, and so does a NaN through the negated comparison. An
    // infinite last time would pass, which check_finite then catches.
    for (std::size_t i = 1; i < samples.time.size(); ++i) {
        if (!(samples.time[i] > samples.time[i - 1])) {
            fail("times not increasing");
        }
    }
    check_finite(samples.time, "a time not finite");
    check_finite(samples.altitude, "an altitude not finite");
    check_finite(samples.acceleration, "an acceleration not finite");
    const log_measurements& measured = whole.measurements;
    // The rate needs both tests, since infinity is above zero.
    if (!(measured.steps.rate > 0.0) || !std::isfinite(measured.steps.rate) ||
        !std::isfinite(measured.altitude_noise.sigma) || !(measured.altitude_noise.sigma >= 0.0) ||
        !std::isfinite(measured.acceleration_noise.sigma) || !std::isfinite(measured.events.apogee_altitude) ||
        !std::isfinite(measured.events.apogee_time) || !std::isfinite(measured.events.launch_time)) {
        fail("a measurement not finite");
    }
    return 0;
}
