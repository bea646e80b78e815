// The buckets of passes the page's chart is drawn from.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "web/session/gain_trace.hpp"

namespace altfil::web {
namespace {

TEST(gain_trace, one_bucket_per_pass_then_growing_buckets) {
    gain_trace trace(1);
    for (std::int32_t pass = 1; pass <= 2000; ++pass) {
        const double gain = pass;
        trace.record(pass, {&gain, 1});
    }
    const auto v = trace.values();
    // Passes 1 ... 511 alone; 512 starts a bucket to 513, 1024 one to 1026.
    EXPECT_EQ(v[510 * 5 + 0], 511.0);
    EXPECT_EQ(v[510 * 5 + 1], 511.0);
    EXPECT_EQ(v[511 * 5 + 0], 512.0);
    EXPECT_EQ(v[511 * 5 + 1], 513.0);
    const std::size_t at_1024 = (511 + 256) * 5;
    EXPECT_EQ(v[at_1024 + 0], 1024.0);
    EXPECT_EQ(v[at_1024 + 1], 1026.0);
    EXPECT_EQ(v[at_1024 + 2], 1024.0);  // least
    EXPECT_EQ(v[at_1024 + 3], 1026.0);  // greatest
    EXPECT_EQ(v[at_1024 + 4], 1026.0);  // last
    EXPECT_EQ(v[at_1024 + 5], 1027.0);
    EXPECT_EQ(v[v.size() - 5 + 1], 2000.0);
}

TEST(gain_trace, ten_million_passes_in_a_few_thousand_buckets) {
    gain_trace trace(1);
    const double gain = 0.5;
    for (std::int32_t pass = 1; pass <= 10'000'000; ++pass) {
        trace.record(pass, {&gain, 1});
    }
    EXPECT_GT(trace.bucket_count(), 5000U);
    EXPECT_LT(trace.bucket_count(), 6000U);
}

TEST(gain_trace, nan_takes_no_part_in_the_range) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    gain_trace trace(2);
    const std::vector<std::vector<double>> passes{{nan, nan}, {0.3, nan}, {0.1, nan}, {nan, nan}};
    for (std::int32_t pass = 1024; pass < 1028; ++pass) {
        trace.record(pass, passes[static_cast<std::size_t>(pass - 1024)]);
    }
    const auto v = trace.values();  // 1024 ... 1026 in one bucket, 1027 in the next
    EXPECT_EQ(v[2], 0.1);
    EXPECT_EQ(v[3], 0.3);
    EXPECT_EQ(v[4], 0.1);
    EXPECT_TRUE(std::isnan(v[5]) && std::isnan(v[6]) && std::isnan(v[7]));
    EXPECT_EQ(trace.bucket_count(), 2U);
}

// Passes counted without being made fill the buckets as recording each of
// them would: across the buckets of single passes, their growth, and rounds
// shorter and longer than a bucket.
TEST(gain_trace, counted_passes_fill_the_buckets_as_recorded_ones) {
    struct repeat_case {
        std::int32_t made;  // passes recorded one by one before the count
        std::size_t period;
        std::int32_t counted;
    };
    const repeat_case cases[] = {
        {130, 2, 9'999'870}, {500, 3, 20}, {511, 5, 1}, {700, 64, 100'000}, {131, 1, 1000}, {4096, 7, 6},
    };
    for (const repeat_case& c : cases) {
        // Two gains whose values follow the pass; the counted passes repeat
        // the last `period` recorded.
        const auto gains_of = [](std::int32_t pass) {
            return std::vector<double>{0.5 + 0.01 * (pass % 17), -0.25 * (pass % 5)};
        };
        gain_trace recorded(2);
        gain_trace counted(2);
        for (std::int32_t pass = 1; pass <= c.made; ++pass) {
            recorded.record(pass, gains_of(pass));
            counted.record(pass, gains_of(pass));
        }
        std::vector<double> cycle;
        for (std::size_t k = 0; k < c.period; ++k) {
            const auto g = gains_of(c.made - static_cast<std::int32_t>(c.period) + 1 + static_cast<std::int32_t>(k));
            cycle.insert(cycle.end(), g.begin(), g.end());
        }
        for (std::int32_t pass = c.made + 1; pass <= c.made + c.counted; ++pass) {
            const auto entry = static_cast<std::size_t>(pass - c.made - 1) % c.period;
            recorded.record(pass, {cycle.data() + 2 * entry, 2});
        }
        counted.record_repeated(c.made + 1, c.made + c.counted, cycle, c.period);
        const auto a = recorded.values();
        const auto b = counted.values();
        ASSERT_EQ(a.size(), b.size()) << "made " << c.made << ", period " << c.period;
        EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin())) << "made " << c.made << ", period " << c.period;
    }
}

}  // namespace
}  // namespace altfil::web
