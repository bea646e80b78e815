// The C header's names, its comments and its refusal of gains that have no
// 16-bit fraction. (tests/design/cli compiles it as C and C++.)

#include "design/gains/c_header.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace altfil::design {
namespace {

TEST(c_header, a_prefix_begins_a_c_name) {
    for (const char* good : {"ALTFIL_", "_", "a", "My_Gains2_", ""}) {
        EXPECT_TRUE(is_name_prefix(good)) << good;
    }
    for (const char* bad : {"2FAST_", "A-B", "A B", "A\n#define X", "K*/", "é_"}) {
        EXPECT_FALSE(is_name_prefix(bad)) << bad;
    }
}

// The number of times `part` occurs in `text`.
std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

TEST(c_header, texts_in_its_comments_cannot_end_them) {
    const std::vector<std::string> texts{"20*/ int x; /*", "6", "15\n#error", "100"};
    const std::optional<program_gains> run = run_program_named("altfil32", texts);
    ASSERT_TRUE(run && run->has_report);
    c_header_options options;
    options.command = "altfil-design header altfil32 '20*/ int x; /*' 6 '15\n#error' 100";
    const c_header header = make_c_header({{&*run, ""}}, options);
    // One comment at the top, one for each of the six fractions' roles and
    // one after #endif, each closed once.
    EXPECT_EQ(count(header.text, "*/"), 8U);
    EXPECT_EQ(count(header.text, "\n#error"), 0U);
    EXPECT_NE(header.text.find("15\\x0a#error"), std::string::npos);
    EXPECT_FALSE(header.has_error);
}

TEST(c_header, a_gain_without_a_fraction_is_an_error_in_the_header) {
    const std::vector<std::vector<std::string>> lists{
        {"0", "6", "15", "100"},     // NaN gains
        {"100", "1", "1"},           // K3 = 1.07: 1 or more
        {"-100", "15", "2000"},      // K2 negative
    };
    for (const auto& texts : lists) {
        const std::optional<program_gains> run = run_program_named(texts.size() == 4 ? "altfil32" : "altfil31", texts);
        ASSERT_TRUE(run && run->has_report);
        const c_header header = make_c_header({{&*run, ""}}, c_header_options{});
        EXPECT_TRUE(header.has_error) << texts[0];
        EXPECT_NE(header.text.find("#error \"ALTFIL_K"), std::string::npos) << texts[0];
    }
    const std::optional<program_gains> good = run_program_named("altfil31", std::vector<std::string>{"100", "15", "2000"});
    const c_header header = make_c_header({{&*good, ""}}, c_header_options{});
    EXPECT_FALSE(header.has_error);
    // K1 = 0.0267083488: the report's bytes 6 and d6.
    EXPECT_NE(header.text.find("#define ALTFIL_K1 0x06D6u"), std::string::npos) << header.text;
    EXPECT_NE(header.text.find("#define ALTFIL_K1_VALUE 0.026708348777183262\n"), std::string::npos);
}

}  // namespace
}  // namespace altfil::design
