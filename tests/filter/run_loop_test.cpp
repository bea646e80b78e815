// The run of passes against the same passes made one by one, on a filter
// whose state walks a known path into a cycle.

#include "filter/run_loop.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "filter/matrix.hpp"

namespace altfil::testing {
namespace {

// Its state is a step number: steps 0 .. tail - 1 once, then tail ..
// tail + period - 1 round and round. The step is held in the last gain; the
// covariance holds a NaN, which equals itself bit for bit only, and the
// first gain the sign of a zero, so that steps that differ only there are
// different states. The run ends where the step is `last_step`, if ever.
struct walking_filter {
    std::int32_t tail = 0;
    std::int32_t period = 1;
    std::int32_t last_step = -1;

    std::int32_t step = 0;
    std::int32_t passes = 0;
    std::int32_t made = 0;
    matrix3 covariance;
    matrix<1, 2> gains;

    void pass() {
        ++made;
        ++passes;
        step = step + 1 < tail + period ? step + 1 : tail;
        covariance(1, 1) = std::numeric_limits<double>::quiet_NaN();
        gains(0, 0) = step % 2 == 0 ? 0.0 : -0.0;
        gains(0, 1) = static_cast<double>(step / 2);
    }
    bool converged() const { return step == last_step; }
    std::int32_t iterations() const { return passes; }
    const matrix3& p_estimate() const { return covariance; }
    const matrix<1, 2>& gain() const { return gains; }
    void count_repeated_passes(std::int32_t n) { passes += n; }
};

walking_filter made_pass_by_pass(walking_filter filter, std::int32_t max_passes) {
    while (filter.iterations() < max_passes) {
        filter.pass();
        if (filter.converged()) {
            break;
        }
    }
    return filter;
}

struct walk_case {
    std::int32_t tail;
    std::int32_t period;
    std::int32_t last_step;
    std::int32_t max_passes;
    std::int32_t most_made;  // passes the run may make
};

TEST(run_loop, count_whole_rounds_and_end_where_pass_by_pass_would) {
    constexpr std::int32_t bound = 10'000'000;
    // most_made: the pass at which the state comes back to the kept one,
    // and fewer than a cycle's passes after the whole rounds are counted.
    const walk_case cases[] = {
        // Into a cycle at once or after a while, found after the first kept
        // pass (128), or a later one when the cycle is longer.
        {0, 2, -1, bound, 130 + 1},
        {64, 38, -1, bound, 166 + 37},
        {0, 2, -1, bound - 1, 130 + 1},
        {10, 1, -1, bound, 129},
        {300, 1000, -1, bound, 2024 + 999},
        {5000, 7, -1, bound, 8199 + 6},
        // Every remainder of the bound against the cycle's length.
        {10, 5, -1, 1000, 133 + 4},
        {10, 5, -1, 1001, 133 + 4},
        {10, 5, -1, 1002, 133 + 4},
        {10, 5, -1, 1003, 133 + 4},
        {10, 5, -1, 1004, 133 + 4},
        // The bound before any state is kept, or just after.
        {0, 2, -1, 127, 127},
        {0, 2, -1, 129, 129},
        // Runs that end by themselves, before their cycle.
        {500, 3, 400, bound, 400},
        {20'000, 1, 19'999, bound, 19'999},
        // A cycle longer than the passes before the bound: never found.
        {0, 3'000'000, -1, 2'000'000, 2'000'000},
    };
    for (const walk_case& c : cases) {
        walking_filter start;
        start.tail = c.tail;
        start.period = c.period;
        start.last_step = c.last_step;
        const walking_filter expected = made_pass_by_pass(start, c.max_passes);
        walking_filter run = start;
        run_passes(run, c.max_passes);
        SCOPED_TRACE(::testing::Message() << "tail " << c.tail << ", period " << c.period << ", bound "
                                          << c.max_passes);
        EXPECT_EQ(run.iterations(), expected.iterations());
        EXPECT_EQ(run.step, expected.step);
        EXPECT_EQ(std::signbit(run.gains(0, 0)), std::signbit(expected.gains(0, 0)));
        EXPECT_LE(run.made, c.most_made);
    }
}

}  // namespace
}  // namespace altfil::testing
