// A flight log as the page opens it: the columns and units chosen, the
// summary and suggestion of altfil-design log, and charts' series of a
// bounded number of points that keep every extreme.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "tests/design/log/support/flight_simulator.hpp"
#include "web/session/page_log.hpp"

namespace altfil::web {
namespace {

using design::testing::flight_setup;
using design::testing::simulate_flight;

TEST(page_log, reads_chooses_and_replays_a_simulated_flight) {
    flight_setup setup;
    setup.acceleration_column = true;
    setup.pressure_column = true;
    const auto flight = simulate_flight(setup);
    const page_log log = open_log("flight.csv", flight.csv, {});
    ASSERT_TRUE(log.ok) << log.error;
    EXPECT_EQ(log.headers, (std::vector<std::string>{"Time (s)", "Altitude (ft)", "Pressure (Pa)", "Acceleration (g)"}));
    // Both altitude columns found; the altitude read from the altitude one.
    EXPECT_EQ(log.chosen, (std::array<std::size_t, 4>{1, 2, 3, 4}));
    EXPECT_FALSE(log.altitude_from_pressure);
    EXPECT_EQ(log.units[3], "g");
    EXPECT_EQ(log.program, "altfil32");
    ASSERT_EQ(log.arguments.size(), 4U);
    EXPECT_EQ(log.arguments[0], "20");
    EXPECT_NE(log.summary.find("flight.csv: "), std::string::npos);
    EXPECT_EQ(log.json.rfind("{\"file\":\"flight.csv\"", 0), 0U) << log.json.substr(0, 40);
    for (std::size_t set = 0; set < 3; ++set) {
        EXPECT_EQ(log.altitude[set].time.size(), log.measured_altitude.time.size());
        EXPECT_EQ(log.velocity[set].value.size(), log.velocity[set].time.size());
    }

    // The pressure column chosen by name, the ratio given: altfil32 still,
    // with the given ratio and no suggestion.
    page_log_options options;
    options.pressure_column = "Pressure";
    options.ratio = "100";
    const page_log by_pressure = open_log("flight.csv", flight.csv, options);
    ASSERT_TRUE(by_pressure.ok) << by_pressure.error;
    EXPECT_TRUE(by_pressure.altitude_from_pressure);
    EXPECT_EQ(by_pressure.chosen[2], 3U);
    EXPECT_EQ(by_pressure.arguments.back(), "100");
}

TEST(page_log, says_what_is_wrong) {
    struct bad_case {
        std::string text;
        page_log_options options;
    };
    page_log_options unknown_unit;
    unknown_unit.time_unit = "fortnights";
    page_log_options missing_column;
    missing_column.altitude_column = "9";
    const auto flight = simulate_flight(flight_setup{});
    const std::vector<bad_case> cases{
        {"", {}},
        {"Time,Altitude\n0,1\n0.05,x\n", {}},
        {flight.csv, unknown_unit},
        {flight.csv, missing_column},
    };
    for (const bad_case& c : cases) {
        const page_log log = open_log("bad.csv", c.text, c.options);
        EXPECT_FALSE(log.ok);
        EXPECT_FALSE(log.error.empty());
        EXPECT_EQ(log.error.find('\n'), std::string::npos) << log.error;
    }
}

// A long series comes down to the bound, in time order, its least and
// greatest values kept; a short one stays as it is.
TEST(page_log, bounded_series_keep_the_extremes) {
    std::vector<double> time;
    std::vector<double> value;
    for (int i = 0; i < 100'000; ++i) {
        time.push_back(i * 0.01);
        value.push_back(std::sin(i * 0.001) + (i == 54'321 ? 5.0 : 0.0) - (i == 7 ? 3.0 : 0.0));
    }
    value[80'000] = std::numeric_limits<double>::quiet_NaN();
    const time_series s = bounded_series(time, value);
    ASSERT_LE(s.time.size(), series_points);
    ASSERT_EQ(s.time.size(), s.value.size());
    EXPECT_TRUE(std::is_sorted(s.time.begin(), s.time.end()));
    EXPECT_EQ(*std::max_element(s.value.begin(), s.value.end()), value[54'321]);
    EXPECT_EQ(*std::min_element(s.value.begin(), s.value.end()), value[7]);
    EXPECT_TRUE(std::none_of(s.value.begin(), s.value.end(), [](double v) { return std::isnan(v); }));

    const std::vector<double> few_time{0, 1, 2};
    const std::vector<double> few{3, 1, 2};
    EXPECT_EQ(bounded_series(few_time, few).value, few);
}

}  // namespace
}  // namespace altfil::web
