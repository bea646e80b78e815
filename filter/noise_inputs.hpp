#pragma once
// The quantities both programs derive from their arguments, each one formula
// rounded to double when stored.

namespace altfil {

// 1 / sample_rate: seconds between two samples.
double sample_period_from(double sample_rate) noexcept;

// deviation * deviation: a noise given as a standard deviation, as a variance.
double variance_from(double deviation) noexcept;

// variance / ratio: the model (process) noise variance from a measurement
// variance and the ratio of the two.
double model_variance_from(double measurement_variance, double ratio) noexcept;

}  // namespace altfil
