// Logs that cannot be read: each gives an error of its kind with a one-line
// message naming the line and column, never a crash, and a huge line is
// refused after reading no more than the bound on a line and a chunk.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "design/log/decimal_number.hpp"
#include "design/log/flight_log.hpp"

namespace altfil::design {
namespace {

// One row of the table: a log's text, a change to the default options, and the error expected.
// Lines and columns count from 1; a 0 means that the error has no single line or column.
struct error_case {
    const char* name;
    std::string text;
    std::function<void(log_options&)> options;
    log_error_kind kind;
    std::size_t line;
    std::size_t column;
    const char* message;  // a part of it
};

// Stands for the default options. An empty std::function would throw when the test calls it.
void no_options(log_options&) {}

const std::string header = "time,altitude\n";
std::string rows(int count, double step = 1.0) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += std::to_string(i * step) + "," + std::to_string(i) + "\n";
    }
    return text;
}

std::vector<error_case> error_cases() {
    using k = log_error_kind;
    return {
        {"empty_file", "", no_options, k::empty, 0, 0, "empty"},
        {"blank_lines_only", "\n \r\n\t\n", no_options, k::empty, 0, 0, "blank lines only"},
        {"header_without_rows", header + "\n\n", no_options, k::empty, 0, 0, "line 1: a header and no rows"},
        {"nul_bytes", header + "0,1\n" + std::string("\x01\x00\x02", 3), no_options, k::binary, 3, 0,
         "line 3: byte 0x01 is not text"},
        {"utf16", std::string("\xFF\xFEt\0i\0m\0e\0", 10), no_options, k::binary, 1, 0, "UTF-16"},
        {"not_a_number", header + "0,1\n1,1..2\n", no_options, k::not_a_number, 3, 2,
         "line 3, column 2 (\"altitude\"): \"1..2\" is not a number"},
        {"not_a_time", header + rows(4) + "abc,1\n", no_options, k::not_a_number, 6, 1, "\"abc\" is not a number"},
        {"infinity_is_no_number", header + "0,inf\n", no_options, k::not_a_number, 2, 2, "\"inf\" is not a number"},
        {"empty_cell", header + "0,1\n1,\n", no_options, k::not_a_number, 3, 2, "the cell is empty"},
        {"decimal_comma_with_commas", header + "0,1\n\"1,5\",2\n", no_options, k::not_a_number, 3, 1,
         "\"1,5\" is not a number"},
        {"missing_cell", "time,altitude,accel\n0,1,2\n1,2\n", no_options, k::missing_column, 3, 3,
         "line 3, column 3 (\"accel\"): missing; the line has 2 cells"},
        {"no_time_column", "when,altitude\n0,1\n", no_options, k::missing_column, 1, 0, "no column is named as a time"},
        {"no_altitude_column", "time,speed\n0,1\n", no_options, k::missing_column, 1, 0,
         "no column is named as an altitude or a pressure"},
        {"named_column_missing", header + rows(6),
         [](log_options& o) { o.altitude_column = column_choice::from_text("baro"); }, k::missing_column, 1, 0,
         "no column is named \"baro\" (the header has: \"time\", \"altitude\")"},
        {"numbered_column_missing", header + rows(6),
         [](log_options& o) { o.altitude_column = column_choice::from_text("9"); }, k::missing_column, 1, 0,
         "column 9 is chosen as the altitude, and the header has 2 columns"},
        {"two_columns_of_one_name", "time,altitude,Altitude\n0,1,1\n", no_options, k::ambiguous_column, 1, 0,
         "column 2 (\"altitude\") and column 3 (\"Altitude\") have the same name; choose the altitude column by number"},
        {"two_columns_of_one_name_chosen_by_it", "time,alt,alt\n0,1,1\n",
         [](log_options& o) { o.altitude_column = column_choice::from_text("ALT"); }, k::ambiguous_column, 1, 0,
         "column 2 (\"alt\") and column 3 (\"alt\") are both named \"ALT\""},
        {"two_names_of_an_altitude", "time,alt,height\n0,1,1\n", no_options, k::ambiguous_column, 1, 0,
         "both name the altitude"},
        {"unknown_unit", "Time (us),altitude\n0,1\n", no_options, k::unknown_unit, 1, 1,
         "line 1, column 1 (\"Time (us)\"): the unit \"us\" is not known"},
        {"too_short", header + rows(6, 0.5), no_options, k::too_short, 0, 0,
         "the log spans 2.5 s in 6 samples; at least 3 s and 4 samples are needed"},
        {"too_few_samples", header + "0,1\n5,1\n10,1\n", no_options, k::too_short, 0, 0, "in 3 samples"},
        {"repeated_times_leave_too_few", header + "0,1\n0,1\n0,2\n0,1\n9,1\n", no_options, k::too_short, 0, 0,
         "in 2 samples"},
        {"too_few_samples_once_resampled", header + "0,1\n1,1\n3,1\n5,1\n", no_options, k::too_short, 0, 0,
         "resampled onto its main step of 2 s, the log has 3 samples; at least 4 are needed"},
        {"pressure_at_zero", "time,pressure\n0,101325\n1,0\n", no_options, k::out_of_range, 3, 2,
         "\"0\" is no pressure"},
        {"huge_time", header + "0,1\n1e300,1\n", no_options, k::out_of_range, 3, 1, "\"1e300\" is out of range"},
        {"unclosed_quote", header + "0,1\n1,\"2\n2,3\n", no_options, k::unclosed_quote, 3, 0,
         "line 3: a quoted field is not closed"},
        {"too_many_rows", header + rows(20), [](log_options& o) { o.max_rows = 10; }, k::too_many_rows, 12, 0,
         "line 12: more than 10 rows"},
        {"line_too_long", header + "0,1\n1," + std::string(300, '1') + "\n",
         [](log_options& o) { o.max_line_bytes = 256; }, k::line_too_long, 3, 0, "line 3 is longer than 256 bytes"},
        {"resampling_past_the_rows", header + "0,1\n0.000001,1\n0.000002,1\n0.000003,1\n1000,1\n",
         [](log_options& o) { o.max_rows = 1000; }, k::too_many_rows, 0, 0,
         "resampled onto its main step of 1e-06 s, the log would have more than 1000 samples"},
        {"altitude_and_pressure_both_chosen", "time,alt,press\n0,1,1\n",
         [](log_options& o) {
             // A text of digits chooses a column by its number, counted from 1, so these are alt
             // and press. Each exists; the error is in choosing both.
             o.altitude_column = column_choice::from_text("2");
             o.pressure_column = column_choice::from_text("3");
         },
         k::bad_option, 1, 0, "an altitude column and a pressure column are both chosen"},
        {"one_column_for_two", header + rows(6),
         [](log_options& o) { o.altitude_column = column_choice::from_text("1"); }, k::bad_option, 1, 1,
         "column 1 is chosen as both the time and the altitude"},
        {"rest_window_outside_the_log", header + rows(20),
         [](log_options& o) { o.rest_window = time_window{100, 200}; }, k::bad_option, 0, 0,
         "the rest window 100:200 s holds fewer than 10 samples (the log runs from 0 to 19 s)"},
        {"rest_window_backwards", header + rows(20), [](log_options& o) { o.rest_window = time_window{5, 1}; },
         k::bad_option, 0, 0, "FROM below TO"},
        {"offset_not_finite", header + rows(20),
         [](log_options& o) { o.acceleration_offset = std::numeric_limits<double>::infinity(); }, k::bad_option, 0,
         0, "acceleration offset"},
    };
}

class log_errors : public ::testing::TestWithParam<error_case> {};

TEST_P(log_errors, are_reported) {
    const error_case& c = GetParam();
    log_options options;
    c.options(options);
    const flight_log log = read_flight_log(c.text, options);
    EXPECT_EQ(log.error.kind, c.kind) << error_kind_name(log.error.kind) << ": " << log.error.message;
    EXPECT_NE(log.error.message.find(c.message), std::string::npos) << log.error.message;
    EXPECT_EQ(log.error.line, c.line) << log.error.message;
    EXPECT_EQ(log.error.column, c.column) << log.error.message;
    // The messages quote cells and headers of the log, and must still stay on one line.
    EXPECT_EQ(log.error.message.find_first_of("\r\n"), std::string::npos) << "one line";
    if (c.line != 0) {
        EXPECT_EQ(log.error.message.rfind("line " + std::to_string(c.line), 0), 0u) << log.error.message;
    }
    // A failed log gives no samples at all, even where good rows came before the bad one.
    EXPECT_TRUE(log.samples.time.empty());
}

// Each case's name becomes part of a test's name, so it must be unique and hold only letters,
// digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(fixtures, log_errors, ::testing::ValuesIn(error_cases()),
                         [](const ::testing::TestParamInfo<error_case>& info) { return std::string(info.param.name); });

// Bytes made as they are asked for: a line of 50 MB that is never held.
class endless_line final : public byte_source {
public:
    // The one chunk of 64 KiB is made here and given again and again, so memory use does not grow
    // with the total.
    explicit endless_line(std::size_t total) : total_(total), chunk_(64 * 1024, '7') {}
    std::string_view next_chunk() override {
        if (given_ == 0) {
            given_ = 16;
            return "time,altitude\n0,";
        }
        // The last chunk is cut to what remains. Once the total is given the size is 0, and the
        // empty view ends the input.
        const std::size_t size = std::min(chunk_.size(), total_ - given_);
        given_ += size;
        // The view is taken before substr: chunk_.substr would make a temporary string, and the
        // view returned would outlive it.
        return std::string_view(chunk_).substr(0, size);
    }
    std::size_t given() const { return given_; }

private:
    std::size_t total_;
    std::size_t given_ = 0;
    std::string chunk_;
};

TEST(huge_line, is_refused_after_the_bound) {
    endless_line source(50u << 20);
    const flight_log log = read_flight_log(source);
    EXPECT_EQ(log.error.kind, log_error_kind::line_too_long);
    EXPECT_EQ(log.error.message, "line 2 is longer than 1048576 bytes");
    EXPECT_LE(source.given(), (1u << 20) + 2 * 64 * 1024);
}

// Gives two whole lines, then an empty view as at the end of the input. Only failed(), true from
// the second call on, tells this failure from a plain end.
class failing_source final : public byte_source {
public:
    std::string_view next_chunk() override {
        if (calls_++ == 0) {
            return "time,altitude\n0,1\n";
        }
        return {};
    }
    bool failed() const override { return calls_ > 1; }

private:
    int calls_ = 0;
};

TEST(failing_source, is_a_read_error) {
    failing_source source;
    const flight_log log = read_flight_log(source);
    EXPECT_EQ(log.error.kind, log_error_kind::read_failed);
    EXPECT_EQ(log.error.message, "line 3: the input could not be read");
}

// Numbers as logs write them; each is the nearest double, as strtod reads
// the same digits.
TEST(decimal_numbers, are_read_exactly) {
    struct number_case {
        const char* text;
        bool comma;
        double value;
    };
    // The flag chooses the comma as the decimal sign. Numbers beyond a double's range still parse:
    // 1e-400 becomes 0 and 1e999 infinity, so refusing a value as out of range is left to the
    // caller.
    const number_case cases[] = {
        {"0", false, 0.0},           {"-0", false, -0.0},         {" 12.5 ", false, 12.5},
        {"+3", false, 3.0},          {".5", false, 0.5},          {"5.", false, 5.0},
        {"1e3", false, 1000.0},      {"1E-3", false, 0.001},      {"0.1", false, 0.1},
        {"12,25", true, 12.25},      {"-0,05", true, -0.05},      {"101325", false, 101325.0},
        {"9007199254740993", false, 9007199254740992.0},  // past 2^53: rounded to even
        {"0.30000000000000000000001", false, 0.3},
        {"123456789012345678901234567890", false, 1.2345678901234568e29},
        {"1e-400", false, 0.0},      {"2.2250738585072011e-308", false, 2.2250738585072011e-308},
        {"1e999", false, std::numeric_limits<double>::infinity()},
    };
    for (const number_case& c : cases) {
        const std::optional<double> value = parse_decimal(c.text, c.comma);
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(*value, c.value) << c.text;
        // 0.0 and -0.0 compare equal, so the line above cannot see a lost sign; "-0" needs this
        // check.
        EXPECT_EQ(std::signbit(*value), std::signbit(c.value)) << c.text;
    }
    // strtod would accept some of these, such as "inf", "nan" and "0x10", or read the 1 of "1e"
    // and stop there. Here the whole text must be a plain decimal number, apart from blanks around
    // it.
    for (const char* text : {"", " ", "-", ".", "1.2.3", "1,5", "inf", "nan", "0x10", "1e", "1e+", "12 m", "1-2",
                             "++1", "1 2", "e5"}) {
        EXPECT_FALSE(parse_decimal(text, false).has_value()) << text;
    }
    // With a decimal comma a point is no second decimal sign, nor is it skipped as a separator of
    // thousands.
    EXPECT_FALSE(parse_decimal("1,5.5", true).has_value());
}

TEST(decimal_numbers, match_strtod_on_random_digits) {
    // The seed is fixed, and the standard defines this engine's output. Taking remainders instead
    // of using a distribution, whose results may differ between libraries, gives the same texts
    // everywhere.
    std::mt19937_64 engine(20240917);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        // 1 to 24 digits: more than the 17 that tell any two doubles apart, so many of the texts
        // need correct rounding.
        const int digits = 1 + static_cast<int>(engine() % 24);
        // The point may fall at 0 to digits. With 3 digits, 0 gives a text like ".123" and 1 one
        // like "1.23"; 3 is never reached by the loop and gives a whole number.
        const int point = static_cast<int>(engine() % static_cast<std::uint64_t>(digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point) {
                text += '.';
            }
            text += static_cast<char>('0' + engine() % 10);
        }
        // About one text in three gets an exponent, from -40 to 39. Even with 24 digits the values
        // stay far inside a double's range, so overflow and underflow are left to the fixed cases
        // above.
        if (engine() % 3 == 0) {
            text += 'e';
            text += std::to_string(static_cast<int>(engine() % 80) - 40);
        }
        const std::optional<double> value = parse_decimal(text, false);
        ASSERT_TRUE(value.has_value()) << text;
        // strtod takes its decimal sign from the C locale in force, so this comparison relies on
        // one that uses a point, as the default does.
        EXPECT_EQ(*value, std::strtod(text.c_str(), nullptr)) << text;
    }
}

}  // namespace
}  // namespace altfil::design
