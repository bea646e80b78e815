#include "altfil31/single_sensor_iteration.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/bits.hpp"
#include "text/report_numbers.hpp"
#include "altfil31/single_sensor_arguments.hpp"

namespace altfil::testing {
namespace {

single_sensor_result run(const std::array<const char*, 3>& arguments, std::int32_t max_passes = pass_bound) {
    return run_single_sensor_iteration(single_sensor_inputs_from(arguments), max_passes);
}

std::string ten_decimals(double value) { return fixed_field(value, 0, 10); }

struct iteration_case {
    std::array<const char*, 3> arguments;
    std::int32_t iterations;
    std::optional<std::array<std::string, 3>> gains;  // with ten decimals
};

const std::array<std::string, 3> all_nan{"NaN", "NaN", "NaN"};

const std::vector<iteration_case> iteration_cases{
    // gain[0] still rising by less than the threshold, gain[1] and gain[2] falling
    {{"100", "15", "2000"}, 252, std::array<std::string, 3>{"0.0267083488", "0.0361544951", "0.0241111397"}},
    {{"100", "1", "1"}, 86, std::array<std::string, 3>{"0.0933678785", "0.4565290445", "1.0713030833"}},
    // all rise in the second pass, all fall in the third
    {{"1", "1", "1"}, 3, std::array<std::string, 3>{"0.9193035818", "0.9618703428", "0.4606847530"}},
    // negative model variance: the iteration runs on with it
    {{"100", "15", "-100"}, 127, std::array<std::string, 3>{"3.1286343835", "9.8672482795", "12.7250604350"}},
    // sample period +Inf: NaN gains in the first pass, which none holds
    {{"0", "15", "2000"}, 1, all_nan},
    {{"abc", "15", "2000"}, 1, all_nan},
    // model variance +Inf: finite gains, then NaN
    {{"100", "15", "0"}, 2, all_nan},
    // measurement variance +Inf: three zero gains, whose ratios are NaN
    {{"100", "1e200", "2000"}, 1, std::array<std::string, 3>{"0.0000000000", "0.0000000000", "0.0000000000"}},
    // the half square of the period is stored as 0 and gain[2] stays 0
    {{"1e300", "15", "100"}, 99890, std::nullopt},
};

TEST(single_sensor_iteration, runs_to_its_end_condition) {
    for (const iteration_case& c : iteration_cases) {
        const std::string name = std::string(c.arguments[0]) + " " + c.arguments[1] + " " + c.arguments[2];
        const single_sensor_result result = run(c.arguments);
        EXPECT_TRUE(result.converged) << name;
        EXPECT_EQ(result.iterations, c.iterations) << name;
        if (c.gains) {
            for (std::size_t k = 0; k < 3; ++k) {
                EXPECT_EQ(ten_decimals(result.gain(k, 0)), (*c.gains)[k]) << name << " gain " << k;
            }
        }
    }
}

TEST(single_sensor_iteration, sample_rate_1e300_ends_by_itself_after_99890_passes) {
    const single_sensor_result result = run({"1e300", "15", "100"});
    EXPECT_EQ(ten_decimals(result.gain(0, 0)), "0.0000099998");
    EXPECT_EQ(result.gain(2, 0), 0.0);
}

TEST(single_sensor_iteration, a_negative_sample_rate_mirrors_its_magnitude) {
    for (const char* rate : {"100", "1", "3.7", "1000"}) {
        const std::string negative = std::string("-") + rate;
        const single_sensor_result plus = run({rate, "15", "2000"});
        const single_sensor_result minus = run({negative.c_str(), "15", "2000"});
        EXPECT_EQ(plus.iterations, minus.iterations) << rate;
        EXPECT_EQ(bits_of(plus.gain(0, 0)), bits_of(minus.gain(0, 0))) << rate;
        EXPECT_EQ(bits_of(plus.gain(1, 0)), bits_of(-minus.gain(1, 0))) << rate;
        EXPECT_EQ(bits_of(plus.gain(2, 0)), bits_of(minus.gain(2, 0))) << rate;
    }
}

TEST(single_sensor_iteration, exact_altitude_measurement) {
    // Measurement noise 0: gain[0] is exactly 1 in every pass.
    for (std::int32_t passes = 1; passes <= 4; ++passes) {
        EXPECT_EQ(run({"100", "0", "100"}, passes).gain(0, 0), 1.0) << passes;
    }
}

TEST(single_sensor_iteration, stops_at_the_pass_bound) {
    // 100 15 2000 ends by itself after 252 passes.
    const single_sensor_result cut = run({"100", "15", "2000"}, 200);
    EXPECT_FALSE(cut.converged);
    EXPECT_EQ(cut.iterations, 200);
    const single_sensor_result just_enough = run({"100", "15", "2000"}, 252);
    EXPECT_TRUE(just_enough.converged);
    EXPECT_EQ(just_enough.iterations, 252);
}

}  // namespace
}  // namespace altfil::testing
