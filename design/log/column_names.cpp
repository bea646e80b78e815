/*
 * Turns header texts into comparable names and picks the column for a role. choose_column follows
 * the choice's number first, then its name, and without either ranks the headers through
 * split_header and role_rank, the lowest rank winning. Two forms of a name are in use:
 * compared_name keeps punctuation and the unit, while split_header reduces the name to letters and
 * digits and sets the unit apart. Nothing is kept between calls, and a failed choice comes back in
 * the pick's error.
 */
#include "design/log/column_names.hpp"

#include <algorithm>
#include <array>

namespace altfil::design {
namespace {

// ASCII only, whatever the locale; the bytes of a UTF-8 sequence pass unchanged.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool is_alnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// A header without the '#' that leads a commented header line.
std::string_view without_marker(std::string_view header) {
    header = trimmed(header);
    if (!header.empty() && header.front() == '#') {
        header.remove_prefix(1);
    }
    return trimmed(header);
}

// Other bytes vanish, so "Accel-Z" becomes "accelz", and a header of symbols alone becomes an
// empty name, which is in none of the role tables.
std::string letters_and_digits(std::string_view text) {
    std::string name;
    for (const char c : text) {
        if (is_alnum(c)) {
            name += lower(c);
        }
    }
    return name;
}

// Asks about all four quantities because split_header runs before a header's role is known.
bool is_any_unit(std::string_view text) {
    return parse_time_unit(text) || parse_altitude_unit(text) || parse_pressure_unit(text) ||
           parse_acceleration_unit(text);
}

// Bracketed words that say which altitude or axis, not in what unit.
bool is_qualifier(std::string_view text) {
    // Entries must be lower case without punctuation, since they are compared with what
    // letters_and_digits returns: "A.G.L." matches "agl".
    static constexpr std::array<std::string_view, 12> qualifiers = {
        "agl", "asl", "msl", "baro", "barometric", "raw", "x", "y", "z", "axial", "vertical", "filtered"};
    const std::string name = letters_and_digits(text);
    return std::find(qualifiers.begin(), qualifiers.end(), name) != qualifiers.end();
}

// The smaller rank wins in choose_column, and two headers of equal best rank make the choice
// ambiguous. Changing a rank therefore changes which logs need an explicit choice.
struct named_rank {
    std::string_view name;
    int rank;
};

// The names of each role, plainest first.
constexpr named_rank time_names[] = {
    {"time", 0},        {"t", 1},         {"times", 1},       {"timestamp", 1}, {"elapsed", 1},
    {"elapsedtime", 1}, {"flighttime", 1}, {"timesec", 2},    {"timems", 2},    {"clock", 3},
};
// "altitude" and "height" share rank 0, so a log with both is ambiguous, while "altitude" beside
// "altitudeagl" (rank 1) settles on the first.
constexpr named_rank altitude_names[] = {
    {"altitude", 0},      {"alt", 0},          {"height", 0},       {"baroaltitude", 1},
    {"baroalt", 1},       {"barometricaltitude", 1}, {"pressurealtitude", 1}, {"altitudeagl", 1},
    {"altagl", 1},        {"heightagl", 1},    {"baroheight", 1},   {"altitudebaro", 1},
    {"altbaro", 1},       {"agl", 2},          {"altitudeasl", 2},  {"altitudemsl", 2},
};
constexpr named_rank pressure_names[] = {
    {"pressure", 0},    {"press", 0},      {"pres", 1},  {"baropressure", 1}, {"barometricpressure", 1},
    {"staticpressure", 1}, {"pressurebaro", 1}, {"baro", 2}, {"barometer", 2},
};
// Of the names "accelx", "accely" and "accelz" just the last has a rank, so a three-axis log is
// not ambiguous.
constexpr named_rank acceleration_names[] = {
    {"acceleration", 0},  {"accel", 0},       {"acc", 0},     {"accelerationz", 1}, {"accelz", 1},
    {"accz", 1},          {"verticalacceleration", 1}, {"axialacceleration", 1}, {"accelaxial", 1},
    {"accelerometer", 1}, {"az", 2},
};

// Names must match in full: "pressure2" gives -1 although it begins with a listed name.
template <std::size_t N>
int rank_in(const named_rank (&names)[N], std::string_view name) {
    for (const named_rank& entry : names) {
        if (entry.name == name) {
            return entry.rank;
        }
    }
    return -1;
}

// index is 0-based and must be below headers.size(). The text counts from 1, as the choice's
// number does, so the number shown can be given back as the choice.
std::string column_text(std::size_t index, const std::vector<std::string>& headers) {
    std::string text = "column " + std::to_string(index + 1);
    if (!trimmed(headers[index]).empty()) {
        text += " (" + quoted_header(headers[index]) + ")";
    }
    return text;
}

std::string header_list(const std::vector<std::string>& headers) {
    std::string list;
    // With 13 columns or more the first 12 are listed, then ", ...", which bounds the message
    // however wide the log is.
    const std::size_t shown = std::min<std::size_t>(headers.size(), 12);
    for (std::size_t i = 0; i < shown; ++i) {
        list += (i == 0 ? "" : ", ") + quoted_header(headers[i]);
    }
    if (shown < headers.size()) {
        list += ", ...";
    }
    return list;
}

log_error column_error(log_error_kind kind, std::size_t line, std::string message) {
    log_error error;
    error.kind = kind;
    error.line = line;
    error.message = "line " + std::to_string(line) + ": " + message;
    return error;
}

}  // namespace

std::string_view role_name(column_role role) {
    switch (role) {
        case column_role::time:
            return "time";
        case column_role::altitude:
            return "altitude";
        case column_role::pressure:
            return "pressure";
        case column_role::acceleration:
            return "acceleration";
    }
    return "column";
}

// Blanks inside the text go too but brackets stay: "# Alt (ft)" becomes "alt(ft)", which differs
// from "alt(m)".
std::string compared_name(std::string_view header) {
    std::string name;
    for (const char c : without_marker(header)) {
        if (!is_blank(c)) {
            name += lower(c);
        }
    }
    return name;
}

header_parts split_header(std::string_view header) {
    std::string_view text = without_marker(header);
    header_parts parts;
    if (!text.empty() && (text.back() == ')' || text.back() == ']')) {
        // The last opening bracket of the same kind is the one used, so "Alt (baro) (ft)" gives
        // the name "altbaro" and the unit "ft".
        const char open = text.back() == ')' ? '(' : '[';
        const std::size_t at = text.rfind(open);
        if (at != std::string_view::npos) {
            // The 2 stands for both brackets: "Alt [m]" has size 7 and at 4, so one character,
            // "m", is taken.
            const std::string_view inside = trimmed(text.substr(at + 1, text.size() - at - 2));
            if (is_qualifier(inside)) {
                parts.name = letters_and_digits(text);
            } else {
                // The text need not be a known unit: "Time (xyz)" gives the name "time" and the
                // unit "xyz".
                parts.name = letters_and_digits(text.substr(0, at));
                parts.unit = std::string(inside);
            }
            return parts;
        }
    }
    // "time_ms", "alt m", "pressure-hPa": a unit after the last separator.
    const std::size_t at = text.find_last_of("_ -");
    // Without the unit test "flight_time" would lose its last word and become "flight".
    if (at != std::string_view::npos && at + 1 < text.size() && is_any_unit(text.substr(at + 1))) {
        parts.name = letters_and_digits(text.substr(0, at));
        parts.unit = std::string(text.substr(at + 1));
        return parts;
    }
    parts.name = letters_and_digits(text);
    return parts;
}

// name must already be in the form split_header makes, as rank_in compares exactly.
int role_rank(column_role role, std::string_view name) {
    switch (role) {
        case column_role::time:
            return rank_in(time_names, name);
        case column_role::altitude:
            return rank_in(altitude_names, name);
        case column_role::pressure:
            return rank_in(pressure_names, name);
        case column_role::acceleration:
            return rank_in(acceleration_names, name);
    }
    return -1;
}

std::string quoted_header(std::string_view header) {
    std::string text = "\"";
    std::size_t count = 0;
    for (const char c : trimmed(header)) {
        // Counts bytes after trimming: 40 are kept, and "..." replaces the rest.
        if (++count > 40) {
            text += "...";
            break;
        }
        // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative
        // there, fall below 0x20 and turn into a blank.
        text += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
    return text + "\"";
}

column_pick choose_column(column_role role, const column_choice& choice, const std::vector<std::string>& headers,
                          std::size_t header_line) {
    column_pick pick;
    const std::string role_text(role_name(role));
    // A number takes precedence over a name given with it; 0 means that no number was given.
    if (choice.number > 0) {
        if (choice.number > headers.size()) {
            pick.error = column_error(log_error_kind::missing_column, header_line,
                                      "column " + std::to_string(choice.number) + " is chosen as the " + role_text +
                                          ", and the header has " + std::to_string(headers.size()) + " columns");
            return pick;
        }
        pick.how = chosen_by::number_option;
        // With 5 headers the numbers 1 to 5 give the indexes 0 to 4; 6 has failed above.
        pick.index = choice.number - 1;
        return pick;
    }

    std::vector<std::size_t> matches;
    if (!choice.name.empty()) {
        // The stricter comparison goes first, so the choice "Alt (ft)" finds its column even
        // beside "Alt (m)". The bare name is tried only if nothing matched.
        const std::string wanted = compared_name(choice.name);
        for (std::size_t i = 0; i < headers.size(); ++i) {
            if (compared_name(headers[i]) == wanted) {
                matches.push_back(i);
            }
        }
        if (matches.empty()) {
            // "altitude" for "Altitude (ft)"
            const std::string wanted_name = letters_and_digits(choice.name);
            // A choice such as "--" leaves wanted_name empty, which would otherwise equal the
            // empty name of a blank header.
            for (std::size_t i = 0; i < headers.size() && !wanted_name.empty(); ++i) {
                if (split_header(headers[i]).name == wanted_name) {
                    matches.push_back(i);
                }
            }
        }
        if (matches.empty()) {
            pick.error = column_error(log_error_kind::missing_column, header_line, "no column is named " +
                                                                          quoted_header(choice.name) +
                                                                          " (the header has: " + header_list(headers) + ")");
            return pick;
        }
        if (matches.size() > 1) {
            pick.error = column_error(log_error_kind::ambiguous_column, header_line,
                                      column_text(matches[0], headers) + " and " + column_text(matches[1], headers) +
                                          " are both named " + quoted_header(choice.name) + "; choose one by number");
            return pick;
        }
        pick.how = chosen_by::name_option;
        pick.index = matches[0];
        return pick;
    }

    // best is the lowest rank so far and matches holds the columns that have it; a lower rank
    // discards the earlier ones. Ranks 1, 0, 0 leave the second and third columns, which is
    // ambiguous.
    int best = -1;
    for (std::size_t i = 0; i < headers.size(); ++i) {
        const int rank = role_rank(role, split_header(headers[i]).name);
        if (rank < 0) {
            continue;
        }
        if (best < 0 || rank < best) {
            best = rank;
            matches.assign(1, i);
        } else if (rank == best) {
            matches.push_back(i);
        }
    }
    if (matches.empty()) {
        return pick;
    }
    if (matches.size() > 1) {
        // Columns of the same name cannot be told apart by name, so the message then suggests the
        // number alone.
        const bool same = compared_name(headers[matches[0]]) == compared_name(headers[matches[1]]);
        pick.error = column_error(log_error_kind::ambiguous_column, header_line,
                                  column_text(matches[0], headers) + " and " + column_text(matches[1], headers) +
                                      (same ? " have the same name" : " both name the " + role_text) +
                                      "; choose the " + role_text + " column by " + (same ? "number" : "name or number"));
        return pick;
    }
    pick.how = chosen_by::header_name;
    pick.index = matches[0];
    return pick;
}

}  // namespace altfil::design
