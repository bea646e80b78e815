#pragma once
// A filter designed from a flight log: the program and its arguments from
// the log's own rate and noise, the measurement/model noise ratio given or
// suggested from the log, and the filter replayed on the log with the gains
// the program gives (reported, settled and fixed-point).
//
// The suggestion: for each ratio from 1 to 10^6 in half decades, the gains
// the program reports are replayed on the log, and the apogee they detect
// is set against the log's own, found afterwards with the whole flight in
// view. The most responsive ratio (the smallest) whose apogee lies within
// apogee_tolerance of the log's is suggested. A more responsive filter
// follows every wiggle of the measurements: on a barometer alone it fires
// at the transonic pressure error seconds after launch; a less responsive
// one lags, and fires late.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "design/gains/program_gains.hpp"
#include "design/log/flight_log.hpp"
#include "design/response/replay.hpp"

namespace altfil::design {

// An apogee detected within this much of the log's own is on time.
inline constexpr double apogee_tolerance = 0.5;  // s
// A firmware arms its apogee detection at launch, once the velocity
// estimate exceeds this; the apogee is the first sample after that whose
// velocity estimate is no longer positive.
inline constexpr double arming_velocity = 30.0;  // ft/s

// An apogee a replay detects, on the log's own clock.
struct detected_apogee {
    std::size_t sample = 0;
    double time = 0.0;      // s
    double altitude = 0.0;  // ft, the estimate there
};

enum class apogee_verdict { on_time, early, late, not_detected, nothing_to_judge };

struct tuning_row {
    std::string ratio;  // as the program reads it
    std::optional<detected_apogee> apogee;
    double error = 0.0;  // s: the detected apogee's time less the log's
    apogee_verdict verdict = apogee_verdict::not_detected;
};

struct replay_result {
    gain_kind kind;
    std::vector<double> gains;  // K1 first
    std::vector<estimate> estimates;
    std::optional<detected_apogee> apogee;
    double largest_error = 0.0;  // ft: of the estimated altitude against the measured one
};

struct log_design {
    program_gains run;           // the program on the arguments below
    std::string ratio;           // the ratio used, as given or suggested
    bool ratio_given = false;
    std::string why;             // how the ratio was chosen, one sentence
    std::vector<tuning_row> tuning;            // empty where the ratio was given
    std::optional<std::size_t> suggested_row;  // into tuning
    std::vector<replay_result> replays;        // reported, settled, fixed-point
};

// The program a log calls for: altfil32 with an acceleration column,
// altfil31 without.
std::string_view program_for(const flight_log& log) noexcept;

// Its arguments for a ratio: the rate, and the noise figures as standard
// deviations (the accelerometer's, then the altitude's, for altfil32), each
// with six significant digits.
std::vector<std::string> arguments_for(const flight_log& log, const std::string& ratio);

// The ratios of the table: "1", "3.16228", "10", ... "1000000".
std::vector<std::string> tuning_ratios();

// The design; `ratio` as the program reads it, or nothing to suggest one.
// The log must have been read (log.ok()).
log_design design_from_log(const flight_log& log, const std::optional<std::string>& ratio);

// Where the replay of a gain set detects apogee, as a firmware would.
std::optional<detected_apogee> detect_log_apogee(const flight_log& log, const std::vector<estimate>& estimates);

}  // namespace altfil::design
