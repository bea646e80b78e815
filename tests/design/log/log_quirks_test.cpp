// The quirks of real logs, each as a small fixture written here: what the
// reader makes of it and what its summary says was done.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "design/log/flight_log.hpp"

namespace altfil::design {
namespace {

// One fixture of the table: the text of a log, the options to read it with, and the result
// expected. The TEST_P body compares time and altitude itself, so check is left for what the
// summary reports and for the other sample columns.
struct quirk_case {
    // Becomes the suffix of the test's name. GoogleTest wants such names unique and made of
    // letters, digits and underscores, so a new case can't take a name with blanks or hyphens.
    const char* name;
    std::string text;
    // Edits the options the test has already filled in. The test calls this and check without
    // testing for emptiness, and calling an empty std::function throws, so a case with nothing to
    // do passes no_options or no_check.
    std::function<void(log_options&)> options;
    std::vector<double> time;      // the samples expected, all of them
    // Paired by index with time and given in feet, whatever unit the log is written in. It must be
    // as long as time, since the test walks both with one index.
    std::vector<double> altitude;
    std::function<void(const flight_log&)> check;
};

void no_options(log_options&) {}
void no_check(const flight_log&) {}

// Times 0 to 5 s, one a second; altitudes 10 to 15.
const std::vector<double> seconds{0, 1, 2, 3, 4, 5};
const std::vector<double> tens{10, 11, 12, 13, 14, 15};

// Builds the whole table. The fixtures are kept to a handful of rows so that each count in a check
// can be verified by hand against the text beside it.
std::vector<quirk_case> quirk_cases() {
    return {
        {"plain", "time,altitude\n0,10\n1,11\n2,12\n3,13\n4,14\n5,15\n", no_options, seconds, tens,
         [](const flight_log& log) {
             EXPECT_EQ(log.summary.delimiter, ',');
             // Rows counts the data records and lines counts the header as well: 6 rows and 1
             // header make 7 lines.
             EXPECT_EQ(log.summary.rows, 6u);
             EXPECT_EQ(log.summary.lines, 7u);
             EXPECT_EQ(log.summary.time.how, chosen_by::header_name);
             // Columns are numbered from 1, so the second column of "time,altitude" is 2.
             EXPECT_EQ(log.summary.altitude.number, 2u);
             EXPECT_FALSE(log.summary.resampled);
             EXPECT_EQ(log.summary.rows_out_of_order, 0u);
         }},
        {"header_led_by_hash", "# Time,Altitude\n0,10\n1,11\n2,12\n3,13\n4,14\n5,15\n", no_options, seconds, tens,
         [](const flight_log& log) { EXPECT_EQ(log.summary.time.header, "Time"); }},
        {"hash_before_quoted_names", "# \"time\",\"alt\"\n0,10\n1,11\n2,12\n3,13\n4,14\n5,15\n", no_options, seconds,
         tens, no_check},
        {"hash_glued_to_the_name", "#time,alt\n0,10\n1,11\n2,12\n3,13\n4,14\n5,15\n", no_options, seconds, tens,
         no_check},
        {"blanks_after_each_comma", "time, altitude\n0, 10\n1, 11\n2, 12\n3, 13\n4, 14\n5, 15\n", no_options, seconds,
         tens, no_check},
        {"two_columns_of_one_name_chosen_by_number",
         "time,altitude,altitude\n0,1,10\n1,1,11\n2,1,12\n3,1,13\n4,1,14\n5,1,15\n",
         [](log_options& o) { o.altitude_column = column_choice::from_text("3"); }, seconds, tens,
         [](const flight_log& log) { EXPECT_EQ(log.summary.altitude.how, chosen_by::number_option); }},
        {"empty_first_header_name_is_the_time", ",altitude\n0,10\n1,11\n2,12\n3,13\n4,14\n5,15\n", no_options, seconds,
         tens, [](const flight_log& log) { EXPECT_EQ(log.summary.time.how, chosen_by::unnamed_first_column); }},
        {"empty_first_header_name_beside_a_time",
         ",time,altitude\n7,0,10\n8,1,11\n9,2,12\n10,3,13\n11,4,14\n12,5,15\n", no_options, seconds, tens,
         [](const flight_log& log) { EXPECT_EQ(log.summary.time.number, 2u); }},
        {"rows_sorted_as_text",
         "time,altitude\n0,0\n1,1\n10,10\n11,11\n12,12\n2,2\n3,3\n4,4\n5,5\n6,6\n7,7\n8,8\n9,9\n", no_options,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         [](const flight_log& log) {
             // The count is of steps backwards in time, not of rows that end up elsewhere. Eight
             // rows, 2 to 9, move when sorted, yet there is a single step back.
             EXPECT_EQ(log.summary.rows_out_of_order, 1u);  // 2 after 12
             // Once sorted, the times run 0 to 12 in steps of one second, so the order of the rows
             // must not be taken for an uneven rate.
             EXPECT_FALSE(log.summary.resampled);
         }},
        {"rows_with_the_time_of_the_row_before",
         "time,altitude\n0,10\n1,11\n1,99\n2,12\n3,13\n3,98\n3,97\n4,14\n5,15\n", no_options, seconds, tens,
         [](const flight_log& log) {
             // Rows counts what was read, including the rows dropped afterwards: 9 read less 3
             // dropped leaves the 6 samples expected. The first row of a repeated time is the one
             // kept, which is why 99, 98 and 97 must not appear among the altitudes.
             EXPECT_EQ(log.summary.rows, 9u);
             EXPECT_EQ(log.summary.rows_dropped, 3u);
         }},
        {"rate_that_changes_resampled_onto_the_main_step",
         // 0.5 s steps to 4 s, then 2 s steps: altitude 2t, so the
         // interpolated samples are known.
         "time,altitude\n0,0\n0.5,1\n1,2\n1.5,3\n2,4\n2.5,5\n3,6\n3.5,7\n4,8\n6,12\n8,16\n", no_options,
         {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5, 5.5, 6, 6.5, 7, 7.5, 8},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
         [](const flight_log& log) {
             // The two 2 s steps are filled in at 0.5 s, turning 11 samples into 17. At 4.5 s, for
             // instance, a quarter of the way from altitude 8 to 12 gives 9.
             EXPECT_TRUE(log.summary.resampled);
             EXPECT_EQ(log.summary.samples_before_resampling, 11u);
             EXPECT_DOUBLE_EQ(log.measurements.steps.step, 0.5);
             // Counted on the times as read: eight steps of 0.5 s agree with the main step, and
             // the steps 4 to 6 and 6 to 8 do not.
             EXPECT_EQ(log.measurements.steps.irregular_steps, 2u);
         }},
        {"semicolons_and_decimal_commas", "time;altitude\n0;10\n1;11\n2;12,25\n3;13\n4;14\n5;15\n", no_options, seconds,
         {10, 11, 12.25, 13, 14, 15},
         [](const flight_log& log) {
             EXPECT_EQ(log.summary.delimiter, ';');
             // A single cell, "12,25", shows the decimal comma here; the other cells are whole
             // numbers and would read the same either way.
             EXPECT_TRUE(log.summary.decimal_comma);
         }},
        {"semicolons_and_decimal_points", "time;altitude\n0;10\n1;11\n2;12.25\n3;13\n4;14\n5;15\n", no_options, seconds,
         {10, 11, 12.25, 13, 14, 15}, [](const flight_log& log) { EXPECT_FALSE(log.summary.decimal_comma); }},
        {"tabs", "time\taltitude\n0\t10\n1\t11\n2\t12\n3\t13\n4\t14\n5\t15\n", no_options, seconds, tens,
         [](const flight_log& log) { EXPECT_EQ(log.summary.delimiter, '\t'); }},
        {"quoted_fields_with_doubled_quotes_and_a_line_break",
         "\"time\",\"note\",\"altitude\"\n\"0\",\"say \"\"go\"\", now\",\"10\"\n1,\"two\nlines\",11\n2,,12\n3,,13\n"
         "4,\"\",14\n5,x,15\n",
         no_options, seconds, tens,
         [](const flight_log& log) {
             // The line break inside "two\nlines" belongs to its field and must not end the
             // record, and the comma in the first note must not split it.
             EXPECT_EQ(log.summary.rows, 6u);
             // Lines are counted as they stand in the text, so the record broken inside its quotes
             // takes two: 1 for the header, 6 for the rows and 1 more for the break make 8.
             EXPECT_EQ(log.summary.lines, 8u);
         }},
        {"crlf_line_ends", "time,altitude\r\n0,10\r\n1,11\r\n2,12\r\n3,13\r\n4,14\r\n5,15\r\n", no_options, seconds,
         tens, [](const flight_log& log) { EXPECT_EQ(log.summary.lines, 7u); }},
        {"cr_line_ends", "time,altitude\r0,10\r1,11\r2,12\r3,13\r4,14\r5,15", no_options, seconds, tens,
         [](const flight_log& log) { EXPECT_EQ(log.summary.lines, 7u); }},
        {"no_line_end_at_the_end", "time,altitude\n0,10\n1,11\n2,12\n3,13\n4,14\n5,15", no_options, seconds, tens,
         no_check},
        {"blank_lines_and_rows_of_empty_cells", "\n\ntime,altitude\n\n0,10\n1,11\n,\n2,12\n  \n3,13\n4,14\n5,15\n\n\n",
         no_options, seconds, tens,
         [](const flight_log& log) {
             // Numbered from 1 with the blank lines before it included: two blank lines, then the
             // header.
             EXPECT_EQ(log.summary.header_line, 3u);
             // Two before the header, one after it, the row holding just a comma, the line of two
             // blanks, and two at the end make 7. A row whose cells are all empty is thus counted
             // as blank and not as a row.
             EXPECT_EQ(log.summary.blank_lines, 7u);
         }},
        {"trailing_delimiters", "time,altitude,\n0,10,\n1,11,\n2,12,\n3,13,\n4,14,\n5,15,\n", no_options, seconds, tens,
         [](const flight_log& log) { EXPECT_EQ(log.summary.header_columns, 3u); }},
        {"utf8_byte_order_mark", "\xEF\xBB\xBFtime,altitude\n0,10\n1,11\n2,12\n3,13\n4,14\n5,15\n", no_options, seconds,
         tens, [](const flight_log& log) { EXPECT_TRUE(log.summary.byte_order_mark); }},
        {"units_in_the_header", "Time (ms),Altitude (m)\n0,10\n1000,11\n2000,12\n3000,13\n4000,14\n5000,15\n",
         no_options, seconds, {10 / 0.3048, 11 / 0.3048, 12 / 0.3048, 13 / 0.3048, 14 / 0.3048, 15 / 0.3048},
         [](const flight_log& log) {
             // The samples are expected in seconds and feet, so 1000 in the log becomes 1 s and 10
             // m becomes 10 / 0.3048, about 32.81 ft.
             EXPECT_EQ(log.summary.units.time, time_unit::milliseconds);
             EXPECT_EQ(log.summary.time.unit_from, unit_origin::header);
             EXPECT_EQ(log.summary.units.altitude, altitude_unit::metres);
             EXPECT_TRUE(log.summary.time_converted);
             EXPECT_TRUE(log.summary.altitude_converted);
         }},
        {"units_after_an_underscore", "time_ms,alt_m\n0,10\n1000,11\n2000,12\n3000,13\n4000,14\n5000,15\n", no_options,
         seconds, {10 / 0.3048, 11 / 0.3048, 12 / 0.3048, 13 / 0.3048, 14 / 0.3048, 15 / 0.3048}, no_check},
        {"units_given_over_the_header",
         "Time (s),Altitude (ft)\n0,10\n1000,11\n2000,12\n3000,13\n4000,14\n5000,15\n",
         [](log_options& o) {
             // Contradicts the "(s)" in the header on purpose: 1000 must come out as 1 s, which
             // shows that the option wins.
             o.units.time = time_unit::milliseconds;
             o.units.altitude = altitude_unit::feet;
         },
         seconds, tens,
         [](const flight_log& log) {
             EXPECT_EQ(log.summary.time.unit_from, unit_origin::option);
             // The option and the header both say feet, the unit of the samples, so nothing has to
             // be converted although a unit was given.
             EXPECT_FALSE(log.summary.altitude_converted);
         }},
        {"columns_chosen_by_name", "t,Alt (m),Alt (ft)\n0,1,10\n1,1,11\n2,1,12\n3,1,13\n4,1,14\n5,1,15\n",
         [](log_options& o) { o.altitude_column = column_choice::from_text(" alt(FT) "); }, seconds, tens,
         [](const flight_log& log) { EXPECT_EQ(log.summary.altitude.how, chosen_by::name_option); }},
        {"column_chosen_by_name_without_its_unit", "time,Height (ft),x\n0,10,1\n1,11,1\n2,12,1\n3,13,1\n4,14,1\n5,15,1\n",
         [](log_options& o) { o.altitude_column = column_choice::from_text("height"); }, seconds, tens, no_check},
        {"plainest_name_wins", "time,gps_altitude,baro_alt,altitude_filtered\n0,0,10,0\n1,0,11,0\n2,0,12,0\n3,0,13,0\n"
                               "4,0,14,0\n5,0,15,0\n",
         no_options, seconds, tens, [](const flight_log& log) { EXPECT_EQ(log.summary.altitude.number, 3u); }},
        {"altitude_before_pressure", "time,press,alt\n0,101325,10\n1,101325,11\n2,101325,12\n3,101325,13\n"
                                     "4,101325,14\n5,101325,15\n",
         no_options, seconds, tens,
         [](const flight_log& log) {
             // The pressure is constant, so an altitude derived from it would be flat; the
             // expected 10 to 15 can come from the altitude column alone.
             EXPECT_EQ(log.summary.altitude_from, altitude_source::altitude_column);
             EXPECT_EQ(log.summary.pressure.number, 2u);  // seen, not used
         }},
        {"pressure_to_altitude_by_the_standard_atmosphere",
         // No flight: the whole log is at rest, and its mean pressure is the
         // reference.
         "time,Pressure (hPa)\n0,1000\n1,1000\n2,1010\n3,990\n4,1000\n5,1000\n", no_options, seconds,
         {0, 0, 288.15 / 0.0065 * (1 - std::pow(1.01, 0.1902632365084836)) / 0.3048,
          288.15 / 0.0065 * (1 - std::pow(0.99, 0.1902632365084836)) / 0.3048, 0, 0},
         [](const flight_log& log) {
             EXPECT_EQ(log.summary.altitude_from, altitude_source::pressure_column);
             EXPECT_TRUE(log.summary.pressure_converted);
             // The mean of 1000, 1000, 1010, 990, 1000 and 1000 hPa is 1000 hPa, or 100000 Pa.
             // Rows at the mean give altitude 0; 1010 hPa lies below the reference at about -84 m,
             // or -276 ft.
             EXPECT_DOUBLE_EQ(log.summary.pressure_reference, 100000.0);
         }},
        {"acceleration_in_g_less_a_given_offset",
         "time,alt,Accel (g)\n0,10,1\n1,11,1.5\n2,12,2\n3,13,1\n4,14,1\n5,15,0\n",
         [](log_options& o) { o.acceleration_offset = 1.0; }, seconds, tens,
         [](const flight_log& log) {
             EXPECT_EQ(log.summary.offset_from, offset_source::option);
             // Standard gravity in ft/s², about 32.17, since acceleration samples are expected in
             // feet per second squared.
             const double g = 9.80665 / 0.3048;
             // The offset of 1 is taken off in the column's own unit, g: readings of 1, 1.5, 2 and
             // 0 leave 0, 0.5, 1 and -1 g, which are then converted.
             const std::vector<double> expected{0, 0.5 * g, g, 0, 0, -g};
             // Fatal on a mismatch, because the loop below indexes both vectors up to the expected
             // length.
             ASSERT_EQ(log.samples.acceleration.size(), expected.size());
             for (std::size_t i = 0; i < expected.size(); ++i) {
                 EXPECT_NEAR(log.samples.acceleration[i], expected[i], 1e-12) << i;
             }
         }},
        {"acceleration_named_for_its_axis", "time,alt,Acceleration_X,Acceleration_Z\n0,10,5,1\n1,11,5,1\n2,12,5,1\n"
                                            "3,13,5,1\n4,14,5,1\n5,15,5,1\n",
         [](log_options& o) { o.acceleration_offset = 0.0; }, seconds, tens,
         [](const flight_log& log) {
             // Both axis columns could serve as the acceleration. The X column holds 5 and the Z
             // column 1, so the values checked next also tell which one was read.
             EXPECT_EQ(log.summary.acceleration.number, 4u);
             EXPECT_EQ(log.samples.acceleration, std::vector<double>(6, 1.0));
         }},
    };
}

// Adds no state of its own; it gives the suite a name and carries the parameter type.
class log_quirks : public ::testing::TestWithParam<quirk_case> {};

// Reads one fixture and compares the samples before the summary. The ASSERT lines end the test
// early, so the case's check never runs on a log that failed to read or has the wrong number of
// samples.
TEST_P(log_quirks, are_read) {
    const quirk_case& c = GetParam();
    log_options options;
    // Set before the case's own options are applied, so that a case may still replace it.
    options.min_duration = 3.0;
    c.options(options);
    const flight_log log = read_flight_log(c.text, options);
    ASSERT_TRUE(log.ok()) << error_kind_name(log.error.kind) << ": " << log.error.message;
    ASSERT_EQ(log.samples.time.size(), c.time.size());
    for (std::size_t i = 0; i < c.time.size(); ++i) {
        EXPECT_NEAR(log.samples.time[i], c.time[i], 1e-12) << "sample " << i;
        // The tolerance is relative, with a floor of 1 on the scale so that it does not shrink to
        // nothing near zero: 1e-9 for an altitude of 0, and 1e-8 for 10.
        EXPECT_NEAR(log.samples.altitude[i], c.altitude[i], 1e-9 * std::max(1.0, std::fabs(c.altitude[i])))
            << "sample " << i;
    }
    c.check(log);
}

INSTANTIATE_TEST_SUITE_P(fixtures, log_quirks, ::testing::ValuesIn(quirk_cases()),
                         [](const ::testing::TestParamInfo<quirk_case>& info) { return std::string(info.param.name); });

// Header names and the role each one is taken for, with its unit.
struct name_case {
    const char* header;
    // Selects the summary entry to look at. A string other than the first three falls through to
    // acceleration in the test below.
    const char* role;  // "time" "altitude" "pressure" "acceleration"
    // The unit exactly as spelt in the header, such as "sec" and not "s"; empty when the header
    // gives none and the default must apply.
    const char* unit;
};

class header_names : public ::testing::TestWithParam<name_case> {};

// Builds a six-row log around the one header name and checks which column was chosen and where its
// unit came from. The sample values are not compared, so they need only be plausible enough for
// the log to be read.
TEST_P(header_names, choose_the_column) {
    const name_case& c = GetParam();
    const std::string role = c.role;
    // The named column beside the others the log needs.
    std::string header = role == "time" ? std::string(c.header) + ",altitude" : "time," + std::string(c.header);
    // An acceleration column does not stand in for altitude, so the log carries time, altitude and
    // the named column, and each row gets a third field below.
    if (role == "acceleration") {
        header = "time,altitude," + std::string(c.header);
    }
    std::string text = header + "\n";
    for (int t = 0; t <= 5; ++t) {
        const std::string value = role == "pressure" ? "100000" : std::to_string(10 + t);
        // Times under a header in milliseconds are scaled by 1000, so that the log lasts 5 s in
        // either unit.
        text += std::to_string(role == "time" && std::string(c.unit) == "ms" ? t * 1000 : t) + "," + value;
        if (role == "acceleration") {
            text += ",1";
        }
        text += "\n";
    }
    const flight_log log = read_flight_log(text);
    ASSERT_TRUE(log.ok()) << log.error.message;
    const column_summary& column = role == "time"       ? log.summary.time
                                   : role == "altitude" ? log.summary.altitude
                                   : role == "pressure" ? log.summary.pressure
                                                        : log.summary.acceleration;
    EXPECT_EQ(column.how, chosen_by::header_name);
    EXPECT_EQ(column.unit_text, c.unit);
    // A header without a unit must be reported as using the default, not as having named one.
    // "Altitude (AGL)" is such a case: its brackets hold no unit.
    EXPECT_EQ(column.unit_from, std::string(c.unit).empty() ? unit_origin::default_unit : unit_origin::header);
}

INSTANTIATE_TEST_SUITE_P(variants, header_names,
                         ::testing::Values(name_case{"time", "time", ""}, name_case{"time_s", "time", "s"},
                                           name_case{"Time (ms)", "time", "ms"}, name_case{"TIME[sec]", "time", "sec"},
                                           name_case{"Timestamp", "time", ""}, name_case{"t", "time", ""},
                                           name_case{"alt", "altitude", ""}, name_case{"Altitude (ft)", "altitude", "ft"},
                                           name_case{"baro_alt", "altitude", ""}, name_case{"Height", "altitude", ""},
                                           name_case{"Altitude (AGL)", "altitude", ""},
                                           name_case{"press", "pressure", ""}, name_case{"Pressure (Pa)", "pressure", "Pa"},
                                           name_case{"baro_pressure_hPa", "pressure", "hPa"},
                                           name_case{"accel", "acceleration", ""},
                                           name_case{"Acceleration_Z", "acceleration", ""},
                                           name_case{"Accel (g)", "acceleration", "g"},
                                           name_case{"acc (m/s^2)", "acceleration", "m/s^2"},
                                           name_case{"Acceleration (ft/s\xC2\xB2)", "acceleration", "ft/s\xC2\xB2"}),
                         [](const ::testing::TestParamInfo<name_case>& info) {
                             // Header names hold blanks, brackets and bytes beyond ASCII, which a
                             // test name may not. "Time (ms)" at index 2 becomes "Time__ms__2";
                             // the index keeps apart names that turn out alike.
                             std::string name;
                             for (const char c : std::string(info.param.header)) {
                                 // The cast matters because isalnum is undefined for negative
                                 // values, which the bytes of "²" are where char is signed.
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name + "_" + std::to_string(info.index);
                         });

// The same log read whole, a few bytes at a time, and from a stream, gives
// the same result: a record split across chunks is joined, a CR LF or a
// byte order mark split between two chunks is still one.
TEST(chunked_reading, matches_reading_whole) {
    // The first two texts put pairs where a chunk may cut them: the byte order mark, CR LF in and
    // out of quotes, and doubled quotes. The fourth has a cell that is no number and the fifth a
    // quote that is never closed, so errors have to agree as well.
    const std::vector<std::string> texts = {
        "\xEF\xBB\xBF# time;\"alt\"\r\n0;10\r\n1;\"11,5\"\r\n\r\n2;12\r\n3;13\r\n4;14\r\n5;15\r\n",
        "time,note,altitude\n0,\"a\r\nb \"\"c\"\"\",10\n1,,11\n2,,12\n3,,13\n4,,14\n5,,15",
        "time,altitude\r0,10\r1,11\r2,12\r3,13\r4,14\r5,15\r",
        "time,altitude\n0,10\n1,x\n",
        "time,altitude\n0,\"10\n",
    };
    for (const std::string& text : texts) {
        const flight_log whole = read_flight_log(text);
        // Size 1 cuts between every two bytes, and size 2 splits the three-byte mark. Size 64
        // takes the first text, 59 bytes, in one piece but cuts the 66 bytes of the second.
        for (const std::size_t chunk : {1, 2, 3, 5, 64}) {
            text_source source(text, chunk);
            const flight_log parts = read_flight_log(source);
            EXPECT_EQ(parts.error.kind, whole.error.kind) << chunk;
            EXPECT_EQ(parts.error.message, whole.error.message) << chunk;
            // Compared exactly, without a tolerance: the same characters must give the same
            // numbers wherever the chunks end.
            EXPECT_EQ(parts.samples.time, whole.samples.time) << chunk;
            EXPECT_EQ(parts.samples.altitude, whole.samples.altitude) << chunk;
            EXPECT_EQ(parts.summary.lines, whole.summary.lines) << chunk;
            EXPECT_EQ(parts.summary.blank_lines, whole.summary.blank_lines) << chunk;
        }
        std::istringstream stream(text);
        stream_source from_stream(stream, 4);
        const flight_log streamed = read_flight_log(from_stream);
        EXPECT_EQ(streamed.error.message, whole.error.message);
        EXPECT_EQ(streamed.samples.altitude, whole.samples.altitude);
    }
}

}  // namespace
}  // namespace altfil::design
