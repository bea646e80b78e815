/*
 * Builds altfil31's report by appending to one string in print order, the gains first in decimal,
 * then as fixed-point lines.
 */
#include "altfil31/single_sensor_report.hpp"

#include "altfil31/single_sensor_program.hpp"

#include "text/report_format.hpp"
#include "text/report_lines.hpp"
#include "text/report_numbers.hpp"

namespace altfil {

std::string single_sensor_report(const single_sensor_inputs& inputs, const single_sensor_result& result) {
    const single_sensor_gains& gain = result.gain;

    std::string out;
    append_formatted(out, "Input noise values used (standard deviation):\n");
    // The inputs hold variances, so the root brings back a standard deviation: a variance of 225
    // prints as 15.000000.
    append_formatted(out, "#Altitude       - %15f \n", report_sqrt(inputs.measurement_variance));
    append_formatted(out, "#Model noise    - %15f \n#\n", report_sqrt(inputs.model_variance));
    append_pass_count(out, result.iterations, result.converged);
    append_formatted(out, "\nK1 = %15.10lf\nK2 = %15.10lf\nK3 = %15.10lf\n", gain(0, 0), gain(1, 0), gain(2, 0));
    append_formatted(out, "16 bit fixed point gains (fraction only) in hex\n");
    // Takes the gains in the name order that single_sensor_program gives, here the same as the
    // stored order.
    append_fixed_point_lines(out, gains_by_name<single_sensor_program>(gain));
    return out;
}

}  // namespace altfil
