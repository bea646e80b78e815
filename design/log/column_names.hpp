#pragma once
// Columns by their header names: the names compared, the units written in
// them, and the choice of the time, altitude, pressure and acceleration
// columns. An ambiguous choice (two columns of one name, or two names for
// one quantity) is an error that names both columns.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "design/log/flight_log.hpp"

namespace altfil::design {

enum class column_role { time, altitude, pressure, acceleration };

std::string_view role_name(column_role role);  // "time", "altitude", ...

// A header as compared with a name given in the options: without case,
// blanks and a leading '#'.
std::string compared_name(std::string_view header);

// A header's name and the unit written in it: "Time (ms)", "time_ms",
// "Altitude [m]", "Accel (m/s^2)". The name is kept as letters and digits
// in lower case ("Acceleration_Z" is "accelerationz"); a bracketed word that
// qualifies rather than measures ("Altitude (AGL)") stays in the name.
struct header_parts {
    std::string name;
    std::string unit;  // as written, blanks around it removed; empty if none
};
header_parts split_header(std::string_view header);

// How plainly a name (as split_header makes it) names the role: 0 for the
// plainest ("time", "altitude", "alt", "pressure", "accel"), larger for
// longer forms, -1 for a name that does not name it ("gpsaltitude",
// "accelx", "altitudefiltered").
int role_rank(column_role role, std::string_view name);

struct column_pick {
    chosen_by how = chosen_by::not_found;
    std::size_t index = 0;  // 0-based
    log_error error;        // kind none unless the choice failed
};

// The column for a role: by the choice's number or name, or (automatic) by
// the plainest header naming the role. Not found is no error here: the
// caller knows which columns a log needs.
column_pick choose_column(column_role role, const column_choice& choice, const std::vector<std::string>& headers,
                          std::size_t header_line);

// A header for a one-line message: quoted, control bytes as blanks, long
// ones cut.
std::string quoted_header(std::string_view header);

}  // namespace altfil::design
