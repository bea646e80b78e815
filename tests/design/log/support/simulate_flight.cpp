// simulate_flight: writes a simulated flight log as CSV on standard output,
// and with --truth, the truth on standard error as "name value" lines. For
// tests that need a log file, the browser's among them.
//
//   simulate_flight [--noise-stream N] [--rate HZ] [--rest-before S] [--rest-after S]
//                   [--supersonic] [--altitude-noise FT] [--altitude-quantum Q]
//                   [--altitude-unit ft|m] [--no-altitude] [--pressure]
//                   [--pressure-unit Pa|hPa|kPa] [--acceleration]
//                   [--acceleration-unit ft/s2|m/s2|g] [--acceleration-noise FT/S2]
//                   [--time-unit s|ms] [--transonic FT] [--ejection-pulse FT]
//                   [--no-units] [--quirk NAME]... [--truth]

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include "tests/design/log/support/flight_simulator.hpp"

namespace {

using namespace altfil::design;
using namespace altfil::design::testing;

// Returns 2 so that main can write return usage(...) and end with that status, apart from the 1
// for a failed flush at its end. The problem text is printed before the call returns, so the
// temporary strings main builds for it live long enough.
int usage(const char* problem) {
    std::fprintf(stderr, "simulate_flight: %s\n", problem);
    return 2;
}

// Accepts the text only if strtod used at least one character and stopped at its end: 20 and 2e1
// both give 20, while 20Hz stops at the H and fails, as does a text with no digits. The value is
// written even on failure, so callers must look at the result first.
bool number(const char* text, double& value) {
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
#if defined(_WIN32)
    // In text mode Windows would write every LF as CR LF, which would change the plain logs and
    // turn the line ends of the crlf quirk into CR CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    flight_setup setup;
    bool truth = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        const bool has_value = i + 1 < argc;
        const char* value = has_value ? argv[i + 1] : "";
        double x = 0.0;
        // Reads the option's value into a field and steps over it, so that the loop does not take
        // the value for the next option. On failure neither the field nor i changes. The range
        // checks that follow a call run after the field is set, which does no harm, since a bad
        // value ends the program before the simulation.
        const auto take_number = [&](double& target) {
            if (!has_value || !number(value, x)) {
                return false;
            }
            target = x;
            ++i;
            return true;
        };
        bool ok = true;
        if (option == "--noise-stream") {
            double stream = 0;
            ok = take_number(stream) && stream >= 0 && stream < 1e15;
            // Converts only a number that passed the check, because a negative or too large double
            // has no defined conversion to an unsigned integer. Below 1e15 a double holds every
            // whole number exactly, so no two whole stream numbers merge; a fraction is dropped,
            // 7.9 giving stream 7.
            setup.noise_stream = ok ? static_cast<std::uint64_t>(stream) : 0;
        } else if (option == "--rate") {
            ok = take_number(setup.rate) && setup.rate > 0 && setup.rate <= 10000;
        } else if (option == "--rest-before") {
            ok = take_number(setup.rest_before) && setup.rest_before >= 0 && setup.rest_before <= 3600;
        } else if (option == "--rest-after") {
            ok = take_number(setup.rest_after) && setup.rest_after >= 0 && setup.rest_after <= 3600;
        } else if (option == "--supersonic") {
            // Copies the six fields of the rocket alone, so the rates, noise, units and columns
            // chosen by other options stay. No other option sets these six, so it does not matter
            // where this one stands on the command line.
            const flight_setup fast = supersonic_setup();
            setup.mass = fast.mass;
            setup.thrust = fast.thrust;
            setup.burn_time = fast.burn_time;
            setup.drag_area = fast.drag_area;
            setup.descent_rate = fast.descent_rate;
            setup.ejection_delay = fast.ejection_delay;
        } else if (option == "--altitude-noise") {
            ok = take_number(setup.altitude_noise) && setup.altitude_noise >= 0;
        } else if (option == "--altitude-quantum") {
            ok = take_number(setup.altitude_quantum) && setup.altitude_quantum >= 0;
        } else if (option == "--acceleration-noise") {
            ok = take_number(setup.acceleration_noise) && setup.acceleration_noise >= 0;
        } else if (option == "--transonic") {
            ok = take_number(setup.transonic_error);
        } else if (option == "--ejection-pulse") {
            ok = take_number(setup.ejection_pulse);
        } else if (option == "--altitude-unit") {
            // The four unit options work alike: the parser gives an optional, an unknown name
            // makes ok false, and value_or merely gives the field something to hold until the
            // check below returns. Stepping i without a condition is harmless for the same reason.
            const auto unit = parse_altitude_unit(value);
            ok = has_value && unit;
            setup.altitude_in = unit.value_or(altitude_unit::feet);
            ++i;
        } else if (option == "--pressure-unit") {
            const auto unit = parse_pressure_unit(value);
            ok = has_value && unit;
            setup.pressure_in = unit.value_or(pressure_unit::pascals);
            ++i;
        } else if (option == "--acceleration-unit") {
            const auto unit = parse_acceleration_unit(value);
            ok = has_value && unit;
            setup.acceleration_in = unit.value_or(acceleration_unit::standard_gravity);
            ++i;
        } else if (option == "--time-unit") {
            const auto unit = parse_time_unit(value);
            ok = has_value && unit;
            setup.time_in = unit.value_or(time_unit::seconds);
            ++i;
        } else if (option == "--no-altitude") {
            setup.altitude_column = false;
        } else if (option == "--pressure") {
            setup.pressure_column = true;
        } else if (option == "--acceleration") {
            setup.acceleration_column = true;
        } else if (option == "--no-units") {
            setup.units_in_header = false;
        } else if (option == "--quirk") {
            log_quirk quirk{};
            ok = has_value && parse_quirk(value, quirk);
            // Quirks add up over repeated options, in the order given. A name that failed to parse
            // is pushed too, but the check below returns before the list is used.
            setup.quirks.push_back(quirk);
            ++i;
        } else if (option == "--truth") {
            truth = true;
        } else {
            // A stray word ends up here as well: in --truth 1 the flag takes no value, so the 1 is
            // read as an option of its own.
            return usage(("unknown option " + std::string(option)).c_str());
        }
        if (!ok) {
            return usage(("bad value for " + std::string(option)).c_str());
        }
    }
    // Can be tested only after all options are read, since --no-altitude may come before or after
    // --pressure.
    if (!setup.altitude_column && !setup.pressure_column) {
        return usage("a log needs an altitude or a pressure column");
    }
    const simulated_flight flight = simulate_flight(setup);
    std::fwrite(flight.csv.data(), 1, flight.csv.size(), stdout);
    if (truth) {
        const flight_truth& t = flight.truth;
        // Seventeen significant digits are enough for a reader to get back the same double. The
        // values keep the units of flight_truth, whatever units the CSV columns have.
        std::fprintf(stderr,
                     "rate %.17g\naltitude_noise %.17g\naltitude_quantum %.17g\nacceleration_noise %.17g\n"
                     "launch_time %.17g\napogee_time %.17g\napogee_altitude %.17g\nlanding_time %.17g\n"
                     "end_time %.17g\nsamples %zu\n",
                     t.rate, t.altitude_noise, t.altitude_quantum, t.acceleration_noise, t.launch_time, t.apogee_time,
                     t.apogee_altitude, t.landing_time, t.end_time, t.samples);
    }
    // Flushes here so that a write error in the last buffered part still reaches the exit status.
    return std::fflush(stdout) == 0 ? 0 : 1;
}
