// Whole runs of altfil32's computation and report from four fuzzed argument
// texts: every run ends with a complete report in the report's layout and
// with status 0 or 2, or 4 when some gain is not a finite number.

#include <cstdint>
#include <span>

#include "fuzz/fuzz_arguments.hpp"
#include "fuzz/report_reader.hpp"
#include "altfil32/two_sensor_program.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace altfil::fuzzing;
    const auto texts = split_arguments<4>(data, size);
    const finished_report report = run_fuzzed(texts, &altfil::finished_report_of<altfil::two_sensor_program>);

    report_reader r(report.text);
    r.literal("Input noise values used (standard deviation):\n#Altitude       - ");
    r.fixed_field(6);
    r.literal(" feet\n#Acceleration   - ");
    r.fixed_field(6);
    r.literal(" feet/sec/sec\n#Model noise    - ");
    r.fixed_field(6);
    r.literal(" feet/sec/sec\n#\n");
    r.literal("Sample rate = " + texts[0] + "\n\n");
    r.literal("#Estimated output first order statistics (standard deviation):\n#Altitude     - ");
    r.fixed_field(6);
    r.literal(" feet\n#Velocity     - ");
    r.fixed_field(6);
    r.literal(" feet/sec\n#Acceleration - ");
    r.fixed_field(6);
    r.literal(" feet/sec/sec\n");
    pass_count(r, report.converged, 100, fuzz_pass_bound);
    bool nan[6];
    bool some_gain_not_finite = false;
    for (bool& gain_is_nan : nan) {  // row by row: K1, K4, K2, K5, K3, K6
        const report_reader::field gain = r.fixed_field(6);
        gain_is_nan = gain == report_reader::field::nan;
        some_gain_not_finite = some_gain_not_finite || gain != report_reader::field::number;
        r.literal(" ");
    }
    r.literal("\n#\n0.16 bit fixed point gains (fraction only) in hex\n");
    for (int k = 0; k < 6; ++k) {  // K1 .. K6 in the row order above
        fixed_point_lines(r, k + 1, nan[altfil::two_sensor_program::stored_index_by_name[k]]);
    }
    r.finished();
    status_follows_gains(report, some_gain_not_finite);
    return 0;
}
