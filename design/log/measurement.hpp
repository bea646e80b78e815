#pragma once
// What a log's samples tell about the sensors and the flight: the noise of
// a reading as a standard deviation, from samples at rest or from the
// flight itself, the step between a reading's values, and the flight's
// launch, apogee and landing with the rest before and after.

#include <cstddef>
#include <optional>
#include <vector>

#include "design/log/flight_log.hpp"

namespace altfil::design {

// Robust statistics. The median (of a copy); 1.4826 × the median absolute
// deviation, a standard deviation for normal values that outliers do not
// move; the standard deviation of the values within 5 of those (or of
// 5 quanta) of the median, which uses every value's size where the MAD of
// quantized values would be coarse.
double median_of(std::vector<double> values);
double median_in_place(std::vector<double>& values);  // reorders them
double mad_sigma(const std::vector<double>& values);
double mad_sigma_about(const std::vector<double>& values, double median);
double clipped_sigma(const std::vector<double>& values, double quantum);

// The step between the values of a reading: the smallest nonzero change
// between successive samples, where 99 % of the changes are whole multiples
// of it; 0 where there is none (no change, or changes on no common step).
double find_quantum(const std::vector<double>& values);

// The noise over a window of samples at rest: the standard deviation about
// a straight line (a slow drift is not noise), outliers clipped. Where the
// readings step by a quantum, a sigma below quantum/sqrt(12) (the variance
// of rounding to the quantum) is raised to it: readings that stand on one
// value still carry that much error. Fewer than 10 samples: source none.
noise_estimate rest_noise(const std::vector<double>& time, const std::vector<double>& values, time_window window,
                          noise_source source, double quantum);

// The noise from the whole log, flight included: second differences of
// samples a regular step apart remove a smooth trajectory (its part is
// acceleration × step², small beside the noise), their clipped standard
// deviation over sqrt(6) is the reading's; outliers (burnout, ejection,
// the transonic error) are clipped. The quantum floor as above.
noise_estimate flight_noise(const std::vector<double>& time, const std::vector<double>& values, double main_step,
                            double quantum);

struct flight_shape {
    flight_events events;
    std::optional<time_window> rest_before_launch;
    std::optional<time_window> rest_after_landing;
};

// The flight seen whole, on samples one step apart: the altitude's medians
// over 0.1 s blocks, their moving median over 1 s (launch and landing) and
// 3 s (apogee), so that a pulse shorter than half of that, the ejection
// charge's after apogee or the transonic error's after launch, moves
// nothing. The apogee is the vertex of a parabola fitted to the samples
// within 1.5 to 4 s (the noisier, the wider) of the 3 s median's highest
// point, outliers dropped, or where noise leaves it uncertain, through the
// 1 s median. Launch
// is where the climb began: the times at which the 1 s median crossed two
// low levels, extrapolated back to the ground as a climb from rest with
// constant acceleration; where the acceleration (raw readings, ft/s2) is
// given and there is a rest before launch, its first rise past half a g
// (or 6 sigma) over its level at rest there. Landing is where the
// altitude settled at its last level, with a rest after it.
flight_shape find_flight_shape(const std::vector<double>& time, const std::vector<double>& altitude,
                               const std::vector<double>& acceleration, double step, double altitude_sigma,
                               double altitude_quantum);

}  // namespace altfil::design
