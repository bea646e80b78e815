/*
 * Simulates a rocket flight and writes it as the CSV text of a log, together with the true values
 * a reader's result can be held against. simulate_flight takes the noise-free path from flown,
 * which has fly integrate it once for each distinct rocket, then samples it at the log's times,
 * adds errors and noise, rounds, and formats each row. Quirks change the layout of the text, add
 * rows or fields, or switch the rate. The noise comes from seeded generators drawn in a fixed
 * order, so the order of the draws is part of the result. The path is in metres from launch; the
 * truth is in feet, on the log's clock.
 */
#include "tests/design/log/support/flight_simulator.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>

namespace altfil::design::testing {
namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double g = 9.80665;
constexpr double feet_per_metre = 1 / 0.3048;
constexpr double t0 = 288.15;
constexpr double lapse = 0.0065;
// About 0.1903, the power of the pressure ratio in the standard atmosphere's height formula. The
// rows use its inverse, about 5.256, to go from height to pressure.
constexpr double exponent = 8.31432 * 0.0065 / (9.80665 * 0.0289644);
constexpr double integration_step = 0.001;  // s

// Indexed by the value of log_quirk, and parse_quirk casts the index back, so the order here must
// follow the enumerators.
constexpr std::array<std::string_view, 12> quirk_names = {
    "hash_header",  "blanks_after_delimiters", "duplicate_name", "empty_first_header",
    "sorted_as_text", "repeated_times",        "rate_change",    "semicolons",
    "quoted_fields", "crlf",                   "trailing_delimiter", "blank_lines"};

// The floor keeps the base of the power positive; without it, heights above about 44 km would give
// NaN. It takes effect from about 42 km.
double air_density(double h) { return 1.225 * std::pow(std::max(1.0 - lapse * h / t0, 0.05), 4.2559); }
// About 340.3 m/s at the pad. The temperature is held at 150 K or more, which keeps the root real
// at any height.
double sound_speed(double h) { return std::sqrt(1.4 * 287.05 * std::max(t0 - lapse * h, 150.0)); }

// The flight from launch, every millisecond until landing.
struct trajectory {
    std::vector<double> height;        // m above the pad
    std::vector<double> speed;         // m/s, up
    std::vector<double> acceleration;  // m/s2, up
    double apogee_time = 0.0;
    double apogee_height = 0.0;
    double landing_time = 0.0;
    double peak_mach = 0.0;

    // Linear between the milliseconds; at rest before launch and after landing.
    void at(double t, double& h, double& v, double& a) const {
        h = v = a = 0.0;
        if (t < 0.0 || t >= landing_time) {
            return;
        }
        const double x = t / integration_step;
        // Needs at least two entries. The limit keeps i + 1 inside the vectors close to landing.
        // For t = 0.0025 s, x is 2.5, so i is 2 and f is 0.5, halfway between entries 2 and 3.
        const std::size_t i = std::min(static_cast<std::size_t>(x), height.size() - 2);
        const double f = x - static_cast<double>(i);
        h = height[i] + f * (height[i + 1] - height[i]);
        v = speed[i] + f * (speed[i + 1] - speed[i]);
        a = acceleration[i] + f * (acceleration[i + 1] - acceleration[i]);
    }
};

// Integrates from rest on the pad until the height returns to zero after apogee. The mass and
// descent rate must be above zero, since both are divided by. A rocket whose thrust never exceeds
// its weight stays on the pad until the step limit, with its apogee left at zero.
trajectory fly(const flight_setup& setup) {
    trajectory path;
    // The area at which drag balances weight at the descent rate in sea-level air: 0.5 * 1.225 *
    // area * rate² = mass * g. For 3 kg at 30 m/s it is about 0.053 m².
    const double chute_area = 2 * setup.mass * g / (1.225 * setup.descent_rate * setup.descent_rate);
    bool past_apogee = false;
    // Later than any time reached, so the parachute stays closed until apogee sets the real time.
    // The lambda below captures it by reference and sees the change.
    double chute_time = 1e300;
    const auto acceleration = [&](double t, double h, double v) {
        const double thrust = t < setup.burn_time ? setup.thrust : 0.0;
        const double area = t >= chute_time ? chute_area + setup.drag_area : setup.drag_area;
        // Using v * |v| instead of v² keeps the sign, so drag points down during the climb and up
        // during the descent.
        const double drag = 0.5 * air_density(h) * area * v * std::fabs(v);
        const double a = (thrust - drag) / setup.mass - g;
        return (h <= 0.0 && v <= 0.0 && a < 0.0) ? 0.0 : a;  // held by the pad
    };
    double h = 0.0;
    double v = 0.0;
    double t = 0.0;
    const double dt = integration_step;
    // Twenty million steps are 20000 s of flight; the limit ends a flight that would never land.
    for (std::size_t step = 0; step < 20'000'000; ++step) {
        // Stored before the step is taken, so that entry 0 is the state at launch and the index
        // matches the time.
        path.height.push_back(h);
        path.speed.push_back(v);
        path.acceleration.push_back(acceleration(t, h, v));
        path.peak_mach = std::max(path.peak_mach, std::fabs(v) / sound_speed(h));
        // Fourth-order Runge–Kutta.
        const double k1v = acceleration(t, h, v);
        const double k1h = v;
        const double k2v = acceleration(t + dt / 2, h + dt / 2 * k1h, v + dt / 2 * k1v);
        const double k2h = v + dt / 2 * k1v;
        const double k3v = acceleration(t + dt / 2, h + dt / 2 * k2h, v + dt / 2 * k2v);
        const double k3h = v + dt / 2 * k2v;
        const double k4v = acceleration(t + dt, h + dt * k3h, v + dt * k3v);
        const double k4h = v + dt * k3v;
        const double next_h = h + dt / 6 * (k1h + 2 * k2h + 2 * k3h + k4h);
        const double next_v = v + dt / 6 * (k1v + 2 * k2v + 2 * k3v + k4v);
        // Apogee lies in the step where the speed goes from positive to zero or below. The flag
        // limits this to the first such step, so the opening time of the parachute is set once.
        if (!past_apogee && v > 0.0 && next_v <= 0.0) {
            // The vertex of the parabola through the last three heights.
            past_apogee = true;
            const double hm = path.height.size() >= 2 ? path.height[path.height.size() - 2] : h;
            const double curvature = hm - 2 * h + next_h;
            // The vertex, in steps from h. Heights of 8, 10 and 10 give a curvature of -2 and an
            // offset of 0.5, and the line for the height then gives 10.25. Without a downward
            // curve the offset is 0 and the height stays at h.
            const double offset = curvature < 0.0 ? 0.5 * (hm - next_h) / curvature : 0.0;
            path.apogee_time = t + offset * dt;
            path.apogee_height = h - 0.125 * (hm - next_h) * (hm - next_h) / (curvature < 0.0 ? curvature : -1e300);
            chute_time = path.apogee_time + setup.ejection_delay;
        }
        // Waiting for apogee keeps the rest on the pad, also at height zero, from counting as a
        // landing.
        if (past_apogee && next_h <= 0.0) {
            // Where the straight line from h to next_h crosses zero: from 0.02 to -0.01 m, two
            // thirds of the step.
            path.landing_time = t + dt * h / (h - next_h);
            // A closing entry at rest, so that at() has a right-hand neighbour for times in the
            // last step.
            path.height.push_back(0.0);
            path.speed.push_back(0.0);
            path.acceleration.push_back(0.0);
            return path;
        }
        h = next_h;
        v = next_v;
        t += dt;
    }
    path.landing_time = t;
    return path;
}

// A flight depends on the rocket alone, not on the noise's stream: each
// rocket's is integrated once.
const trajectory& flown(const flight_setup& setup) {
    using key = std::array<double, 6>;
    // Held during the integration too, so two threads asking for the same rocket do not both
    // compute it.
    static std::mutex guard;
    // Entries are never removed, and a std::map does not move its elements on insertion, so the
    // reference returned stays valid after the lock is released.
    static std::map<key, trajectory> flights;
    // Holds each setup field that fly reads. If fly comes to use another, it must be added here,
    // or flights that differ in it would share one path.
    const key rocket{setup.mass, setup.thrust, setup.burn_time, setup.drag_area, setup.ejection_delay, setup.descent_rate};
    const std::lock_guard<std::mutex> lock(guard);
    auto found = flights.find(rocket);
    if (found == flights.end()) {
        found = flights.emplace(rocket, fly(setup)).first;
    }
    return found->second;
}

// Rounds to the nearest multiple, halves away from zero: 12.37 at a quantum of 0.25 gives 12.25. A
// quantum of zero or less leaves the value alone.
double rounded(double value, double quantum) { return quantum > 0.0 ? std::round(value / quantum) * quantum : value; }

int decimals_for(double quantum, int otherwise) {
    if (!(quantum > 0.0)) {
        return otherwise;
    }
    // 0.01 gives 2, 0.5 gives 1 and 10 gives 0. The small subtraction keeps a logarithm that lands
    // a hair above a whole number from adding a decimal.
    return std::max(0, static_cast<int>(std::ceil(-std::log10(quantum) - 1e-9)));
}

std::string format_number(double value, int decimals, bool comma) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string result = text;
    // Text made up of zeros, with or without a point, loses its minus sign: a small negative value
    // printed as "-0.00" becomes "0.00".
    if (result == "-0" || result.find_first_not_of("-0.") == std::string::npos) {
        if (result.front() == '-') {
            result.erase(0, 1);
        }
    }
    if (comma) {
        std::replace(result.begin(), result.end(), '.', ',');
    }
    return result;
}

// Pascals in one of the unit; dividing a pressure in pascals by it gives the number to write.
double unit_factor(pressure_unit unit) {
    return unit == pressure_unit::hectopascals ? 100.0 : unit == pressure_unit::kilopascals ? 1000.0 : 1.0;
}
// Feet per second squared in one of the unit, about 32.17 for 1 g.
double unit_factor(acceleration_unit unit) {
    return unit == acceleration_unit::standard_gravity            ? g * feet_per_metre
           : unit == acceleration_unit::metres_per_second_squared ? feet_per_metre
                                                                  : 1.0;
}

std::string header_with_unit(const std::string& name, std::string_view unit, bool with_unit) {
    return with_unit ? name + " (" + std::string(unit) + ")" : name;
}

}  // namespace

std::string_view quirk_name(log_quirk quirk) { return quirk_names[static_cast<std::size_t>(quirk)]; }

// The match is exact, case included. On failure quirk is left as it was.
bool parse_quirk(std::string_view name, log_quirk& quirk) {
    for (std::size_t i = 0; i < quirk_names.size(); ++i) {
        if (quirk_names[i] == name) {
            quirk = static_cast<log_quirk>(i);
            return true;
        }
    }
    return false;
}

bool flight_setup::has(log_quirk quirk) const { return std::find(quirks.begin(), quirks.end(), quirk) != quirks.end(); }

// A thrust of 1000 N on 3 kg starts at about 324 m/s²; 1.5 s of that would give 485 m/s without
// drag, which leaves a wide margin over the speed of sound.
flight_setup supersonic_setup() {
    flight_setup setup;
    setup.mass = 3.0;
    setup.thrust = 1000.0;
    setup.burn_time = 1.5;
    setup.drag_area = 0.0022;
    setup.descent_rate = 30.0;
    setup.ejection_delay = 2.0;
    return setup;
}

// The upper 53 bits of a 64-bit draw, as many as a double holds exactly, scaled into the range
// from 0 up to but not including 1.
double normal_variates::uniform() { return static_cast<double>(engine_() >> 11) * 0x1p-53; }

// The Box–Muller transform turns two uniform draws into two independent standard normal values.
// The second is kept for the next call, so the engine advances on every other call.
double normal_variates::next() {
    if (cached_) {
        cached_ = false;
        return cache_;
    }
    // Adding one before scaling moves the range off zero, where the logarithm would be infinite.
    const double u1 = (static_cast<double>(engine_() >> 11) + 1.0) * 0x1p-53;  // (0, 1]
    const double u2 = uniform();
    const double radius = std::sqrt(-2.0 * std::log(u1));
    cache_ = radius * std::sin(2 * pi * u2);
    cached_ = true;
    return radius * std::cos(2 * pi * u2);
}

// Rounding to a step adds an error spread evenly over it, whose variance is quantum² / 12;
// variances of independent errors add. With no noise and a step of 1 the result is about 0.289.
double rounded_noise(double sigma, double quantum) { return std::sqrt(sigma * sigma + quantum * quantum / 12.0); }

simulated_flight simulate_flight(const flight_setup& setup) {
    const trajectory& path = flown(setup);
    normal_variates noise(setup.noise_stream);
    simulated_flight result;
    flight_truth& truth = result.truth;
    // The path starts at launch and the log starts rest_before earlier, so times are shifted by
    // that much on their way into the truth.
    truth.launch_time = setup.rest_before;
    truth.apogee_time = setup.rest_before + path.apogee_time;
    truth.apogee_altitude = path.apogee_height * feet_per_metre;
    truth.landing_time = setup.rest_before + path.landing_time;
    truth.peak_mach = path.peak_mach;
    truth.altitude_noise = setup.altitude_noise;
    truth.acceleration_noise = setup.acceleration_noise;
    const double end = truth.landing_time + setup.rest_after;
    // In seconds from launch, unlike the truth's times, because the rows compare it with
    // flight_time.
    const double ejection = path.apogee_time + setup.ejection_delay;

    // The sample times, one rate or two.
    std::vector<double> times;
    const bool two_rates = setup.has(log_quirk::rate_change);
    const double switch_time = setup.rest_before + setup.rate_change_time;
    for (std::size_t k = 0;; ++k) {
        // Computed from k instead of by adding up steps, so rounding errors do not build up over a
        // long log. The 1e-9 keeps a last sample that falls on the end itself.
        const double t = static_cast<double>(k) / setup.rate;
        if (t > end + 1e-9 || (two_rates && t >= switch_time)) {
            break;
        }
        times.push_back(t);
    }
    std::size_t first_rate_steps = times.size();
    if (two_rates) {
        // The second rate counts on from the last sample of the first, not from the switch. At 10
        // Hz with a switch at 2 s the last sample is 1.9 s, and 5 Hz goes on at 2.1 s.
        const double from = times.empty() ? 0.0 : times.back();
        for (std::size_t k = 1;; ++k) {
            const double t = from + static_cast<double>(k) / setup.second_rate;
            if (t > end + 1e-9) {
                break;
            }
            times.push_back(t);
        }
        // The truth names the rate that supplies more of the samples; a tie goes to the first.
        truth.rate = first_rate_steps >= times.size() - first_rate_steps ? setup.rate : setup.second_rate;
    } else {
        truth.rate = setup.rate;
    }
    // Counted before any quirk repeats a row, so this is the number of distinct samples and not of
    // rows in the text.
    truth.samples = times.size();
    truth.end_time = times.back();

    // One quirk sets both the delimiter and the decimal comma, since a decimal comma would be
    // ambiguous between commas.
    const bool comma = setup.has(log_quirk::semicolons);
    const char delimiter = comma ? ';' : ',';
    const std::string separator = std::string(1, delimiter) + (setup.has(log_quirk::blanks_after_delimiters) ? " " : "");
    const std::string line_end = setup.has(log_quirk::crlf) ? "\r\n" : "\n";
    const bool quoted = setup.has(log_quirk::quoted_fields);
    const auto field = [quoted](std::string text) {
        if (!quoted) {
            return text;
        }
        std::string out = "\"";
        for (const char c : text) {
            out += c == '"' ? std::string("\"\"") : std::string(1, c);
        }
        return out + "\"";
    };
    const auto join = [&](const std::vector<std::string>& fields) {
        std::string line;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            line += (i == 0 ? "" : separator) + field(fields[i]);
        }
        if (setup.has(log_quirk::trailing_delimiter)) {
            line += delimiter;
        }
        return line;
    };

    // The header.
    const bool units = setup.units_in_header;
    const double altitude_per_foot = setup.altitude_in == altitude_unit::metres ? 0.3048 : 1.0;
    const double pressure_factor = unit_factor(setup.pressure_in);
    const double acceleration_factor = unit_factor(setup.acceleration_in);
    std::vector<std::string> header;
    // Names are pushed in the order in which the row lambda pushes its values; a column added to
    // one needs its place in the other.
    header.push_back(setup.has(log_quirk::empty_first_header)
                         ? std::string()
                         : header_with_unit(setup.time_name, unit_symbol(setup.time_in), units));
    if (setup.altitude_column) {
        header.push_back(header_with_unit(setup.altitude_name, unit_symbol(setup.altitude_in), units));
    }
    if (setup.pressure_column) {
        header.push_back(header_with_unit(setup.pressure_name, unit_symbol(setup.pressure_in), units));
    }
    if (setup.acceleration_column) {
        header.push_back(header_with_unit(setup.acceleration_name, unit_symbol(setup.acceleration_in), units));
    }
    if (setup.has(log_quirk::duplicate_name)) {
        // Repeats the first name after the time, so at least one of the three data columns must be
        // switched on.
        header.push_back(header[1]);
    }
    if (quoted) {
        header.push_back("Note");
    }
    std::string header_line = join(header);
    // Put on after joining, so the hash stands outside the quotes when the fields are quoted.
    if (setup.has(log_quirk::hash_header)) {
        header_line = "# " + header_line;
    }

    truth.altitude_quantum = setup.altitude_column ? setup.altitude_quantum / altitude_per_foot : 0.0;
    // Height comes from pressure here, so the pressure step is turned into feet: 1 Pa at a pad
    // pressure of 101325 Pa is about 0.27 ft.
    if (!setup.altitude_column && setup.pressure_column) {
        // dh/dp at the pad, in feet per pascal.
        truth.altitude_quantum = setup.pressure_quantum * t0 / lapse * exponent / setup.pad_pressure * feet_per_metre;
    }
    truth.acceleration_quantum = setup.acceleration_quantum * acceleration_factor;

    const int time_decimals = setup.time_in == time_unit::milliseconds ? 0 : 3;
    const int altitude_decimals = decimals_for(setup.altitude_quantum, 2);
    // The pressure quantum is in pascals whatever the column's unit: 1 Pa written in hectopascals
    // is 0.01 and takes 2 decimals. The altitude and acceleration quanta are in the unit of their
    // columns.
    const int pressure_decimals = decimals_for(setup.pressure_quantum / pressure_factor, 4);
    const int acceleration_decimals = decimals_for(setup.acceleration_quantum, 4);

    // The rows that a quirk adds draw their noise apart, so that a log with
    // quirks holds the same samples as one without.
    normal_variates extra_noise(setup.noise_stream ^ 0x9E3779B97F4A7C15u);
    // The caller picks the noise stream. Altitude noise is drawn first, even when no column shows
    // it, then acceleration noise if that column exists; changing this order changes the later
    // values of a log.
    const auto row = [&](double t, normal_variates& draw) {
        double h = 0.0;
        double v = 0.0;
        double a = 0.0;
        const double flight_time = t - setup.rest_before;
        path.at(flight_time, h, v, a);
        double error = 0.0;
        const bool flying = flight_time >= 0.0 && flight_time < path.landing_time;
        if (flying && setup.transonic_error != 0.0) {
            const double mach = std::fabs(v) / sound_speed(h);
            // A bell around Mach 1, full at Mach 1 and down to about 37 % at 0.95 and 1.05.
            error += setup.transonic_error * std::exp(-std::pow((mach - 1.0) / 0.05, 2));
        }
        if (flying && setup.ejection_pulse != 0.0 && flight_time >= ejection) {
            // Starts in full at ejection and decays to about 37 % after 0.15 s.
            error += setup.ejection_pulse * std::exp(-(flight_time - ejection) / 0.15);
        }
        // The altitude and the pressure columns are both made from this value, so they carry the
        // same error and noise.
        const double measured = h * feet_per_metre + error + setup.altitude_noise * draw.next();
        std::vector<std::string> fields;
        const double time_value = setup.time_in == time_unit::milliseconds ? t * 1000.0 : t;
        fields.push_back(format_number(time_value, time_decimals, comma));
        if (setup.altitude_column) {
            fields.push_back(
                format_number(rounded(measured * altitude_per_foot, setup.altitude_quantum), altitude_decimals, comma));
        }
        if (setup.pressure_column) {
            const double metres = measured * 0.3048;
            const double pressure = setup.pad_pressure * std::pow(1.0 - lapse * metres / t0, 1.0 / exponent);
            fields.push_back(format_number(rounded(pressure, setup.pressure_quantum) / pressure_factor,
                                           pressure_decimals, comma));
        }
        if (setup.acceleration_column) {
            // The reading: 1 g at rest on the pad, the specific force in
            // flight, 0 lying on the ground after landing.
            double reading = flight_time < 0.0 ? g : flying ? a + g : 0.0;
            reading = reading * feet_per_metre + setup.acceleration_noise * draw.next();
            fields.push_back(format_number(rounded(reading / acceleration_factor, setup.acceleration_quantum),
                                           acceleration_decimals, comma));
        }
        if (setup.has(log_quirk::duplicate_name)) {
            // Values around 20, unlike the column whose name it shares. They draw on the separate
            // stream, so the other columns stay unchanged.
            fields.push_back(format_number(20.0 + extra_noise.next(), 1, comma));
        }
        if (quoted) {
            // Holds quotes and a comma, so a reader that ignores the quoting would split or garble
            // the row.
            fields.push_back(flying ? "in \"flight\", up" : "rest");
        }
        return join(fields);
    };

    std::vector<std::string> rows;
    rows.reserve(times.size() + times.size() / 10 + 1);
    for (std::size_t k = 0; k < times.size(); ++k) {
        rows.push_back(row(times[k], noise));
        // Samples 5, 15, 25 and so on are read twice. The copy follows the original and has its
        // own noise, so the two rows usually differ.
        if (setup.has(log_quirk::repeated_times) && k % 10 == 5) {
            rows.push_back(row(times[k], extra_noise));  // the same time, read again
        }
    }
    if (setup.has(log_quirk::sorted_as_text)) {
        // Sorted once all rows are made, so the noise is still drawn in order of time. As text,
        // "10.000" comes before "2.000".
        std::sort(rows.begin(), rows.end());
    }
    std::string& csv = result.csv;
    csv.reserve(rows.size() * (rows.empty() ? 0 : rows.front().size() + 4) + 256);
    csv += header_line + line_end;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        csv += rows[k];
        csv += line_end;
        // An empty line after rows 50, 100 and so on, with two more at the end of the text.
        if (setup.has(log_quirk::blank_lines) && k % 50 == 49) {
            csv += line_end;
        }
    }
    if (setup.has(log_quirk::blank_lines)) {
        csv += line_end + line_end;
    }
    return result;
}

}  // namespace altfil::design::testing
