#pragma once
// The steady-state filter run over a sequence of measurements, as a firmware
// runs it with fixed gains, and the apogee a simple firmware would detect
// in it.

#include "design/response/gain_set.hpp"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace altfil::design {

// The filter's state: altitude ft, velocity ft/s, acceleration ft/s².
struct estimate {
    double altitude = 0.0;
    double velocity = 0.0;
    double acceleration = 0.0;
};

// The state before the first sample: the first measured altitude with
// velocity and acceleration 0, or all zero.
enum class start_state { first_altitude, zero };

// One sample's predict and correct: x⁻ = Φ x, then x⁻ + K (z − H x⁻). The
// acceleration measurement is not used by an altitude-only set.
estimate filter_step(const gain_set& gains, const estimate& previous, double altitude,
                     double acceleration) noexcept;

// The estimates after each sample, as many as there are altitudes; every
// sample, the first included, is predicted from the state before it and
// corrected. A set that measures the acceleration needs one acceleration per
// altitude: absent if the counts differ. An altitude-only set ignores the
// accelerations (the span may be empty). The arithmetic is that of the
// firmware: no gain or measurement is checked, NaN and infinities run
// through.
std::optional<std::vector<estimate>> replay(const gain_set& gains, std::span<const double> altitude,
                                            std::span<const double> acceleration, start_state start);

// The sample at which a simple firmware fires at apogee: the first sample
// after launch whose velocity estimate is no longer positive (velocity <= 0;
// a NaN velocity does not fire).
struct apogee {
    std::size_t sample = 0;
    double time = 0.0;      // sample × period, s, from sample 0 of the replay
    double altitude = 0.0;  // the altitude estimate there, ft
};

// After the launch sample: from sample launch_sample + 1 on. Absent if no
// later sample fires.
std::optional<apogee> detect_apogee(std::span<const estimate> estimates, double period,
                                    std::size_t launch_sample) noexcept;

// After the launch time (s): from the first sample whose time n × period is
// later than launch_time on.
std::optional<apogee> detect_apogee_after(std::span<const estimate> estimates, double period,
                                          double launch_time) noexcept;

}  // namespace altfil::design
