// The gain sets of a program's run: the report's own gains, the settled
// ones of the continuation, and the fixed-point ones the report's bytes hold.

#include "design/gains/program_gains.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "altfil31/single_sensor_program.hpp"
#include "altfil32/two_sensor_program.hpp"
#include "filter/settling_run.hpp"
#include "program/descriptor.hpp"

namespace altfil::design {
namespace {

// The HI and LO values of the report's fixed-point lines, K1 first.
std::vector<std::pair<std::uint32_t, std::uint32_t>> report_bytes(const std::string& report) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> bytes;
    // k has no upper limit here: the search ends at the first number whose HI or LO label is
    // absent, so the count of pairs comes from the report itself, and a report without such lines
    // gives an empty vector.
    for (int k = 1;; ++k) {
        std::string hi_label = "K";
        hi_label += std::to_string(k);
        std::string lo_label = hi_label;
        hi_label += "_HI = ";
        lo_label += "_LO = ";
        const std::size_t hi = report.find(hi_label);
        const std::size_t lo = report.find(lo_label);
        if (hi == std::string::npos || lo == std::string::npos) {
            return bytes;
        }
        // stoul reads base 16 and stops at the first character that is no hexadecimal digit, so
        // the substring may run on to the report's end.
        bytes.emplace_back(std::stoul(report.substr(hi + hi_label.size()), nullptr, 16),
                           std::stoul(report.substr(lo + lo_label.size()), nullptr, 16));
    }
}

// Bit patterns make a NaN equal to the same NaN and tell -0.0 from 0.0. Comparing the doubles
// themselves would do neither, and some inputs below give NaN gains.
std::vector<std::uint64_t> bits(const std::vector<double>& values) {
    std::vector<std::uint64_t> b;
    for (const double v : values) {
        b.push_back(std::bit_cast<std::uint64_t>(v));
    }
    return b;
}

// Runs the same texts by name and through the types of P directly, then requires the same text,
// status, passes and gains to the last bit.
template <class P>
void expect_as_the_program(const std::vector<std::string>& texts) {
    std::vector<const char*> pointers;
    for (const std::string& t : texts) {
        pointers.push_back(t.c_str());
    }
    const std::optional<program_gains> run = run_program_named(P::name, texts);
    // A failed ASSERT returns from this helper only, before run is dereferenced; the caller's loop
    // goes on to its next list.
    ASSERT_TRUE(run);
    SCOPED_TRACE(run->output.substr(0, 40));
    const finished_report expected = finished_report_of<P>(pointers);
    EXPECT_EQ(run->output, expected.text);
    EXPECT_EQ(run->status, report_status(expected));

    // The report's gains, as the program's filter ends with them, and the
    // continuation's.
    const typename P::inputs inputs = P::inputs_from(pointers);
    const auto settled = run_until_settled(typename P::filter(inputs));
    const auto by_name = [](const typename P::gains& g) {
        const auto named = gains_by_name<P>(g);
        return std::vector<double>(named.begin(), named.end());
    };
    EXPECT_EQ(bits(run->reported), bits(by_name(settled.at_report().gain())));
    EXPECT_EQ(bits(run->settled), bits(by_name(settled.current().gain())));
    EXPECT_EQ(run->settled_passes, settled.current().iterations());
    EXPECT_EQ(run->passes, settled.at_report().iterations());

    // The fixed-point gains are what the report's bytes hold.
    const auto bytes = report_bytes(run->output);
    ASSERT_EQ(bytes.size(), run->fixed_point.size());
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        const double g = run->reported[k];
        // Only a gain in [0, 1) has a 16-bit fraction. K1 = 0.0267083488 times 65536 is 1750.36,
        // and its bytes 6 and d6 hold 6 * 256 + 214 = 1750, so 1750 / 65536 is expected, exact in
        // a double. A NaN fails both comparisons and reaches the other branch; a negative gain or
        // one of 1 or more takes neither.
        if (g >= 0.0 && g < 1.0) {
            EXPECT_EQ(run->fixed_point[k], (bytes[k].first * 256.0 + bytes[k].second) / 65536.0) << "K" << k + 1;
        } else if (std::isnan(g)) {
            EXPECT_TRUE(std::isnan(run->fixed_point[k]));
        }
    }
}

TEST(program_gains, are_the_programs_own) {
    const std::vector<std::vector<std::string>> two_sensor{
        {"20", "6", "15", "100"}, {"1000", "0.5", "3", "1000"}, {"-20", "6", "15", "100"}, {"0", "6", "15", "100"}};
    for (const auto& texts : two_sensor) {
        expect_as_the_program<two_sensor_program>(texts);
    }
    const std::vector<std::vector<std::string>> single_sensor{
        {"100", "15", "2000"}, {"100", "1", "1"}, {"-100", "15", "2000"}, {"100", "15", "0"}};
    for (const auto& texts : single_sensor) {
        expect_as_the_program<single_sensor_program>(texts);
    }
}

TEST(program_gains, a_wrong_count_is_the_usage_line_and_another_name_no_program) {
    const std::vector<std::string> three{"20", "6", "15"};
    // A known name with a wrong count still gives a run, holding the usage line and no report. An
    // unknown name gives an empty optional, and the case of the letters counts.
    const std::optional<program_gains> run = run_program_named("altfil32", three);
    ASSERT_TRUE(run);
    EXPECT_FALSE(run->has_report);
    EXPECT_EQ(run->status, 1);
    EXPECT_EQ(run->output, two_sensor_program::usage);
    EXPECT_TRUE(run->reported.empty());
    EXPECT_FALSE(run_program_named("ALTFIL32", three));
    EXPECT_FALSE(run_program_named("altfil33", three));
}

TEST(program_gains, texts_end_at_a_nul_as_on_a_command_line) {
    // The length 8 keeps the nul and the four letters after it; without it the string would
    // already end at the nul and leave nothing to cut.
    const std::vector<std::string> texts{std::string("100\0junk", 8), "15", "2000"};
    // With false as the third argument the settled set stays empty, yet the report's passes are
    // still counted.
    const std::optional<program_gains> run = run_program_named("altfil31", texts, false);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->arguments[0], "100");
    EXPECT_EQ(run->passes, 252);
    EXPECT_TRUE(run->settled.empty());
}

TEST(program_gains, names_of_the_sets) {
    for (const gain_kind kind : {gain_kind::reported, gain_kind::settled, gain_kind::fixed_point}) {
        EXPECT_EQ(gain_kind_named(name_of(kind)), kind);
    }
    // The JSON output spells this set "fixed-point"; the enumerator's spelling with an underscore
    // must not be accepted.
    EXPECT_FALSE(gain_kind_named("fixed_point"));
    EXPECT_FALSE(gain_kind_named(""));
}

}  // namespace
}  // namespace altfil::design
