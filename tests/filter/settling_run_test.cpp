// The passes continued beyond the report: where they stop, and that the
// gains they settle at are the steady state of the filter's Riccati equation.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "number/bit_copy.hpp"
#include "filter/gain_change.hpp"
#include "filter/matrix.hpp"
#include "filter/settling_run.hpp"
#include "altfil31/single_sensor_arguments.hpp"
#include "altfil31/single_sensor_iteration.hpp"
#include "altfil31/single_sensor_program.hpp"
#include "altfil32/two_sensor_arguments.hpp"
#include "altfil32/two_sensor_iteration.hpp"
#include "altfil32/two_sensor_program.hpp"

namespace altfil {
namespace {

two_sensor_filter two_sensor_start(std::vector<const char*> arguments) {
    return two_sensor_filter(two_sensor_inputs_from(arguments));
}
single_sensor_filter single_sensor_start(std::vector<const char*> arguments) {
    return single_sensor_filter(single_sensor_inputs_from(arguments));
}

// The gains K1 ... K6 (K1 ... K3) from a filter's stored gains.
std::vector<double> by_name(const two_sensor_gains& g) {
    const auto named = gains_by_name<two_sensor_program>(g);
    return {named.begin(), named.end()};
}
std::vector<double> by_name(const single_sensor_gains& g) {
    const auto named = gains_by_name<single_sensor_program>(g);
    return {named.begin(), named.end()};
}

std::vector<std::uint64_t> bits_of(std::span<const double> values) {
    std::vector<std::uint64_t> bits;
    for (const double v : values) {
        bits.push_back(bit_copy<std::uint64_t>(v));
    }
    return bits;
}

// The steady state of the discrete Riccati equation of each filter, K1 first,
// from scipy 1.10.1 (numpy 1.24.2, Debian 12's python3-scipy):
//   X = scipy.linalg.solve_discrete_are(phi.T, H.T, Q, R)
//   K = X @ H.T @ inv(H @ X @ H.T + R)
// with T = 1 / sample rate, phi = [[1, T, T*T/2], [0, 1, T], [0, 0, 1]],
// Q = diag(0, 0, model variance); for altfil32 H = [[1, 0, 0], [0, 0, 1]],
// R = diag(pressure noise^2, accel noise^2), model variance = accel noise^2 /
// ratio; for altfil31 H = [[1, 0, 0]], R = noise^2, model variance =
// noise^2 / ratio. X satisfies the recursion X = phi (I - K H) X phi.T + Q to
// a relative residual below 5e-14 in every case.
struct steady_state_case {
    std::vector<const char*> arguments;
    std::vector<double> gains;
    double tolerance;  // of each settled gain, relative
};

const steady_state_case two_sensor_steady_states[] = {
    {{"20", "6", "15", "100"},
     {0.043200046102622534, 0.019414301748260192, 0.0023012421790479533, 0.014382763619049709,
      0.042162086781569554, 0.09493386531510134},
     1e-10},
    {{"1000", "0.5", "3", "1000"},
     {0.00057716042203181819, 0.00016661772539275913, 8.3553386158803155e-07, 3.0079219017169138e-05,
      0.0009687121668894074, 0.031126728791409791},
     5e-6},  // stops at a turning point, see stops_where_an_oscillating_approach_turns
    {{"1", "6", "15", "100"},
     {0.46954385453982972, 0.14996245170727773, 0.023412419226219224, 0.14632762016387016, 0.1207826149810628,
      0.051308724953475243},
     1e-10},
    {{"100", "1", "10", "10"},
     {0.0044620410192527599, 0.00099774349974931392, 2.2982801595168385e-06, 0.0002298280159516838,
      0.0072975852656046751, 0.27015621073630136},
     1e-8},
};

const steady_state_case single_sensor_steady_states[] = {
    {{"100", "15", "2000"}, {0.025814176561959872, 0.033755697657051179, 0.022070181506259733}, 1e-10},
    {{"100", "1", "1"}, {0.088653202262040098, 0.41141784927711611, 0.95464485424613843}, 1e-10},
    {{"1", "1", "1"}, {0.86431794085374325, 0.79796229043288114, 0.36835045696490798}, 1e-10},
    {{"10", "2", "50"}, {0.20107831973511248, 0.22546605820007248, 0.12640582900047351}, 1e-10},
};

template <class Filter>
void expect_near_steady_state(const Filter& filter, const steady_state_case& c) {
    const std::vector<double> gains = by_name(filter.gain());
    for (std::size_t k = 0; k < c.gains.size(); ++k) {
        EXPECT_NEAR(gains[k] / c.gains[k], 1.0, c.tolerance) << "K" << k + 1;
    }
}

template <class Filter>
void expect_steady_state(const Filter& start, const steady_state_case& c) {
    const settling_run<Filter> run = run_until_settled(start);
    ASSERT_TRUE(run.settled());
    expect_near_steady_state(run.current(), c);
}

TEST(settling_run, two_sensor_gains_settle_at_the_steady_state) {
    for (const steady_state_case& c : two_sensor_steady_states) {
        SCOPED_TRACE(c.arguments[0]);
        expect_steady_state(two_sensor_start(c.arguments), c);
    }
}

TEST(settling_run, single_sensor_gains_settle_at_the_steady_state) {
    for (const steady_state_case& c : single_sensor_steady_states) {
        SCOPED_TRACE(c.arguments[0]);
        expect_steady_state(single_sensor_start(c.arguments), c);
    }
}

// The report is made where the program's own run ends, from the same filter.
// (The bound leaves room for the longest of these reports, 99 890 passes.)
TEST(settling_run, report_passes_are_the_programs) {
    constexpr std::int32_t bound = 200'000;
    const std::vector<std::vector<const char*>> two_sensor_lists{
        {"20", "6", "15", "100"}, {"1", "6", "15", "100"}, {"-20", "6", "15", "100"}, {"0", "6", "15", "100"},
        {"20", "6", "0", "100"},  {"20", "0", "15", "100"}, {"20", "6", "15", "0"},  {"1e300", "6", "15", "100"}};
    for (const auto& arguments : two_sensor_lists) {
        SCOPED_TRACE(arguments[0]);
        const two_sensor_result expected = run_two_sensor_iteration(two_sensor_inputs_from(arguments));
        const auto run = run_until_settled(two_sensor_start(arguments), bound);
        EXPECT_EQ(run.at_report().iterations(), expected.iterations);
        EXPECT_EQ(run.at_report().converged(), expected.converged);
        EXPECT_EQ(bits_of(run.at_report().gain().in_row_order()), bits_of(expected.gain.in_row_order()));
        EXPECT_EQ(bits_of(run.at_report().p_estimate().in_row_order()), bits_of(expected.p_estimate.in_row_order()));
    }
    const std::vector<std::vector<const char*>> single_sensor_lists{
        {"100", "15", "2000"}, {"100", "1", "1"}, {"1", "1", "1"},      {"-100", "15", "2000"},
        {"0", "15", "2000"},   {"100", "15", "0"}, {"100", "15", "-100"}, {"1e300", "15", "100"}};
    for (const auto& arguments : single_sensor_lists) {
        SCOPED_TRACE(arguments[0]);
        const single_sensor_result expected = run_single_sensor_iteration(single_sensor_inputs_from(arguments));
        const auto run = run_until_settled(single_sensor_start(arguments), bound);
        EXPECT_EQ(run.at_report().iterations(), expected.iterations);
        EXPECT_EQ(run.at_report().converged(), expected.converged);
        EXPECT_EQ(bits_of(run.at_report().gain().in_row_order()), bits_of(expected.gain.in_row_order()));
    }
}

// The example of a report that ends while gains still fall: 179 passes with
// K1 = 0.010946. The gains approach their steady state in a damped
// oscillation, and at pass 24 482 all of them turn at once, so that pass
// changes none by more than one part in 10^12: the continuation stops there,
// with K1 1.5e-6 above the steady state. Passes beyond it would still bring
// the gains within 1e-10 of it.
TEST(settling_run, stops_where_an_oscillating_approach_turns) {
    const auto run = run_until_settled(two_sensor_start({"1000", "0.5", "3", "1000"}));
    EXPECT_EQ(run.at_report().iterations(), 179);
    EXPECT_NEAR(run.at_report().gain()(0, 0), 0.010946, 5e-7);
    ASSERT_TRUE(run.settled());
    EXPECT_EQ(run.current().iterations(), 24482);
    EXPECT_NEAR(run.current().gain()(0, 0), 0.0005771613, 5e-11);

    const steady_state_case& steady = two_sensor_steady_states[1];
    two_sensor_filter beyond = run.current();
    for (int pass = 0; pass < 100'000; ++pass) {
        beyond.pass();
    }
    expect_near_steady_state(beyond, {steady.arguments, steady.gains, 1e-10});
}

// Chunks of passes, as the page makes them, end where one run ends.
TEST(settling_run, passes_in_slices_end_as_one_run) {
    const auto whole = run_until_settled(two_sensor_start({"20", "6", "15", "100"}));
    settling_run<two_sensor_filter> sliced(two_sensor_start({"20", "6", "15", "100"}));
    std::int32_t calls = 0;
    std::int32_t seen = 0;
    while (sliced.advance(7, [&seen](const two_sensor_filter& f) { seen = f.iterations(); }) !=
           settling_phase::finished) {
        ++calls;
    }
    EXPECT_GT(calls, 10);
    EXPECT_EQ(seen, whole.current().iterations());
    EXPECT_EQ(sliced.at_report().iterations(), whole.at_report().iterations());
    EXPECT_EQ(sliced.current().iterations(), whole.current().iterations());
    EXPECT_EQ(bits_of(sliced.current().gain().in_row_order()), bits_of(whole.current().gain().in_row_order()));
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(sliced.last_change(i), whole.last_change(i));
    }
}

// The last pass changed no gain; the pass before it changed one at least.
TEST(settling_run, last_changes_end_one_pass_before_the_settling_pass) {
    const auto run = run_until_settled(single_sensor_start({"100", "15", "2000"}));
    ASSERT_TRUE(run.settled());
    ASSERT_GT(run.current().iterations(), run.at_report().iterations());
    std::int32_t latest = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_GE(run.last_change(i), 1);
        EXPECT_LT(run.last_change(i), run.current().iterations());
        latest = std::max(latest, run.last_change(i));
    }
    EXPECT_EQ(latest, run.current().iterations() - 1);
}

// NaN gains that stay NaN have settled: no pass is added to altfil32's 100;
// altfil31 ends after its first pass, which always counts as a change, so
// one pass follows it.
TEST(settling_run, nan_gains_settle_at_once) {
    const auto two = run_until_settled(two_sensor_start({"0", "6", "15", "100"}));
    EXPECT_TRUE(two.settled());
    EXPECT_EQ(two.at_report().iterations(), 100);
    EXPECT_EQ(two.current().iterations(), 100);
    const auto one = run_until_settled(single_sensor_start({"0", "15", "2000"}));
    EXPECT_TRUE(one.settled());
    EXPECT_EQ(one.at_report().iterations(), 1);
    EXPECT_EQ(one.current().iterations(), 2);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(std::isnan(one.current().gain()(i, 0)));
        EXPECT_EQ(one.last_change(i), 1);
    }
}

// Report and continuation together make at most the bound's passes.
TEST(settling_run, the_pass_bound_ends_the_continuation) {
    const auto run = run_until_settled(two_sensor_start({"1000", "0.5", "3", "1000"}), 1000);
    EXPECT_EQ(run.at_report().iterations(), 179);
    EXPECT_EQ(run.current().iterations(), 1000);
    EXPECT_FALSE(run.settled());
    EXPECT_EQ(run.phase(), settling_phase::finished);

    // A report stopped at the bound: nothing follows it.
    const auto bounded = run_until_settled(two_sensor_start({"-2538.47", "1.98237e+15", "0.405919", "1.54504e-08"}), 5000);
    EXPECT_FALSE(bounded.at_report().converged());
    EXPECT_EQ(bounded.at_report().iterations(), 5000);
    EXPECT_EQ(bounded.current().iterations(), 5000);
    EXPECT_FALSE(bounded.settled());
}

// A filter whose state walks a known path into a cycle: steps 0 .. tail - 1
// once, then tail .. tail + period - 1 round and round, each step its own
// gains and covariance. Its report's run ends at step `converged_at`.
struct walking_filter {
    std::int32_t tail = 0;
    std::int32_t period = 1;
    std::int32_t converged_at = -1;

    std::int32_t step = 0;
    std::int32_t passes = 0;
    std::int32_t made = 0;
    matrix3 covariance;
    matrix<3, 2> gains;

    void pass() {
        ++made;
        ++passes;
        step = step + 1 < tail + period ? step + 1 : tail;
        covariance(0, 0) = step;
        for (std::size_t k = 0; k < 6; ++k) {
            gains.elements[k] = 1.0 + 0.001 * static_cast<double>((step * 7 + static_cast<std::int32_t>(k)) % 13);
        }
    }
    bool converged() const { return step == converged_at; }
    std::int32_t iterations() const { return passes; }
    const matrix3& p_estimate() const { return covariance; }
    const matrix<3, 2>& gain() const { return gains; }
    void count_repeated_passes(std::int32_t n) { passes += n; }
};

// The same run, every pass made: the report's passes to the end condition
// or the bound, then the continuation while some gain changes.
struct made_run {
    walking_filter filter;
    std::int32_t report_passes = 0;
    std::array<std::int32_t, 6> last_change{};
    bool settled = false;
};
made_run every_pass_made(walking_filter filter, std::int32_t bound) {
    made_run run;
    std::array<double, 6> previous{};
    bool changed = true;
    bool reporting = true;
    while (filter.iterations() < bound) {
        filter.pass();
        changed = false;
        for (std::size_t k = 0; k < 6; ++k) {
            if (filter.iterations() == 1 || gain_changed(filter.gains.elements[k], previous[k])) {
                run.last_change[k] = filter.iterations();
                changed = true;
            }
            previous[k] = filter.gains.elements[k];
        }
        if (reporting && (filter.converged() || filter.iterations() >= bound)) {
            reporting = false;
            run.report_passes = filter.iterations();
        }
        if (!reporting && !changed) {
            run.settled = true;
            break;
        }
    }
    if (reporting) {
        run.report_passes = filter.iterations();
    }
    run.filter = filter;
    return run;
}

// Whole rounds of a repeating state, counted in the report's passes or in
// the continuation, end the run where making every pass ends it, with the
// same last changes, gains and pass count.
TEST(settling_run, counted_rounds_end_where_every_pass_made_ends) {
    struct walk_case {
        std::int32_t tail;
        std::int32_t period;
        std::int32_t converged_at;  // -1: never, the report runs to the bound
        std::int32_t bound;
    };
    const walk_case cases[] = {
        {0, 2, -1, 1'000'000},      // the bounded altfil32 run's shape: a report to the bound
        {10, 3, 5, 1'000'000},      // the report ends, then the continuation comes round
        {10, 3, 5, 1'000'001},
        {200, 7, 150, 99'999},
        {10, 64, 5, 500'000},       // the longest round counted
        {10, 65, 5, 200'000},       // a longer one, made pass by pass
        {300, 1000, 100, 20'000},   // a round longer than the passes left: never found
    };
    for (const walk_case& c : cases) {
        walking_filter start;
        start.tail = c.tail;
        start.period = c.period;
        start.converged_at = c.converged_at;
        const made_run expected = every_pass_made(start, c.bound);
        const settling_run<walking_filter> run = run_until_settled(start, c.bound);
        SCOPED_TRACE(::testing::Message() << "tail " << c.tail << ", period " << c.period << ", bound " << c.bound);
        EXPECT_EQ(run.at_report().iterations(), expected.report_passes);
        EXPECT_EQ(run.current().iterations(), expected.filter.iterations());
        EXPECT_EQ(run.current().step, expected.filter.step);
        EXPECT_EQ(run.settled(), expected.settled);
        for (std::size_t k = 0; k < 6; ++k) {
            EXPECT_EQ(run.last_change(k), expected.last_change[k]) << "gain " << k;
        }
        if (c.period <= settling_run<walking_filter>::remembered_passes && c.tail + c.period < 256) {
            EXPECT_LT(run.current().made, 1000) << "the rounds were counted";
        }
    }
}

}  // namespace
}  // namespace altfil
