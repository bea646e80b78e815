// The buckets of passes the page's chart is drawn from.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace altfil::web
