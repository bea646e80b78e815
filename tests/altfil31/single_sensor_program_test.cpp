#include "altfil31/single_sensor_program.hpp"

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
TEST(single_sensor_program, tells_whether_the_run_converged_and_every_gain_is_finite) {
    const program_case cases[] = {
        {"worked arguments", {"100", "15", "2000"}, pass_bound, true, true, 0},
        // One pass, three NaN gains.
        {"sample rate 0", {"0", "15", "2000"}, pass_bound, true, false, 4},
        {"a double dash reads as 0", {"--", "15", "2000"}, pass_bound, true, false, 4},
        // Finite gains in the first pass, NaN in the second.
        {"ratio 0", {"100", "15", "0"}, pass_bound, true, false, 4},
        // Only the gains count: an infinite noise figure with three zero gains,
        // a NaN model noise with finite gains.
        {"measurement noise beyond the range of a double", {"100", "1e200", "1"}, pass_bound, true, true, 0},
        {"negative ratio", {"100", "15", "-100"}, pass_bound, true, true, 0},
        {"stopped at a lowered bound", {"100", "15", "2000"}, 1, false, true, 2},
    };
    for (const program_case& c : cases) {
        const finished_report report = finished_report_of<single_sensor_program>(c.arguments, c.max_passes);
        EXPECT_EQ(report.converged, c.converged) << c.name;
        EXPECT_EQ(report.gains_finite, c.gains_finite) << c.name;
        EXPECT_EQ(report_status(report), c.status) << c.name;
    }
}

}  // namespace
}  // namespace altfil::testing
