/*
 * Measures a log's samples: the noise of a series, the step between its readings' values, and the
 * launch, apogee and landing. Both noise estimates first remove the motion, by a fitted line at
 * rest or by second differences in flight, then take a clipped deviation and raise it to what
 * rounding alone would give. The search for the flight takes the altitude's sigma and quantum as
 * inputs, so those are needed before it. It reduces the altitude to block medians, finds the top,
 * then works back to the launch and on to the landing. Times must ascend, since windows are found
 * by binary search.
 */
#include "design/log/measurement.hpp"

#include <algorithm>
#include <cmath>

#include "design/log/sample_order.hpp"
#include "design/log/units.hpp"

namespace altfil::design {
namespace {

// Also keeps the count - 2 divisor in rest_noise well above zero.
constexpr std::size_t min_rest_samples = 10;

// The samples of time in [from, to].
std::pair<std::size_t, std::size_t> index_range(const std::vector<double>& time, double from, double to) {
    // Both ends of the window are included and the result is half open: times 0, 1, 2, 3 with [1,
    // 2] give (1, 3). The second search starts at begin, so end is never below begin and end -
    // begin cannot wrap.
    const auto begin = std::lower_bound(time.begin(), time.end(), from);
    const auto end = std::upper_bound(begin, time.end(), to);
    return {static_cast<std::size_t>(begin - time.begin()), static_cast<std::size_t>(end - time.begin())};
}

// Rounding to a step q spreads the error evenly over one step, whose standard deviation is
// q/sqrt(12): 0.29 ft for a 1 ft step. A quantum of 0 gives a floor of 0 and raises nothing.
double quantum_floor(double sigma, double quantum, bool& raised) {
    const double floor = quantum / std::sqrt(12.0);
    raised = sigma < floor;
    return raised ? floor : sigma;
}

// The window shrinks at both ends instead of padding: with a width of 11 the first median is over
// 6 values. Each window is copied because taking the median reorders it.
std::vector<double> moving_median(const std::vector<double>& values, std::size_t width) {
    const std::size_t half = width / 2;
    std::vector<double> medians(values.size());
    std::vector<double> window;
    for (std::size_t j = 0; j < values.size(); ++j) {
        const std::size_t begin = j > half ? j - half : 0;
        const std::size_t end = std::min(values.size(), j + half + 1);
        window.assign(values.begin() + static_cast<std::ptrdiff_t>(begin), values.begin() + static_cast<std::ptrdiff_t>(end));
        medians[j] = median_in_place(window);
    }
    return medians;
}

// Counts blocks, not samples, and needs a positive block_step. 1 s of 0.1 s blocks gives a half of
// 5 and a width of 11; the least width is 3. Being odd, it centres the window on its block.
std::size_t odd_width(double seconds, double block_step) {
    const double half = std::round(0.5 * seconds / block_step);
    // Bounded before it becomes an integer.
    const std::size_t half_blocks = half >= 1.0 ? static_cast<std::size_t>(std::min(half, 1e6)) : 1;
    return 2 * half_blocks + 1;
}

// Where the series, rising from j to j + 1, crosses the level.
double crossing_time(const std::vector<double>& time, const std::vector<double>& series, std::size_t j, double level) {
    // The last index, or a pair that does not rise, has no crossing to interpolate; the test also
    // keeps the division below from a zero divisor.
    if (j + 1 >= series.size() || !(series[j + 1] > series[j])) {
        return time[j];
    }
    // From 10 at 2.0 s to 14 at 2.1 s, level 11 gives f = 0.25 and 2.025 s. The clamp keeps the
    // answer between the two samples when the level lies outside them.
    const double f = std::clamp((level - series[j]) / (series[j + 1] - series[j]), 0.0, 1.0);
    return time[j] + f * (time[j + 1] - time[j]);
}

struct parabola {
    bool found = false;
    double a = 0.0, b = 0.0, c = 0.0;  // a + b·x + c·x², x = t − centre
};

// The coefficients are relative to centre, so a caller must evaluate the curve with the same
// centre; times near it also keep the fourth powers small. kept is indexed from begin and needs
// end - begin entries.
parabola fit_parabola(const std::vector<double>& time, const std::vector<double>& values, std::size_t begin,
                      std::size_t end, double centre, const std::vector<bool>& kept) {
    double s0 = 0, s1 = 0, s2 = 0, s3 = 0, s4 = 0, y0 = 0, y1 = 0, y2 = 0;
    for (std::size_t i = begin; i < end; ++i) {
        if (!kept[i - begin]) {
            continue;
        }
        const double x = time[i] - centre;
        const double x2 = x * x;
        s0 += 1;
        s1 += x;
        s2 += x2;
        s3 += x2 * x;
        s4 += x2 * x2;
        y0 += values[i];
        y1 += values[i] * x;
        y2 += values[i] * x2;
    }
    parabola fit;
    // Three samples would fix a parabola exactly; five leave some disagreement by which an outlier
    // can be told.
    if (s0 < 5) {
        return fit;
    }
    // The normal equations by Cramer's rule.
    const double det = s0 * (s2 * s4 - s3 * s3) - s1 * (s1 * s4 - s3 * s2) + s2 * (s1 * s3 - s2 * s2);
    // Written as a negated comparison so that a NaN determinant is refused along with zero.
    if (!(std::fabs(det) > 0.0) || !std::isfinite(det)) {
        return fit;
    }
    fit.a = (y0 * (s2 * s4 - s3 * s3) - s1 * (y1 * s4 - s3 * y2) + s2 * (y1 * s3 - s2 * y2)) / det;
    fit.b = (s0 * (y1 * s4 - y2 * s3) - y0 * (s1 * s4 - s3 * s2) + s2 * (s1 * y2 - y1 * s2)) / det;
    fit.c = (s0 * (s2 * y2 - s3 * y1) - s1 * (s1 * y2 - s3 * y0) + y0 * (s1 * s3 - s2 * s2)) / det;
    fit.found = std::isfinite(fit.a) && std::isfinite(fit.b) && std::isfinite(fit.c);
    return fit;
}

struct vertex_fit {
    bool found = false;
    double time = 0.0;
    double altitude = 0.0;
    double curvature = 0.0;
    std::size_t samples = 0;
};

// The vertex of a parabola fitted to the values within a half width of a time,
// the fit repeated about the vertex found and without the values farther
// than the outlier bound from the curve.
vertex_fit fit_vertex(const std::vector<double>& time, const std::vector<double>& values, double centre,
                      double outlier, double step, double half_width) {
    vertex_fit found;
    // Each pass moves the window to the vertex just found, so that a poor first centre does not
    // leave the samples lopsided about the top.
    for (int recentre = 0; recentre < 3; ++recentre) {
        const auto [begin, end] = index_range(time, centre - half_width, centre + half_width);
        std::vector<bool> kept(end - begin, true);
        parabola fit;
        std::size_t used = 0;
        for (int round = 0; round < 4; ++round) {
            const parabola next_fit = fit_parabola(time, values, begin, end, centre, kept);
            // Only a curve opening downwards has a top. On a break, fit still holds the previous
            // round's curve, if there was one.
            if (!next_fit.found || !(next_fit.c < 0.0)) {
                break;
            }
            fit = next_fit;
            used = static_cast<std::size_t>(std::count(kept.begin(), kept.end(), true));
            std::size_t still = 0;
            bool changed = false;
            std::vector<bool> next(kept.size());
            for (std::size_t i = begin; i < end; ++i) {
                const double x = time[i] - centre;
                // Every sample in the window is tested again, the dropped ones too, so one
                // rejected by an early poor curve can return.
                next[i - begin] = std::fabs(values[i] - (fit.a + fit.b * x + fit.c * x * x)) <= outlier;
                still += next[i - begin];
                changed = changed || next[i - begin] != kept[i - begin];
            }
            // Stops once the kept set is stable, or when the curve would keep fewer than half the
            // samples and so describe a minority of them.
            if (!changed || 2 * still < kept.size()) {
                break;
            }
            kept.swap(next);
        }
        if (!fit.found) {
            break;
        }
        const double vertex = -fit.b / (2 * fit.c);
        // A vertex outside the window would be extrapolated. Leaving here keeps the result of an
        // earlier pass, if any.
        if (!(std::fabs(vertex) <= half_width)) {
            break;
        }
        found.found = true;
        found.time = centre + vertex;
        found.altitude = fit.a - fit.b * fit.b / (4 * fit.c);
        found.curvature = fit.c;
        found.samples = used;
        // A shift below half a sample step would hardly change which samples the window holds.
        if (std::fabs(vertex) < 0.5 * step) {
            break;
        }
        centre = found.time;
    }
    return found;
}

}  // namespace

// Takes a copy, so the caller's order survives; median_in_place reorders its argument.
double median_of(std::vector<double> values) { return median_in_place(values); }

double median_in_place(std::vector<double>& values) {
    if (values.empty()) {
        return 0.0;
    }
    const std::size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle), values.end());
    const double upper = values[middle];
    if (values.size() % 2 == 1) {
        return upper;
    }
    // nth_element leaves nothing greater than the upper middle before it, so the lower middle is
    // the largest of that front part. For 4, 1, 3, 2 the upper is 3, the lower 2 and the median
    // 2.5.
    const double lower = *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle));
    return lower + (upper - lower) / 2;
}

double mad_sigma(const std::vector<double>& values) { return mad_sigma_about(values, median_of(values)); }

// The factor turns a median absolute deviation into the standard deviation of normal values. Fewer
// than half the values being wild cannot carry it off, unlike a plain deviation.
double mad_sigma_about(const std::vector<double>& values, double median) {
    std::vector<double> deviations(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        deviations[i] = std::fabs(values[i] - median);
    }
    return 1.482602218505602 * median_of(std::move(deviations));
}

double clipped_sigma(const std::vector<double>& values, double quantum) {
    if (values.size() < 2) {
        return 0.0;
    }
    const double median = median_of(values);
    // With coarse readings more than half can equal the median, making the MAD 0; the quantum then
    // keeps neighbouring steps inside the bound. Mostly 100 with some 101 and a quantum of 1 gives
    // a bound of at least 5, so the 101s still count.
    const double bound = 5.0 * std::max(mad_sigma_about(values, median), quantum);
    double sum = 0.0;
    std::size_t count = 0;
    for (const double value : values) {
        if (std::fabs(value - median) <= bound) {
            sum += value;
            ++count;
        }
    }
    if (count < 2) {
        return 0.0;
    }
    const double mean = sum / static_cast<double>(count);
    double squares = 0.0;
    for (const double value : values) {
        // The same test as in the first pass, about the median and not the mean, so that count
        // matches the squares summed.
        if (std::fabs(value - median) <= bound) {
            squares += (value - mean) * (value - mean);
        }
    }
    return std::sqrt(squares / static_cast<double>(count - 1));
}

// Takes the smallest nonzero change between neighbours as the candidate step, then checks that the
// other changes are whole multiples of it. For 0, 0.5, 0.5, 2 the changes are 0.5 and 1.5, ratios
// 1 and 3, so the step is 0.5. Constant values give 0.
double find_quantum(const std::vector<double>& values) {
    double smallest = 0.0;
    for (std::size_t i = 1; i < values.size(); ++i) {
        const double change = std::fabs(values[i] - values[i - 1]);
        if (change > 0.0 && (smallest == 0.0 || change < smallest)) {
            smallest = change;
        }
    }
    if (smallest == 0.0) {
        return 0.0;
    }
    std::size_t changes = 0;
    std::size_t multiples = 0;
    for (std::size_t i = 1; i < values.size(); ++i) {
        const double change = std::fabs(values[i] - values[i - 1]);
        if (change == 0.0) {
            continue;
        }
        ++changes;
        const double ratio = change / smallest;
        // The tolerance grows with the ratio, as the rounding error of a large change divided by a
        // small one does.
        multiples += std::fabs(ratio - std::round(ratio)) <= 1e-6 * std::max(1.0, ratio);
    }
    // One change in a hundred may miss the grid; beyond that the values count as having no step.
    return multiples >= 0.99 * static_cast<double>(changes) ? smallest : 0.0;
}

// Subtracting a fitted line keeps a slow drift of the sensor at rest from counting as noise. A
// window with too few samples returns an estimate whose source is still none, which callers can
// test.
noise_estimate rest_noise(const std::vector<double>& time, const std::vector<double>& values, time_window window,
                          noise_source source, double quantum) {
    noise_estimate estimate;
    const auto [begin, end] = index_range(time, window.from, window.to);
    const std::size_t n = end - begin;
    if (n < min_rest_samples) {
        return estimate;
    }
    // A straight line through the window, in time about its middle.
    const double centre = (time[begin] + time[end - 1]) / 2;
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const double x = time[i] - centre;
        sx += x;
        sy += values[i];
        sxx += x * x;
        sxy += x * values[i];
    }
    const double count = static_cast<double>(n);
    const double denominator = count * sxx - sx * sx;
    // If all times coincide there is no slope to find, and the line falls back to the mean.
    const double slope = denominator > 0.0 ? (count * sxy - sx * sy) / denominator : 0.0;
    const double intercept = (sy - slope * sx) / count;
    std::vector<double> residuals(n);
    for (std::size_t i = begin; i < end; ++i) {
        residuals[i - begin] = values[i] - (intercept + slope * (time[i] - centre));
    }
    // n − 1 in the clipped deviation; the line's second parameter is worth
    // a factor sqrt((n − 1)/(n − 2)).
    const double sigma = clipped_sigma(residuals, quantum) * std::sqrt((count - 1) / (count - 2));
    estimate.sigma = quantum_floor(sigma, quantum, estimate.raised_to_quantum);
    estimate.source = source;
    // Reports the first and last samples used, which can lie inside the window asked for.
    estimate.window = {time[begin], time[end - 1]};
    estimate.samples = n;
    estimate.quantum = quantum;
    return estimate;
}

// Needs no rest: a second difference cancels both the level and a steady climb, leaving the noise
// and a small term from acceleration.
noise_estimate flight_noise(const std::vector<double>& time, const std::vector<double>& values, double main_step,
                            double quantum) {
    noise_estimate estimate;
    // At most 200,000 differences, evenly spread: enough for a sigma to
    // 0.2 %.
    const std::size_t stride = values.size() / 200'000 + 1;
    std::vector<double> differences;
    differences.reserve(values.size() / stride + 1);
    for (std::size_t i = 1; i + 1 < values.size(); i += stride) {
        const double before = time[i] - time[i - 1];
        const double after = time[i + 1] - time[i];
        // The weights 1, -2, 1 cancel a slope only when the two steps are equal, so triples across
        // a gap are left out.
        if (is_regular_step(before, main_step) && is_regular_step(after, main_step)) {
            differences.push_back(values[i + 1] - 2 * values[i] + values[i - 1]);
        }
    }
    if (differences.size() < min_rest_samples) {
        return estimate;
    }
    // Independent noise in the three readings adds as 1 + 4 + 1 = 6 variances, hence the root of
    // 6.
    const double sigma = clipped_sigma(differences, quantum) / std::sqrt(6.0);
    estimate.sigma = quantum_floor(sigma, quantum, estimate.raised_to_quantum);
    estimate.source = noise_source::flight;
    estimate.window = {time.front(), time.back()};
    estimate.samples = differences.size();
    estimate.quantum = quantum;
    return estimate;
}

// All series share one index and acceleration may be empty. The order matters: top and ground set
// the rise, the rise sets the launch levels, and the altitude's launch bounds the accelerometer's
// search.
flight_shape find_flight_shape(const std::vector<double>& time, const std::vector<double>& altitude,
                               const std::vector<double>& acceleration, double step, double altitude_sigma,
                               double altitude_quantum) {
    flight_shape shape;
    const std::size_t n = time.size();
    shape.events.ground_altitude = n > 0 ? altitude.front() : 0.0;
    if (n < 4 || !(step > 0.0)) {
        return shape;
    }
    const double start = time.front();
    const double finish = time.back();

    // Blocks of about 0.1 s and their medians.
    const double per_block = std::round(0.1 / step);
    // A 0.02 s step gives 5 samples a block; steps of 0.1 s or more give one.
    const std::size_t k = per_block >= 1.0 ? static_cast<std::size_t>(std::min(per_block, 1e6)) : 1;
    std::vector<double> block_time;
    std::vector<double> block_value;
    std::vector<double> scratch;
    for (std::size_t begin = 0; begin < n; begin += k) {
        const std::size_t end = std::min(n, begin + k);
        scratch.assign(altitude.begin() + static_cast<std::ptrdiff_t>(begin), altitude.begin() + static_cast<std::ptrdiff_t>(end));
        block_value.push_back(median_in_place(scratch));
        block_time.push_back((time[begin] + time[end - 1]) / 2);
    }
    const std::size_t m = block_value.size();
    const double block_step = step * static_cast<double>(k);
    const std::vector<double> smooth = moving_median(block_value, odd_width(1.0, block_step));
    // The wider median locates the top, since a short pressure pulse cannot fill half of it; the 1
    // s median keeps the timing sharper for the crossings.
    const std::vector<double> smoother = moving_median(block_value, odd_width(3.0, block_step));
    // The 1 s median's own noise: a median of medians of normal values, or,
    // where the blocks vary more than their samples' count says (samples
    // interpolated from a lower rate), as the blocks vary about it.
    const double block_sigma = altitude_sigma * (k > 2 ? 1.2533 / std::sqrt(static_cast<double>(k))
                                                       : 1.0 / std::sqrt(static_cast<double>(k)));
    const double width = static_cast<double>(odd_width(1.0, block_step));
    const auto smooth_noise = [&](std::size_t from, std::size_t to) {
        std::vector<double> residuals;
        for (std::size_t j = from; j < to; ++j) {
            residuals.push_back(block_value[j] - smooth[j]);
        }
        // Under ten residuals say too little, and the figure derived from altitude_sigma stands
        // alone.
        const double seen = residuals.size() >= 10 ? mad_sigma(residuals) : 0.0;
        return std::max({block_sigma, seen}) * 1.2533 / std::sqrt(width) + altitude_quantum / 4;
    };

    const std::size_t top = static_cast<std::size_t>(std::max_element(smoother.begin(), smoother.end()) - smoother.begin());
    const double smooth_sigma = smooth_noise(0, top);
    double ground = *std::min_element(smooth.begin(), smooth.begin() + static_cast<std::ptrdiff_t>(top) + 1);
    const double rise = smoother[top] - ground;
    // A flight must rise at least 10 ft and ten times the median's noise, with its top at neither
    // end of the log. The negated test also sends a NaN rise here.
    if (!(rise >= std::max(10.0 * smooth_sigma, 10.0)) || top == 0 || top + 1 >= m) {
        // No flight: the log rests throughout.
        shape.rest_before_launch = time_window{start, finish};
        shape.events.ground_altitude = median_of(altitude);
        return shape;
    }

    // Launch from the altitude: the 1 s median's last crossings of two low
    // levels before the apogee, and a climb h = a/2 (t − t0)² through them.
    const double high = std::min(std::max(12.0 * smooth_sigma, 0.04 * rise), 0.5 * rise);
    const double low = std::min(std::max(4.0 * smooth_sigma, 0.01 * rise), 0.25 * rise);
    // Walks back from the given block, so it finds the last crossing and ignores earlier bumps. It
    // can stop at block 0 still above the level, which is why j1 is tested below.
    const auto last_below = [&](std::size_t from, double level) {
        std::size_t j = from;
        while (j > 0 && smooth[j] > level) {
            --j;
        }
        return j;
    };
    // The lowest point is below the pad by the noise: the pad's level is
    // the median before the climb, where there is a second of it.
    std::size_t j2 = last_below(top, ground + high);
    if (block_time[j2] - start > 1.5) {
        std::vector<double> pad;
        for (std::size_t j = 0; j < m && block_time[j] <= block_time[j2] - 1.0; ++j) {
            pad.push_back(smooth[j]);
        }
        ground = median_of(std::move(pad));
        // The ground has moved, so the upper crossing is sought again; rise, high and low keep
        // their values.
        j2 = last_below(top, ground + high);
    }
    const std::size_t j1 = last_below(j2, ground + low);
    flight_events& events = shape.events;
    // The log never shows the altitude under the low level before the climb, so the launch came
    // before the record or at its start.
    if (smooth[j1] > ground + low || j1 == 0) {
        events.launch_by = launch_detection::log_start;
        events.launch_time = start;
    } else {
        const double t2 = crossing_time(block_time, smooth, j2, ground + high);
        const double t1 = crossing_time(block_time, smooth, j1, ground + low);
        const double r2 = std::sqrt(high);
        const double r1 = std::sqrt(low);
        // On such a climb the root of the height grows evenly with time, so a line through both
        // roots meets zero at t0. Levels 40 and 10 ft crossed at 12 and 11 s give t0 = 10 s.
        const double t0 = (t1 * r2 - t2 * r1) / (r2 - r1);
        events.launch_by = launch_detection::altitude;
        events.launch_time = std::clamp(t0, start, t1);
        if (events.launch_time <= start + step) {
            events.launch_by = launch_detection::log_start;
            events.launch_time = start;
        }
    }
    const auto rest_before = [&](double launch) -> std::optional<time_window> {
        // Half a second is left out before launch so the climb's beginning stays out of the rest,
        // and at most 30 s are used. Launch at 40 s in a log from 0 gives 9.5 to 39.5 s; launch
        // before 1.5 s gives no window.
        const double to = launch - 0.5;
        const double from = std::max(start, to - 30.0);
        if (to - from >= 1.0) {
            return time_window{from, to};
        }
        return std::nullopt;
    };
    shape.rest_before_launch = rest_before(events.launch_time);

    // Launch from the accelerometer, where it rested before.
    if (!acceleration.empty() && shape.rest_before_launch) {
        const auto [begin, end] = index_range(time, shape.rest_before_launch->from, shape.rest_before_launch->to);
        if (end - begin >= min_rest_samples) {
            const std::vector<double> rest(acceleration.begin() + static_cast<std::ptrdiff_t>(begin),
                                           acceleration.begin() + static_cast<std::ptrdiff_t>(end));
            const double level = median_of(rest);
            // Measured from the median at rest, so a constant offset in the readings does not
            // matter. The half g floor, about 16 ft/s2, stops a very quiet sensor from triggering
            // on a nudge.
            const double threshold = level + std::max(6.0 * clipped_sigma(rest, 0.0), 0.5 * standard_gravity_ft);
            const double climbing = crossing_time(block_time, smooth, j2, ground + high);
            // Searched only around the altitude's launch, so handling on the pad long before or
            // the ejection later cannot be taken for it.
            const auto [from, to] = index_range(time, events.launch_time - 2.0, climbing + 0.5);
            for (std::size_t i = from; i + 2 < to; ++i) {
                // Three samples in a row are asked for, so a single spike does not count; the
                // launch is the first of them.
                if (acceleration[i] > threshold && acceleration[i + 1] > threshold && acceleration[i + 2] > threshold) {
                    events.launch_by = launch_detection::acceleration;
                    events.launch_time = time[i];
                    // The window follows the new launch time and can vanish if that is too near
                    // the log's start.
                    shape.rest_before_launch = rest_before(events.launch_time);
                    break;
                }
            }
        }
    }
    if (shape.rest_before_launch) {
        const auto [begin, end] = index_range(time, shape.rest_before_launch->from, shape.rest_before_launch->to);
        double sum = 0.0;
        for (std::size_t i = begin; i < end; ++i) {
            sum += altitude[i];
        }
        // The mean of the raw altitude, kept apart from the local ground, which the landing test
        // still uses.
        events.ground_altitude = end > begin ? sum / static_cast<double>(end - begin) : altitude.front();
    }

    // The apogee: a parabola through the samples within 1.5 to 4 s of the
    // 3 s median's top, refitted about its vertex and without the samples
    // far from it. Where the noise leaves that vertex's time uncertain by more
    // than 0.1 s, the parabola goes through the 1 s median instead, which
    // the ejection charge's pulse does not lift.
    events.apogee_found = true;
    // The median's top stands as the apogee if neither fit below succeeds.
    events.apogee_time = block_time[top];
    events.apogee_altitude = smoother[top];
    const double outlier = 3.0 * std::max(altitude_sigma, altitude_quantum);
    // Wide enough that the fall from the vertex, g/2·w², is 4 sigma.
    const double half_width = std::clamp(std::sqrt(4.0 * altitude_sigma / (standard_gravity_ft / 2)), 1.5, 4.0);
    const vertex_fit raw = fit_vertex(time, altitude, block_time[top], outlier, step, half_width);
    // The uncertainty of the vertex's time: that of the slope over twice the curvature. 0.75 is
    // 1.5²/3, the mean square of times spread evenly over ±1.5 s, so wider windows are judged a
    // little harshly. With no raw fit, 1.0 forces the fit through the median.
    const double spread = raw.found ? altitude_sigma / std::sqrt(0.75 * static_cast<double>(raw.samples)) /
                                          (2.0 * std::fabs(raw.curvature))
                                    : 1.0;
    const vertex_fit median = spread > 0.1 ? fit_vertex(block_time, smooth, raw.found ? raw.time : block_time[top],
                                                        outlier, block_step, half_width)
                                           : vertex_fit{};
    if (median.found || raw.found) {
        const vertex_fit& chosen = median.found ? median : raw;
        events.apogee_time = chosen.time;
        events.apogee_altitude = chosen.altitude;
    }

    // Landing: the last level, if the flight came down to it and rested.
    const double last = smooth[m - 1];
    // A log that ends higher than half the rise stopped during the descent, so no landing is
    // reported.
    if (last <= ground + 0.5 * rise) {
        const double band = std::max({5.0 * smooth_noise(top, m), 2.0 * altitude_quantum, 1.0});
        std::size_t settled = m - 1;
        // Walks back from the end while the altitude stays within the band of the last level;
        // reaching the top means it never left, and no landing is set.
        while (settled > top && std::fabs(smooth[settled - 1] - last) <= band) {
            --settled;
        }
        if (settled > top && block_time[m - 1] - block_time[settled] >= 2.0) {
            // The median entered the band before the ground: at the descent's
            // rate, band / rate earlier.
            const double back = std::max(block_time[top], block_time[settled] - 3.0);
            std::size_t j = settled;
            while (j > top && block_time[j] > back) {
                --j;
            }
            const double rate = block_time[settled] > block_time[j]
                                    ? (smooth[j] - smooth[settled]) / (block_time[settled] - block_time[j])
                                    : 0.0;
            // With a 1 ft band and a descent of 20 ft/s the correction is 0.05 s; the cap of 10 s
            // holds it when the rate is near zero.
            const double late = rate > 0.0 ? std::min(band / rate, 10.0) : 0.0;
            events.landing_found = true;
            events.landing_time = std::min(block_time[settled] + late, finish);
            const double from = events.landing_time + 1.0;
            // The rest begins 1 s after landing to leave out the touchdown, and is given only if
            // at least 1 s of log remains.
            if (finish - from >= 1.0) {
                shape.rest_after_landing = time_window{from, finish};
            }
        }
    }
    return shape;
}

}  // namespace altfil::design
