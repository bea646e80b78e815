/*
 * Builds altfil32's report by appending to one string in print order: the noise inputs, the sample
 * rate, the spread of the estimates, the pass count and the gains in two notations. The decimal
 * gains and the fixed-point lines come in different orders.
 */
#include "altfil32/two_sensor_report.hpp"

#include "altfil32/two_sensor_program.hpp"

#include <array>

#include "text/report_format.hpp"
#include "text/report_lines.hpp"
#include "text/report_numbers.hpp"

namespace altfil {

std::string two_sensor_report(const two_sensor_inputs& inputs, std::string_view sample_rate_text,
                              const two_sensor_result& result) {
    const matrix3& p = result.p_estimate;
    const two_sensor_gains& gain = result.gain;

    std::string out;
    append_formatted(out, "Input noise values used (standard deviation):\n");
    append_formatted(out, "#Altitude       - %15f feet\n", report_sqrt(inputs.altitude_variance));
    append_formatted(out, "#Acceleration   - %15f feet/sec/sec\n", report_sqrt(inputs.acceleration_variance));
    append_formatted(out, "#Model noise    - %15f feet/sec/sec\n#\n", report_sqrt(inputs.model_variance));
    append_formatted(out, "Sample rate = %s\n\n", sample_rate_text);
    append_formatted(out, "#Estimated output first order statistics (standard deviation):\n");
    // The diagonal of the estimate covariance holds the variances of the three states, so a p(0,
    // 0) of 4 prints as 2.000000.
    append_formatted(out, "#Altitude     - %15f feet\n", report_sqrt(p(0, 0)));
    append_formatted(out, "#Velocity     - %15f feet/sec\n", report_sqrt(p(1, 1)));
    append_formatted(out, "#Acceleration - %15f feet/sec/sec\n", report_sqrt(p(2, 2)));
    append_pass_count(out, result.iterations, result.converged);
    // Row order puts both gains of a state side by side, which by name is K1, K4, K2, K5, K3, K6;
    // the fixed-point lines below run from K1 to K6.
    for (const double g : gain.in_row_order()) {
        append_formatted(out, "%15f ", g);
    }
    append_formatted(out, "\n#\n");
    append_formatted(out, "0.16 bit fixed point gains (fraction only) in hex\n");
    append_fixed_point_lines(out, gains_by_name<two_sensor_program>(gain));
    return out;
}

}  // namespace altfil
