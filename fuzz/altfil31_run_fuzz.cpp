// Whole runs of altfil31's computation and report from three fuzzed
// argument texts: every run ends with a complete sixteen-line report in the
// report's layout and with status 0 or 2, or 4 when some gain is not a
// finite number.

#include <cstdint>
#include <span>

#include "fuzz/fuzz_arguments.hpp"
#include "fuzz/report_reader.hpp"
#include "altfil31/single_sensor_program.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace altfil::fuzzing;
    const auto texts = split_arguments<3>(data, size);
    const finished_report report = run_fuzzed(texts, &altfil::finished_report_of<altfil::single_sensor_program>);

    report_reader r(report.text);
    r.literal("Input noise values used (standard deviation):\n#Altitude       - ");
    r.fixed_field(6);
    r.literal(" \n#Model noise    - ");
    r.fixed_field(6);
    r.literal(" \n#\n");
    pass_count(r, report.converged, 1, fuzz_pass_bound);
    bool nan[3];
    bool some_gain_not_finite = false;
    for (int k = 0; k < 3; ++k) {
        r.literal("\nK" + std::to_string(k + 1) + " = ");
        const report_reader::field gain = r.fixed_field(10);
        nan[k] = gain == report_reader::field::nan;
        some_gain_not_finite = some_gain_not_finite || gain != report_reader::field::number;
    }
    r.literal("\n16 bit fixed point gains (fraction only) in hex\n");
    for (int k = 0; k < 3; ++k) {
        fixed_point_lines(r, k + 1, nan[k]);
    }
    r.finished();
    status_follows_gains(report, some_gain_not_finite);
    return 0;
}
