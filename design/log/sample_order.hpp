#pragma once
// The samples put in time order, rows of a repeated time dropped, the steps
// between samples measured, and a log whose rate changes resampled onto its
// main step. Each of these quirks of real logs is handled here, in the
// function that names it.

#include <cstddef>
#include <vector>

#include "design/log/flight_log.hpp"

namespace altfil::design {

// The rows as read: time in seconds; the altitude (ft) or pressure (Pa)
// column; the acceleration (ft/s2), empty without one.
struct sample_columns {
    std::vector<double> time;
    std::vector<double> value;
    std::vector<double> acceleration;

    std::size_t size() const { return time.size(); }
};

// Rows sorted by their time as text (0, 0.05, ..., 100, 100.05, ..., 11,
// ...) or otherwise out of order: sorted by time, rows of one time kept in
// the file's order. Returns the rows whose time is below the row's before
// (0: the rows were in order, and are left alone).
std::size_t put_in_time_order(sample_columns& samples);

// Rows with the time of the row before them: dropped, the first kept.
// Returns how many were dropped.
std::size_t drop_repeated_times(sample_columns& samples);

// The steps between times in increasing order (at least two times): the
// main step is the median of the densest cluster of steps (those within
// 10 % of each other), so the most common step of a log whose rate
// changes.
step_measurement measure_steps(const std::vector<double>& time);

// Within 20 % of the main step.
bool is_regular_step(double step, double main_step);

// The samples linearly interpolated onto times first + k·step up to the
// last time. False (and nothing done) if that makes more than max_samples.
bool resample_onto_step(const sample_columns& samples, double step, std::size_t max_samples, sample_columns& resampled);

}  // namespace altfil::design
