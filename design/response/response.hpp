#pragma once
// How a gain set behaves as the steady-state filter a firmware runs:
//
//   x⁻ₙ = Φ xₙ₋₁                 Φ = [[1, T, T²/2], [0, 1, T], [0, 0, 1]]
//   xₙ  = x⁻ₙ + K (zₙ − H x⁻ₙ)    H = [[1, 0, 0], [0, 0, 1]] or [[1, 0, 0]]
//
// that is xₙ = A xₙ₋₁ + K zₙ with A = (I − K H) Φ. The analysis gives the
// poles (the eigenvalues of A), the altitude estimate's response to a step in
// the measured altitude, its −3 dB bandwidth, and the noise the filter lets
// through. Only the poles exist for an unstable set; every other figure is
// absent there.

#include "design/response/gain_set.hpp"

#include <array>
#include <complex>
#include <cstddef>
#include <optional>

namespace altfil::design {

// The eigenvalues of A, in order of decreasing modulus; of a complex pair
// the one with the positive imaginary part first; equal moduli otherwise by
// decreasing real part.
struct pole_set {
    std::array<std::complex<double>, 3> pole;
    // The largest modulus, pole[0]'s.
    double largest_modulus = 0.0;
    // Every pole strictly inside the unit circle. A pole at z = 1 (which a
    // gain cut to zero makes) is found from the gains exactly, not left to
    // the eigenvalues' rounding.
    bool stable = false;
};

// Absent where the period is not finite and positive or a gain that the set
// uses is not finite.
std::optional<pole_set> poles(const gain_set& gains);

// The altitude estimate after a unit step in the measured altitude, the
// measured acceleration staying 0. The filter is at rest (all zero) at
// sample 0; the step arrives at sample 1, so the estimates of samples 1, 2,
// ... are the response, and sample n is at time n T. The final value is 1
// for every stable set (a constant altitude is tracked without error).
struct step_figures {
    // From the 10 % to the 90 % crossing of the altitude estimate, each the
    // first upward crossing, interpolated linearly between samples; s.
    // Absent if the simulation ends before the 90 % level is reached.
    std::optional<double> rise_time;
    // How far the largest altitude estimate exceeds the final value, as a
    // fraction of it; 0 if it never does.
    double overshoot = 0.0;
    // The time of the first sample from which the altitude estimate stays
    // within 2 % of the final value; s. Absent if the simulation was cut
    // short (see below), as the estimate might still leave the band later.
    std::optional<double> settling_time;
    // The largest absolute velocity estimate (ft/s per ft of step), and the
    // time of its sample: the excursion a false apogee is made of.
    double peak_velocity = 0.0;
    double peak_velocity_time = 0.0;
    // Samples simulated after sample 0: until the slowest pole's envelope
    // n² |p|ⁿ has fallen below 1e-9 (n² covers a triple pole), at least 64
    // and at most the cap; cut_short when the cap ended it first. The
    // overshoot and the velocity's peak are those of the samples simulated.
    std::size_t samples = 0;
    bool cut_short = false;
};

// The default cap on the samples of a step response simulation.
inline constexpr std::size_t step_sample_cap = 10'000'000;

// Absent for an unstable set (or one without poles).
std::optional<step_figures> step_response(const gain_set& gains,
                                          std::size_t max_samples = step_sample_cap);

// G(e^{jωT}) at the frequency (Hz): the altitude estimate's response to the
// measured altitude, G(z) = z e₁ᵀ (zI − A)⁻¹ K e₁. In w = z − 1, with
// k_rc = gain[r][c] (k_r1 = 0 for an altitude-only set):
//
//          k₀₀ w³ + n₂ w² + d₁ w + d₀
//   G  =  ---------------------------      (the denominator is det(zI − A))
//             w³ + d₂ w² + d₁ w + d₀
//
//   d₂ = k₀₀ + T k₁₀ + T²/2 k₂₀ + k₂₁
//   d₁ = T k₁₀ (1 + k₂₁) + 3T²/2 k₂₀ − T k₁₁ k₂₀ + k₀₀ k₂₁ − k₀₁ k₂₀
//   d₀ = T² k₂₀ + T (k₁₀ k₂₁ − k₁₁ k₂₀)
//   n₂ = k₀₀ (1 + k₂₁) + T k₁₀ + T²/2 k₂₀ − k₀₁ k₂₀
//
// so 1 − G = w² ((1 − k₀₀) w + (1 − k₀₀) k₂₁ + k₀₁ k₂₀) / det(zI − A): G(1) = 1,
// and the altitude-only filter follows a constant acceleration without lag.
// A frequency response only for a stable set; computed for any set with a
// positive period and finite gains (else NaN).
std::complex<double> altitude_response(const gain_set& gains, double frequency);

// The −3 dB frequency of G in Hz: the lowest frequency at which |G| falls to
// 1/√2 of |G(1)| = 1. Absent where |G| stays above that up to the Nyquist
// frequency 1/(2T), and for an unstable set.
std::optional<double> bandwidth(const gain_set& gains);

// The steady-state estimation errors of the filter run with these gains on
// measurements with the given noise variances, the model noise being the
// given model variance: P the fixed point of the Joseph form
//   P = (I − KH)(Φ P Φᵀ + Q)(I − KH)ᵀ + K R Kᵀ,
// the covariance after each correction. For the optimal gains of the same
// variances it is the Riccati equation's solution.
struct noise_figures {
    // Square roots of P's diagonal: altitude ft, velocity ft/s,
    // acceleration ft/s².
    std::array<double, 3> standard_deviation{};
    std::array<std::array<double, 3>, 3> covariance{};
};

// Absent for an unstable set, and where a variance that the set uses is
// negative or not finite.
std::optional<noise_figures> noise_let_through(const gain_set& gains, const noise_variances& noise);

// Everything above for one gain set.
struct response_analysis {
    std::optional<pole_set> poles;  // absent only for a set without a finite period and gains
    bool stable = false;
    std::optional<step_figures> step;
    std::optional<double> bandwidth;
    std::optional<noise_figures> noise;
};

response_analysis analyse(const gain_set& gains, const noise_variances& noise,
                          std::size_t max_step_samples = step_sample_cap);

}  // namespace altfil::design
