#include "altfil32/two_sensor_iteration.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tests/support/bits.hpp"
#include "text/report_numbers.hpp"
#include "altfil32/two_sensor_arguments.hpp"

namespace altfil::testing {
namespace {

two_sensor_result run(const std::array<const char*, 4>& arguments, std::int32_t max_passes = pass_bound) {
    return run_two_sensor_iteration(two_sensor_inputs_from(arguments), max_passes);
}

std::string six_decimals(double value) { return fixed_field(value, 0, 6); }

std::vector<std::uint64_t> bit_patterns(std::span<const double> values) {
    std::vector<std::uint64_t> patterns;
    for (const double x : values) {
        patterns.push_back(bits_of(x));
    }
    return patterns;
}

struct iteration_case {
    std::array<const char*, 4> arguments;
    std::int32_t iterations;
    // gains in row order, printed with six decimals; none where not laid down
    std::optional<std::array<std::string, 6>> gains;
    std::optional<std::array<std::string, 3>> deviations;  // square roots of the p_estimate diagonal
};

const std::array<std::string, 6> all_nan{"NaN", "NaN", "NaN", "NaN", "NaN", "NaN"};

const std::vector<iteration_case> iteration_cases{
    {{"20", "6", "15", "100"},
     179,
     std::array<std::string, 6>{"0.043218", "0.014381", "0.019434", "0.042159", "0.002301", "0.094934"},
     std::array<std::string, 3>{"3.118335", "1.954102", "1.848681"}},
    // gains that settle within 100 passes still run 100
    {{"1", "6", "15", "100"}, 100, std::nullopt, std::nullopt},
    // sample period +Inf: NaN from the first pass on
    {{"0", "6", "15", "100"}, 100, all_nan, std::array<std::string, 3>{"NaN", "NaN", "NaN"}},
    // model variance +Inf
    {{"20", "6", "15", "0"}, 100, all_nan, std::nullopt},
    // acceleration exactly known after one pass, determinant 0 in the next
    {{"20", "0", "15", "100"}, 100, all_nan, std::array<std::string, 3>{"NaN", "NaN", "NaN"}},
    // falling gains do not hold the loop
    {{"1000", "0.5", "3", "1000"}, 179, std::nullopt, std::nullopt},
    {{"1e300", "6", "15", "100"}, 99890, std::nullopt, std::nullopt},
};

TEST(two_sensor_iteration, runs_to_its_end_condition) {
    for (const iteration_case& c : iteration_cases) {
        const std::string name = std::string(c.arguments[0]) + " " + c.arguments[1] + " " + c.arguments[2] + " " +
                                 c.arguments[3];
        const two_sensor_result result = run(c.arguments);
        EXPECT_TRUE(result.converged) << name;
        EXPECT_EQ(result.iterations, c.iterations) << name;
        if (c.gains) {
            for (std::size_t k = 0; k < 6; ++k) {
                EXPECT_EQ(six_decimals(result.gain.elements[k]), (*c.gains)[k]) << name << " gain " << k;
            }
        }
        if (c.deviations) {
            for (std::size_t i = 0; i < 3; ++i) {
                EXPECT_EQ(six_decimals(report_sqrt(result.p_estimate(i, i))), (*c.deviations)[i]) << name;
            }
        }
    }
}

TEST(two_sensor_iteration, falling_gains_end_the_run_early) {
    const two_sensor_result result = run({"1000", "0.5", "3", "1000"});
    EXPECT_EQ(six_decimals(result.gain(0, 0)), "0.010946");
    EXPECT_EQ(six_decimals(result.gain(1, 0)), "0.060263");
}

TEST(two_sensor_iteration, extended_intermediates_decide_the_last_bit) {
    // Pressure noise 0: K1 ends one unit below 1, where plain double
    // arithmetic would end at exactly 1.
    const two_sensor_result result = run({"20", "6", "0", "100"});
    EXPECT_EQ(result.iterations, 228);
    EXPECT_EQ(result.gain(0, 0), 1.0 - 0x1p-53);
    EXPECT_EQ(fixed_field(result.gain(1, 0), 0, 2), "39.96");
    EXPECT_EQ(fixed_field(result.gain(2, 0), 0, 1), "790.3");
}

TEST(two_sensor_iteration, first_pass_of_degenerate_variances) {
    // Ratio 0: model variance +Inf; K4 and K5 are 0, the others NaN.
    const two_sensor_result infinite_model = run({"20", "6", "15", "0"}, 1);
    EXPECT_EQ(infinite_model.gain(0, 1), 0.0);
    EXPECT_EQ(infinite_model.gain(1, 1), 0.0);
    for (const auto& [i, j] : {std::pair{0, 0}, {1, 0}, {2, 0}, {2, 1}}) {
        EXPECT_TRUE(std::isnan(infinite_model.gain(i, j))) << i << "," << j;
    }

    // Accelerometer noise 0: the acceleration becomes exactly known.
    const two_sensor_result exact_acceleration = run({"20", "0", "15", "100"}, 1);
    EXPECT_EQ(exact_acceleration.gain(2, 1), 1.0);
    EXPECT_EQ(exact_acceleration.gain(2, 0), 0.0);
    for (std::size_t j = 0; j < 3; ++j) {
        EXPECT_EQ(exact_acceleration.p_estimate(2, j), 0.0) << j;
    }
}

TEST(two_sensor_iteration, a_negative_sample_rate_mirrors_its_magnitude) {
    for (const char* rate : {"20", "1", "3.7", "1000", "0.01"}) {
        const std::string negative = std::string("-") + rate;
        const two_sensor_result plus = run({rate, "6", "15", "100"});
        const two_sensor_result minus = run({negative.c_str(), "6", "15", "100"});
        EXPECT_EQ(plus.iterations, minus.iterations) << rate;
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(bits_of(plus.p_estimate(i, i)), bits_of(minus.p_estimate(i, i))) << rate;
            for (std::size_t j = 0; j < 2; ++j) {
                const double mirrored = i == 1 ? -minus.gain(i, j) : minus.gain(i, j);
                EXPECT_EQ(bits_of(plus.gain(i, j)), bits_of(mirrored)) << rate << " gain " << i << "," << j;
            }
        }
    }
}

TEST(two_sensor_iteration, stops_at_the_pass_bound) {
    // 20 6 15 100 ends by itself after 179 passes.
    const two_sensor_result cut = run({"20", "6", "15", "100"}, 150);
    EXPECT_FALSE(cut.converged);
    EXPECT_EQ(cut.iterations, 150);
    const two_sensor_result just_enough = run({"20", "6", "15", "100"}, 179);
    EXPECT_TRUE(just_enough.converged);
    EXPECT_EQ(just_enough.iterations, 179);
}

// Runs whose state comes back bit for bit every 2 passes: the bounded run's
// from pass 4 on, the others' from passes 2 and 6. The watch finds them at
// pass 130; their ends at bounds before that, at it and after it, of both
// parities, must be those of the passes made one by one.
TEST(two_sensor_iteration, runs_that_repeat_end_as_made_pass_by_pass) {
    const std::array<const char*, 4> repeating[] = {
        {"-2538.47", "1.98237e+15", "0.405919", "1.54504e-08"},
        {"1.89832e-07", "3.60024e+13", "3.66422e-08", "9.12411e-17"},
        {"102.566", "1.96861e+13", "-5.79301e-09", "3.67683e-17"},
    };
    for (const auto& arguments : repeating) {
        for (const std::int32_t max_passes : {101, 129, 130, 131, 132, 1000, 1001, 99'999}) {
            two_sensor_filter filter(two_sensor_inputs_from(arguments));
            while (filter.iterations() < max_passes && !filter.converged()) {
                filter.pass();
            }
            const two_sensor_result result = run(arguments, max_passes);
            SCOPED_TRACE(::testing::Message() << arguments[0] << " to " << max_passes << " passes");
            EXPECT_FALSE(result.converged);
            EXPECT_EQ(result.iterations, filter.iterations());
            EXPECT_EQ(bit_patterns(result.gain.in_row_order()), bit_patterns(filter.gain().in_row_order()));
            EXPECT_EQ(bit_patterns(result.p_estimate.in_row_order()), bit_patterns(filter.p_estimate().in_row_order()));
        }
    }
}

}  // namespace
}  // namespace altfil::testing
