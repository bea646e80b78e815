/*
 * Widens one operand first, so each formula runs in the extended format before its result becomes
 * a double.
 */
#include "filter/noise_inputs.hpp"

#include "number/extended.hpp"

namespace altfil {

double sample_period_from(double sample_rate) noexcept { return to_double(extended(1.0) / sample_rate); }

// The sign drops out: -3 and 3 both give 9.
double variance_from(double deviation) noexcept { return to_double(extended(deviation) * deviation); }

double model_variance_from(double measurement_variance, double ratio) noexcept {
    return to_double(extended(measurement_variance) / ratio);
}

}  // namespace altfil
