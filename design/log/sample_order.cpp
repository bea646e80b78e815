/*
 * Puts a log's sample columns into the shape that step-based analysis needs: increasing, distinct
 * times at one spacing. The order of calls matters: put_in_time_order brings equal times next to
 * each other, which drop_repeated_times relies on, and the increasing, distinct times they leave
 * are what measure_steps and resample_onto_step divide by or search through. The first two change
 * the columns in place, while resampling writes to a second set. Time and value must be equally
 * long, and acceleration is either that long too or empty.
 */
#include "design/log/sample_order.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace altfil::design {
namespace {

// Element i of the result comes from values[order[i]], so order must hold one valid index per
// element. An empty column stays empty, which lets the caller pass the acceleration without
// testing for it.
void permute(std::vector<double>& values, const std::vector<std::size_t>& order) {
    if (values.empty()) {
        return;
    }
    std::vector<double> permuted(values.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        permuted[i] = values[order[i]];
    }
    values.swap(permuted);
}

}  // namespace

std::size_t put_in_time_order(sample_columns& samples) {
    const std::vector<double>& time = samples.time;
    std::size_t out_of_order = 0;
    // Equal times are not counted, and a lone late row counts once: 0, 2, 1, 3 gives 1.
    for (std::size_t i = 1; i < time.size(); ++i) {
        out_of_order += time[i] < time[i - 1];
    }
    if (out_of_order == 0) {
        return 0;
    }
    std::vector<std::size_t> order(time.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Indices are sorted, not times, so that one order can move three columns alike. The lambda
    // reads samples.time through a reference, so the sort has to be finished before permute
    // changes that column.
    std::stable_sort(order.begin(), order.end(), [&time](std::size_t a, std::size_t b) { return time[a] < time[b]; });
    permute(samples.time, order);
    permute(samples.value, order);
    permute(samples.acceleration, order);
    return out_of_order;
}

std::size_t drop_repeated_times(sample_columns& samples) {
    const std::size_t n = samples.size();
    if (n == 0) {
        return 0;
    }
    const bool with_acceleration = !samples.acceleration.empty();
    std::size_t kept = 1;
    for (std::size_t i = 1; i < n; ++i) {
        // The comparison is with the last row kept, so a run of any length shrinks to its first
        // row. As kept never exceeds i, the writes below cannot overwrite a row still to be read.
        // Times 0, 1, 1, 2 keep three rows and return 1.
        if (samples.time[i] == samples.time[kept - 1]) {
            continue;
        }
        samples.time[kept] = samples.time[i];
        samples.value[kept] = samples.value[i];
        if (with_acceleration) {
            samples.acceleration[kept] = samples.acceleration[i];
        }
        ++kept;
    }
    samples.time.resize(kept);
    samples.value.resize(kept);
    if (with_acceleration) {
        samples.acceleration.resize(kept);
    }
    return n - kept;
}

step_measurement summarize_steps(const std::vector<double>& steps, double main_step, double smallest, double largest);

bool is_regular_step(double step, double main_step) { return std::fabs(step - main_step) <= 0.2 * main_step; }

step_measurement measure_steps(const std::vector<double>& time) {
    step_measurement measured;
    if (time.size() < 2) {
        return measured;
    }
    std::vector<double> steps(time.size() - 1);
    for (std::size_t i = 0; i + 1 < time.size(); ++i) {
        steps[i] = time[i + 1] - time[i];
    }
    std::vector<double> sorted = steps;
    // Most logs keep one step: where every step lies within 5 % of the
    // median, that cluster is all of them, and no sort is needed.
    const std::size_t middle = sorted.size() / 2;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(middle), sorted.end());
    const double median = sorted[middle];
    const auto [low, high] = std::minmax_element(sorted.begin(), sorted.end());
    if (*low >= 0.95 * median && *high <= 1.05 * median) {
        return summarize_steps(steps, median, *low, *high);
    }
    std::sort(sorted.begin(), sorted.end());
    // The densest cluster: the most steps within [s, 1.1 s].
    std::size_t best_begin = 0;
    std::size_t best_count = 0;
    std::size_t end = 0;
    // A window slides over the sorted steps, and end never moves back, so the search is linear
    // after the sort. Ties keep the cluster of smaller steps. With 0.05, 0.05, 0.05, 0.1, 0.1 the
    // best window starts at 0 and holds 3, so the main step is sorted[1] = 0.05.
    for (std::size_t begin = 0; begin < sorted.size(); ++begin) {
        end = std::max(end, begin);
        while (end < sorted.size() && sorted[end] <= sorted[begin] * 1.1) {
            ++end;
        }
        if (end - begin > best_count) {
            best_count = end - begin;
            best_begin = begin;
        }
    }
    return summarize_steps(steps, sorted[best_begin + best_count / 2], sorted.front(), sorted.back());
}

// main_step has to be one of steps: it then counts as regular itself, and the mean below never
// divides by zero.
step_measurement summarize_steps(const std::vector<double>& steps, double main_step, double smallest, double largest) {
    step_measurement measured;
    measured.step = main_step;
    measured.rate = 1.0 / measured.step;
    measured.smallest = smallest;
    measured.largest = largest;
    measured.steps = steps.size();
    double sum = 0.0;
    std::size_t regular = 0;
    for (const double step : steps) {
        if (is_regular_step(step, measured.step)) {
            sum += step;
            ++regular;
        }
    }
    const double mean = sum / static_cast<double>(regular);
    double squares = 0.0;
    for (const double step : steps) {
        if (is_regular_step(step, measured.step)) {
            squares += (step - mean) * (step - mean);
        }
    }
    // The sample standard deviation of the regular steps; a single one would make the divisor
    // zero.
    measured.spread = regular > 1 ? std::sqrt(squares / static_cast<double>(regular - 1)) : 0.0;
    measured.irregular_steps = steps.size() - regular;
    return measured;
}

bool resample_onto_step(const sample_columns& samples, double step, std::size_t max_samples, sample_columns& resampled) {
    const std::size_t n = samples.size();
    // Written as a negation so that a NaN step is refused too.
    if (n < 2 || !(step > 0.0)) {
        return false;
    }
    const double first = samples.time.front();
    const double span = (samples.time.back() - first) / step;
    // The count is checked as a double before it becomes an integer.
    if (!(span >= 0.0) || !(span <= 1e15) || !(span + 1.0 <= static_cast<double>(max_samples))) {
        return false;
    }
    // The small addition keeps the last sample when the division rounds down: 0.3 / 0.1 gives
    // 2.9999999999999996, which would truncate to 2, but here becomes 3 and so 4 samples.
    const std::size_t count = static_cast<std::size_t>(span + 1e-9) + 1;
    const bool with_acceleration = !samples.acceleration.empty();
    // These columns are resized before samples is read, so resampled must be a different object
    // from samples.
    resampled.time.resize(count);
    resampled.value.resize(count);
    resampled.acceleration.resize(with_acceleration ? count : 0);
    std::size_t i = 0;  // samples.time[i] <= t < samples.time[i + 1], or the last interval
    for (std::size_t k = 0; k < count; ++k) {
        // Computed from k rather than by adding step repeatedly, so rounding errors do not build
        // up over a long log.
        const double t = first + static_cast<double>(k) * step;
        while (i + 2 < n && samples.time[i + 1] <= t) {
            ++i;
        }
        const double t0 = samples.time[i];
        const double t1 = samples.time[i + 1];
        // Distinct times keep the divisor from being zero. The clamp holds the last point to the
        // last sample's value where rounding puts t just past the end.
        const double f = std::clamp((t - t0) / (t1 - t0), 0.0, 1.0);
        resampled.time[k] = t;
        resampled.value[k] = samples.value[i] + f * (samples.value[i + 1] - samples.value[i]);
        if (with_acceleration) {
            resampled.acceleration[k] =
                samples.acceleration[i] + f * (samples.acceleration[i + 1] - samples.acceleration[i]);
        }
    }
    return true;
}

}  // namespace altfil::design
