#include "altfil32/two_sensor_program.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace altfil::testing {
namespace {

struct program_case {
    const char* name;
    std::vector<const char*> arguments;
    std::int32_t max_passes;
    bool converged;
    bool gains_finite;
    int status;
};

// What the computation tells run_program besides the report, and the status
// chosen from it.
TEST(two_sensor_program, tells_whether_the_run_converged_and_every_gain_is_finite) {
    const program_case cases[] = {
        {"worked arguments", {"20", "6", "15", "100"}, pass_bound, true, true, 0},
        // A sample rate of 0 makes every gain NaN from the first pass on.
        {"sample rate 0", {"0", "6", "15", "100"}, pass_bound, true, false, 4},
        {"a double dash reads as 0", {"--", "1", "2", "3"}, pass_bound, true, false, 4},
        // 1 / 1e-320 overflows to an infinite sample period.
        {"subnormal arguments", {"1e-320", "1e-320", "1e-320", "1e-320"}, pass_bound, true, false, 4},
        // An infinite model variance makes every gain NaN from the second pass on.
        {"ratio 0", {"20", "6", "15", "0"}, pass_bound, true, false, 4},
        {"stopped at a lowered bound, gains finite", {"-2538.47", "1.98237e+15", "0.405919", "1.54504e-08"}, 1000,
         false, true, 2},
        {"stopped at a lowered bound, gains NaN", {"0", "6", "15", "100"}, 50, false, false, 4},
    };
    for (const program_case& c : cases) {
        const finished_report report = finished_report_of<two_sensor_program>(c.arguments, c.max_passes);
        EXPECT_EQ(report.converged, c.converged) << c.name;
        EXPECT_EQ(report.gains_finite, c.gains_finite) << c.name;
        EXPECT_EQ(report_status(report), c.status) << c.name;
    }
}

}  // namespace
}  // namespace altfil::testing
