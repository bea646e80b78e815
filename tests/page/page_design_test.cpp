// What the design tools say of the page's run: the same as they say of the
// design program's own run of the same arguments, its settled gains being
// the page's.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/gains/c_header.hpp"
#include "design/gains/program_gains.hpp"
#include "design/report/response_output.hpp"
#include "web/session/page_design.hpp"

namespace altfil::web {
namespace {

std::unique_ptr<page_calculation> finished(std::string_view program, const std::vector<std::string>& texts) {
    auto calculation = start_calculation(program, texts, 10'000'000);
    while (calculation->advance(100'000) != 2) {
    }
    return calculation;
}

TEST(page_design, answers_as_the_design_program_does) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> runs{
        {"altfil32", {"20", "6", "15", "100"}},
        {"altfil32", {"1000", "0.5", "3", "1000"}},
        {"altfil31", {"100", "15", "2000"}},
        {"altfil32", {"abc", "6", "15", "100"}},
        {"altfil32", {"-2538.47", "1.98237e+15", "0.405919", "1.54504e-08"}},
    };
    for (const auto& [program, texts] : runs) {
        SCOPED_TRACE(program + " " + texts[0]);
        const auto calculation = finished(program, texts);
        const std::optional<page_design> answers = design_of(program, texts, *calculation);
        ASSERT_TRUE(answers.has_value());
        const std::optional<design::program_gains> own = design::run_program_named(program, texts, true);
        ASSERT_TRUE(own.has_value());
        EXPECT_EQ(answers->response_json, design::response_json(*own, design::responses_of(*own)));
        design::c_header_options options;
        options.command = "altfil-design header " + program;
        for (const std::string& t : texts) {
            options.command += " " + t;
        }
        const design::c_header header = design::make_c_header({{&*own, ""}}, options);
        EXPECT_EQ(answers->header, header.text);
        EXPECT_EQ(answers->header_has_error, header.has_error);
        ASSERT_EQ(answers->settled_bytes.size(), own->settled.size());
    }
}

// Each stable set's curve starts at rest, runs forward in time, ends within
// 2 % of the step (it is drawn past the settling time) and keeps to the
// bound on its points; an unstable or NaN set has none.
TEST(page_design, step_curves) {
    const auto calculation = finished("altfil32", {"20", "6", "15", "100"});
    const auto answers = design_of("altfil32", std::vector<std::string>{"20", "6", "15", "100"}, *calculation);
    ASSERT_TRUE(answers.has_value());
    for (const step_curve& curve : answers->step) {
        ASSERT_GT(curve.time.size(), 20U);
        ASSERT_LE(curve.time.size(), step_curve_points + 1);
        ASSERT_EQ(curve.time.size(), curve.altitude.size());
        EXPECT_EQ(curve.time[0], 0.0);
        EXPECT_EQ(curve.altitude[0], 0.0);
        EXPECT_TRUE(std::is_sorted(curve.time.begin(), curve.time.end()));
        EXPECT_NEAR(curve.altitude.back(), 1.0, 0.02);
    }
    // The settled gains' bytes as the report prints bytes: K1 0.0432000461
    // is 0x0B0F / 65536 and a bit (altfil-design header --settled).
    EXPECT_EQ(answers->settled_bytes[0][0], "b");
    EXPECT_EQ(answers->settled_bytes[0][1], "f");
    const auto nan_run = finished("altfil32", {"abc", "6", "15", "100"});
    const auto nan_answers = design_of("altfil32", std::vector<std::string>{"abc", "6", "15", "100"}, *nan_run);
    ASSERT_TRUE(nan_answers.has_value());
    EXPECT_TRUE(nan_answers->header_has_error);
    for (const step_curve& curve : nan_answers->step) {
        EXPECT_TRUE(curve.time.empty());
    }
    EXPECT_EQ(nan_answers->settled_bytes[0][0], "80000000");
    EXPECT_FALSE(design_of("altfil32", std::vector<std::string>{"5"}, *finished("altfil32", {"5"})).has_value());
}

}  // namespace
}  // namespace altfil::web
