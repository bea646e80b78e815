/*
 * Designs a filter by trial: for each candidate ratio it runs the program, replays the reported
 * gains on the log's samples and judges the apogee they detect, then runs the program again with
 * the chosen ratio. The candidates go from smallest to largest, and the table keeps that order;
 * both the search for a suggestion and its fallbacks depend on it. A ratio given by the caller
 * skips the table and goes straight to the final run.
 */
#include "design/tuning/log_design.hpp"

#include <cmath>
#include <cstdio>

#include "design/response/gain_set.hpp"

namespace altfil::design {
namespace {

std::string six_digits(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return buffer;
}

replay_result replay_on(const flight_log& log, const program_gains& run, gain_kind kind) {
    replay_result result{kind, run.gains(kind), {}, std::nullopt, 0.0};
    // The log's own step, not the rate's text read back: the filter runs on
    // the samples as they are spaced.
    gain_set gains = run.as_gain_set(kind);
    gains.period = log.measurements.steps.step;
    std::optional<std::vector<estimate>> estimates =
        replay(gains, log.samples.altitude, log.samples.acceleration, start_state::first_altitude);
    if (!estimates) {
        return result;
    }
    result.estimates = std::move(*estimates);
    result.apogee = detect_log_apogee(log, result.estimates);
    for (std::size_t i = 0; i < result.estimates.size(); ++i) {
        const double error = std::fabs(result.estimates[i].altitude - log.samples.altitude[i]);
        // An altitude estimate that is NaN makes every later one NaN through the prediction, so no
        // finite error replaces the NaN afterwards.
        if (!(error <= result.largest_error)) {
            result.largest_error = error;  // a NaN error is the largest
        }
    }
    return result;
}

// Writes `error` only when both apogees exist; otherwise the caller's value stays. The limits
// themselves count as on time: against a log apogee at 12.0 s, 12.5 is on time and 11.4, an error
// of −0.6, is early.
apogee_verdict verdict_of(const flight_log& log, const std::optional<detected_apogee>& apogee, double& error) {
    if (!log.measurements.events.apogee_found) {
        return apogee_verdict::nothing_to_judge;
    }
    if (!apogee) {
        return apogee_verdict::not_detected;
    }
    error = apogee->time - log.measurements.events.apogee_time;
    if (error < -apogee_tolerance) {
        return apogee_verdict::early;
    }
    if (error > apogee_tolerance) {
        return apogee_verdict::late;
    }
    return apogee_verdict::on_time;
}

}  // namespace

std::string_view program_for(const flight_log& log) noexcept {
    return log.summary.has_acceleration ? "altfil32" : "altfil31";
}

std::vector<std::string> arguments_for(const flight_log& log, const std::string& ratio) {
    const log_measurements& m = log.measurements;
    // The same test as in program_for: the number and order of the arguments must fit the program
    // chosen there.
    if (log.summary.has_acceleration) {
        return {six_digits(m.steps.rate), six_digits(m.acceleration_noise.sigma), six_digits(m.altitude_noise.sigma),
                ratio};
    }
    return {six_digits(m.steps.rate), six_digits(m.altitude_noise.sigma), ratio};
}

std::vector<std::string> tuning_ratios() {
    std::vector<std::string> ratios;
    for (int half_decades = 0; half_decades <= 12; ++half_decades) {
        const double ratio = std::pow(10.0, half_decades / 2.0);
        // Whole decades are rounded to an integer because %.6g would write the last one as 1e+06.
        // Step 6 gives 1000, step 11 gives 316228.
        ratios.push_back(half_decades % 2 == 0 ? std::to_string(static_cast<long>(std::lround(ratio)))
                                               : six_digits(ratio));
    }
    return ratios;
}

// Scans in three stages: to launch, to arming, then to the first velocity at or below 0.
// Velocities of 5, 20, 45, 10 and −2 from launch on arm at 45 and fire at −2. Needs a log time for
// each estimate. If the filter never arms, n is already past the end and nothing is detected.
std::optional<detected_apogee> detect_log_apogee(const flight_log& log, const std::vector<estimate>& estimates) {
    const std::vector<double>& time = log.samples.time;
    std::size_t n = 0;
    while (n < estimates.size() && time[n] < log.measurements.events.launch_time) {
        ++n;
    }
    while (n < estimates.size() && !(estimates[n].velocity > arming_velocity)) {
        ++n;
    }
    for (++n; n < estimates.size(); ++n) {
        if (estimates[n].velocity <= 0.0) {
            return detected_apogee{n, time[n], estimates[n].altitude};
        }
    }
    return std::nullopt;
}

log_design design_from_log(const flight_log& log, const std::optional<std::string>& ratio) {
    log_design design;
    const std::string_view program = program_for(log);
    if (ratio) {
        design.ratio = *ratio;
        design.ratio_given = true;
        design.why = "the ratio given";
    } else {
        for (const std::string& candidate : tuning_ratios()) {
            // A run that fails or has no report still leaves its row, as not detected, so row
            // indices keep matching tuning_ratios.
            tuning_row row{candidate, std::nullopt, 0.0, apogee_verdict::not_detected};
            const std::optional<program_gains> run =
                run_program_named(program, arguments_for(log, candidate), false);
            if (run && run->has_report) {
                const replay_result replayed = replay_on(log, *run, gain_kind::reported);
                row.apogee = replayed.apogee;
                row.verdict = verdict_of(log, replayed.apogee, row.error);
            }
            design.tuning.push_back(row);
        }
        for (std::size_t i = 0; i < design.tuning.size() && !design.suggested_row; ++i) {
            if (design.tuning[i].verdict == apogee_verdict::on_time) {
                design.suggested_row = i;
            }
        }
        char sentence[200];
        if (design.suggested_row) {
            std::snprintf(sentence, sizeof sentence,
                          "the most responsive ratio whose apogee lies within %g s of the log's", apogee_tolerance);
            design.why = sentence;
        } else if (!log.measurements.events.apogee_found) {
            // Handled before the search for the closest row, because without a log apogee every
            // error stays 0 and the last row with a detection would win. The index relies on the
            // half-decade steps: 10^(6/2) = 1000.
            design.suggested_row = 6;  // 1000
            design.why = "the log shows no apogee to judge the ratios by: 1000 assumed (give --ratio)";
        } else {
            // The ratio that comes closest; between two as close, the less
            // responsive.
            std::optional<std::size_t> closest;
            for (std::size_t i = 0; i < design.tuning.size(); ++i) {
                const tuning_row& row = design.tuning[i];
                // Rows without an apogee are passed over, as their error of 0 would look perfect.
                // Errors of −2, −0.8 and 0.8 choose the third row.
                if (row.apogee && (!closest || std::fabs(row.error) <= std::fabs(design.tuning[*closest].error))) {
                    closest = i;
                }
            }
            design.suggested_row = closest ? *closest : 6;
            std::snprintf(sentence, sizeof sentence,
                          "no ratio detects apogee within %g s of the log's; this one comes closest", apogee_tolerance);
            design.why = closest ? sentence : "no ratio detects an apogee: 1000 assumed (give --ratio)";
        }
        design.ratio = design.tuning[*design.suggested_row].ratio;
    }
    std::optional<program_gains> run = run_program_named(program, arguments_for(log, design.ratio), true);
    design.run = std::move(*run);
    if (design.run.has_report) {
        // The table rows keep no estimates, so the reported gains are replayed here too.
        for (const gain_kind kind : {gain_kind::reported, gain_kind::settled, gain_kind::fixed_point}) {
            design.replays.push_back(replay_on(log, design.run, kind));
        }
    }
    return design;
}

}  // namespace altfil::design
