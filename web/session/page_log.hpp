#pragma once
// A flight log opened on the page, read and replayed by the design tools'
// own code (design/log, design/tuning, design/report): what was read and
// chosen, the summary `altfil-design log` writes (as text and as JSON), the
// command it suggests, and the series of the charts over time, each of a
// bounded number of points however long the log.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace altfil::web {

// As the page's fields give them: a column by its 1-based number or its
// header name, empty for the reader's own choice; a unit by its symbol
// ("ms", "m", "hPa", "g", ...), empty for the header's or the default; the
// ratio as the program reads it, empty to have one suggested.
struct page_log_options {
    std::string time_column;
    std::string altitude_column;
    std::string pressure_column;
    std::string acceleration_column;
    std::string time_unit;
    std::string altitude_unit;
    std::string pressure_unit;
    std::string acceleration_unit;
    std::string ratio;
};

// Points of a series over time, in time order.
struct time_series {
    std::vector<double> time;
    std::vector<double> value;
};

struct page_log {
    bool ok = false;
    std::string error;  // one line, when the log could not be read or an option is wrong
    // The header's names as written (those the reader could split), and the
    // 1-based numbers of the columns chosen (0: none).
    std::vector<std::string> headers;
    std::array<std::size_t, 4> chosen{};  // time, altitude, pressure, acceleration
    std::array<std::string, 4> units;      // the units used, by symbol
    bool altitude_from_pressure = false;   // the altitude read from the pressure column
    std::string summary;                   // altfil-design log's text
    std::string json;                      // altfil-design log --json
    std::string program;
    std::vector<std::string> arguments;
    time_series measured_altitude;
    // reported, settled, fixed-point.
    std::array<time_series, 3> altitude;
    std::array<time_series, 3> velocity;
};

// The most points of a series: from a longer log, the least and greatest
// value of each of half as many groups of samples, in time order.
inline constexpr std::size_t series_points = 1200;

page_log open_log(std::string_view name, std::string_view text, const page_log_options& options);

// The points of `values` (one a sample of `time`) as the charts draw them.
time_series bounded_series(const std::vector<double>& time, const std::vector<double>& values);

}  // namespace altfil::web
