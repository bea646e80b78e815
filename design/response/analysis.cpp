/*
 * Finds the poles first and computes step response, bandwidth and noise only if they are stable;
 * missing poles count as unstable, and the other results then stay unset.
 */
#include "design/response/response.hpp"

namespace altfil::design {

response_analysis analyse(const gain_set& gains, const noise_variances& noise, std::size_t max_step_samples) {
    response_analysis analysis;
    analysis.poles = poles(gains);
    analysis.stable = analysis.poles && analysis.poles->stable;
    if (analysis.stable) {
        analysis.step = step_response(gains, max_step_samples);
        analysis.bandwidth = bandwidth(gains);
        analysis.noise = noise_let_through(gains, noise);
    }
    return analysis;
}

}  // namespace altfil::design
