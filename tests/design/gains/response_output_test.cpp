// What altfil-design writes of a run: the response of its sets as JSON, and
// a sweep's lines, against the library's figures and the programs' reports.

#include "design/report/response_output.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace altfil::design {
namespace {

using json = nlohmann::json;

// The count of texts picks the program: four run altfil32, any other count altfil31, so a list of
// two reaches altfil31 as a wrong count. Both names are known, so the optional holds a run.
program_gains run_of(const std::vector<std::string>& texts) {
    return *run_program_named(texts.size() == 4 ? "altfil32" : "altfil31", texts);
}

TEST(response_output, json_holds_every_set_with_the_librarys_figures) {
    const program_gains run = run_of({"100", "15", "2000"});
    const std::vector<set_response> sets = responses_of(run);
    const json out = json::parse(response_json(run, sets));
    EXPECT_EQ(out["program"], "altfil31");
    EXPECT_EQ(out["arguments"], json::array({"100", "15", "2000"}));
    EXPECT_EQ(out["status"], 0);
    EXPECT_EQ(out["passes"], 252);
    // An ASSERT, since the loop indexes by s. The JSON sets must stand in the same order as the
    // responses they are paired with.
    ASSERT_EQ(out["sets"].size(), 3U);
    const char* names[] = {"reported", "settled", "fixed-point"};
    for (std::size_t s = 0; s < 3; ++s) {
        const json& set = out["sets"][s];
        EXPECT_EQ(set["gains"], names[s]);
        // Compared exactly: this holds only if the JSON writes enough digits for each double to be
        // read back as the same double.
        EXPECT_EQ(set["values"].get<std::vector<double>>(), run.gains(sets[s].kind));
        EXPECT_EQ(set["stable"], sets[s].analysis.stable);
        EXPECT_EQ(set["poles"].size(), 3U);
        EXPECT_EQ(set["poles"][0][0].get<double>(), sets[s].analysis.poles->pole[0].real());
        // The dereferences here and below need a rise time, a settling time and a bandwidth to
        // exist, as they do for 100 15 2000.
        EXPECT_EQ(set["step"]["rise_time"].get<double>(), *sets[s].analysis.step->rise_time);
        EXPECT_EQ(set["step"]["overshoot"].get<double>(), sets[s].analysis.step->overshoot);
        EXPECT_EQ(set["step"]["settling_time"].get<double>(), *sets[s].analysis.step->settling_time);
        EXPECT_EQ(set["step"]["velocity_peak"].get<double>(), sets[s].analysis.step->peak_velocity);
        EXPECT_EQ(set["bandwidth"].get<double>(), *sets[s].analysis.bandwidth);
        EXPECT_EQ(set["noise"]["altitude"].get<double>(), sets[s].analysis.noise->standard_deviation[0]);
    }
}

TEST(response_output, gains_that_are_no_numbers_give_nulls) {
    const program_gains run = run_of({"0", "6", "15", "100"});
    const json out = json::parse(response_json(run, responses_of(run)));
    EXPECT_EQ(out["status"], 4);
    // JSON has no NaN, so such values must come out as null, while stable is still a plain false.
    for (const json& set : out["sets"]) {
        for (const json& value : set["values"]) {
            EXPECT_TRUE(value.is_null());
        }
        EXPECT_EQ(set["stable"], false);
        EXPECT_TRUE(set["step"].is_null());
        EXPECT_TRUE(set["bandwidth"].is_null());
    }
}

// The bytes a sweep gives are the report's lines.
TEST(response_output, sweep_lines_hold_the_reports_bytes) {
    const std::vector<std::vector<std::string>> lists{
        {"20", "6", "15", "100"}, {"-20", "6", "15", "100"}, {"0", "6", "15", "100"}, {"100", "1", "1"},
        {"-100", "15", "2000"}};
    int line = 0;
    for (const auto& texts : lists) {
        const program_gains run = run_of(texts);
        const json out = json::parse(sweep_json(++line, run, {gain_kind::reported, gain_kind::settled}));
        EXPECT_EQ(out["line"], line);
        EXPECT_EQ(out["status"], run.status);
        EXPECT_EQ(out["passes"], run.passes);
        ASSERT_EQ(out["sets"].size(), 2U);
        // The reported set comes first because the call lists it first, and its bytes are the ones
        // the report prints.
        const json& bytes = out["sets"][0]["bytes"];
        for (std::size_t k = 0; k < bytes.size(); ++k) {
            std::string name = "K";
            name += std::to_string(k + 1);
            // Both lines are searched for as one text, so K1's LO line must directly follow its HI
            // line. The line break after each value keeps a short value from matching the start of
            // a longer one.
            std::string lines = name;
            lines += "_HI = ";
            lines += bytes[k][0].get<std::string>();
            lines += "\n";
            lines += name;
            lines += "_LO = ";
            lines += bytes[k][1].get<std::string>();
            lines += "\n";
            EXPECT_NE(run.output.find(lines), std::string::npos) << lines;
        }
    }
    // Two texts are a wrong count: status 1, null passes and no sets, although the reported set
    // was asked for.
    const program_gains wrong = run_of({"1", "2"});
    const json out = json::parse(sweep_json(9, wrong, {gain_kind::reported}));
    EXPECT_EQ(out["status"], 1);
    EXPECT_TRUE(out["passes"].is_null());
    EXPECT_TRUE(out["sets"].empty());
    // A line that could not be split into arguments has no run, so its status is null and only its
    // number places it.
    const json error = json::parse(sweep_error_json(3, "a single quote is not closed"));
    EXPECT_EQ(error["line"], 3);
    EXPECT_TRUE(error["status"].is_null());
}

}  // namespace
}  // namespace altfil::design
