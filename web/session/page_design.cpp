/*
 * Gathers what the design tools say of a finished calculation. design_of runs the program again
 * for its report and inputs, adds the calculation's latest gains as the settled set, and only then
 * has the responses, the C header and the bytes made from the completed run. The chart's curves
 * are simulated here: step_once moves the filter by one sample, and curve_of repeats it and thins
 * the result.
 */
#include "web/session/page_design.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "design/gains/argument_line.hpp"
#include "design/gains/c_header.hpp"
#include "design/gains/program_gains.hpp"
#include "design/report/response_output.hpp"
#include "design/response/response.hpp"

namespace altfil::web {
namespace {

// The most samples simulated for a chart's curve.
constexpr double most_step_samples = 1'000'000.0;

std::string hex(std::int32_t value) {
    char buffer[16];
    // The value goes through its unsigned form, so a negative one prints as two's complement: -1
    // gives ffffffff. Eight digits and the NUL fit the buffer.
    std::snprintf(buffer, sizeof buffer, "%x", static_cast<unsigned>(static_cast<std::uint32_t>(value)));
    return buffer;
}

// x⁻ = Φ x, x = x⁻ + K (z − H x⁻), z = (1, 0): the measured altitude 1,
// the measured acceleration 0.
std::array<double, 3> step_once(const design::gain_set& g, const std::array<double, 3>& x) {
    const double t = g.period;
    // The prediction takes the acceleration as constant over one period. With t = 0.5 and x = (1,
    // 2, 4) it is (1 + 1 + 0.5, 2 + 2, 4) = (2.5, 4, 4).
    const std::array<double, 3> predicted{x[0] + t * x[1] + t * t / 2 * x[2], x[1] + t * x[2], x[2]};
    const double altitude_innovation = 1.0 - predicted[0];
    // Without a measured acceleration the innovation is 0, so the second gain column corrects
    // nothing.
    const double acceleration_innovation =
        g.measured == design::measurements::altitude_and_acceleration ? 0.0 - predicted[2] : 0.0;
    std::array<double, 3> next{};
    for (std::size_t r = 0; r < 3; ++r) {
        next[r] = predicted[r] + g.gain[r][0] * altitude_innovation + g.gain[r][1] * acceleration_innovation;
    }
    return next;
}

// The curve over `samples` samples, in at most step_curve_points points.
step_curve curve_of(const design::gain_set& g, std::size_t samples) {
    step_curve curve;
    const std::size_t groups = step_curve_points / 2;
    // Rounded up, so that the groups never number more than 400. 801 samples give 1200 / 400 = 3 a
    // group, hence 267 groups with at most two points each.
    const std::size_t per_group = samples <= step_curve_points ? 1 : (samples + groups - 1) / groups;
    std::array<double, 3> x{};
    curve.time.push_back(0.0);
    curve.altitude.push_back(0.0);
    for (std::size_t first = 1; first <= samples; first += per_group) {
        const std::size_t last = std::min(samples, first + per_group - 1);
        std::size_t low_at = first;
        std::size_t high_at = first;
        double low = 0.0;
        double high = 0.0;
        for (std::size_t n = first; n <= last; ++n) {
            // Every sample is simulated even where few are drawn, as each state follows from the
            // one before; x runs on from group to group.
            x = step_once(g, x);
            // The group's first sample sets both extremes, so the zeros above never count as
            // values.
            if (n == first || x[0] < low) {
                low = x[0];
                low_at = n;
            }
            if (n == first || x[0] > high) {
                high = x[0];
                high_at = n;
            }
        }
        const auto add = [&](std::size_t n, double value) {
            curve.time.push_back(static_cast<double>(n) * g.period);
            curve.altitude.push_back(value);
        };
        // A group of one sample, or one whose values are all equal, gives a single point.
        // Otherwise the two points go in by sample number, so that time never runs backwards along
        // the curve.
        if (low_at == high_at) {
            add(low_at, low);
        } else if (low_at < high_at) {
            add(low_at, low);
            add(high_at, high);
        } else {
            add(high_at, high);
            add(low_at, low);
        }
    }
    return curve;
}

}  // namespace

std::optional<page_design> design_of(std::string_view program, std::span<const std::string> texts,
                                     const page_calculation& calculation) {
    std::optional<design::program_gains> run = design::run_program_named(program, texts, false);
    // Help and usage texts end here. The equal gain counts also ensure that the reported and the
    // settled gains pair up index by index.
    if (!run || !run->has_report || calculation.gain_count() != run->reported.size()) {
        return std::nullopt;
    }
    for (std::size_t k = 0; k < calculation.gain_count(); ++k) {
        run->settled.push_back(calculation.latest_gain(k));
    }
    run->settled_passes = calculation.passes();
    run->settled_within_bound = calculation.settled();

    page_design out;
    // Needs the settled gains and their pass data filled in above, since the responses cover that
    // set too.
    const std::vector<design::set_response> sets = design::responses_of(*run);
    out.response_json = design::response_json(*run, sets);

    design::c_header_options options;
    std::vector<std::string> words{run->program};
    words.insert(words.end(), run->arguments.begin(), run->arguments.end());
    options.command = "altfil-design header " + design::shell_words(words);
    const design::c_header header = design::make_c_header({{&*run, ""}}, options);
    out.header = header.text;
    out.header_has_error = header.has_error;

    for (const fixed_point_gain& b : design::bytes_of(run->settled)) {
        out.settled_bytes.push_back({hex(b.hi), hex(b.lo)});
    }

    // The curves over one span of time for all three sets: half as long
    // again as the slowest set takes to settle within 2 %, or its samples
    // where it never did in those simulated; at least 20 samples.
    double span = 0.0;
    for (const design::set_response& set : sets) {
        if (set.analysis.step) {
            const double settle = set.analysis.step->settling_time.value_or(
                static_cast<double>(set.analysis.step->samples) * run->sample_period);
            // The longest span wins, so all sets share one time axis. A settling time of 10 s asks
            // for 15 s; one that is not finite adds nothing.
            span = std::max(span, std::isfinite(settle) ? 1.5 * settle : 0.0);
        }
    }
    // A period of 0 could make the quotient NaN, which clamp would pass on and which has no valid
    // conversion to an integer.
    if (run->sample_period > 0.0 && std::isfinite(run->sample_period)) {
        const double wanted = std::ceil(span / run->sample_period);
        // Clamped while still a double, so that the conversion stays in range. With a period of
        // 0.25 s, 15 s give 60 samples, and 3 s give 12, raised to 20.
        const auto samples = static_cast<std::size_t>(std::clamp(wanted, 20.0, most_step_samples));
        for (const design::set_response& set : sets) {
            if (set.analysis.step) {
                // The set's kind is the index into the three curves; a set without a step response
                // leaves its curve empty.
                out.step[static_cast<std::size_t>(set.kind)] = curve_of(run->as_gain_set(set.kind), samples);
            }
        }
    }
    return out;
}

}  // namespace altfil::web
