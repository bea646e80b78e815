/*
 * Expands a printf-like format into text, taking typed values from a list in order.
 * append_formatted copies the literal text up to each percent sign, has parse_conversion decode
 * what follows, and take hands over the next value after checking its type. A mismatch throws
 * std::logic_error, and whatever was appended before that stays in the output string.
 */
#include "report_format.hpp"

#include <charconv>
#include <stdexcept>

#include "report_numbers.hpp"

namespace altfil {
namespace {

struct conversion {
    int width = 0;
    int decimals = 6;
    bool sized = false;  // a width or a precision was given
    char type = '\0';
    std::size_t end = 0;  // index after the conversion character
};

// Returns 0 when no digit is found, so "%.f" means zero decimals. The bound on value stops reading
// at 9999 at the latest, which keeps the int from overflowing; in "%12345f" the 5 is left over,
// becomes the conversion type and is rejected.
int read_number(std::string_view format, std::size_t& at) {
    int value = 0;
    while (at < format.size() && format[at] >= '0' && format[at] <= '9' && value < 1000) {
        value = value * 10 + (format[at] - '0');
        ++at;
    }
    return value;
}

// For "%8.5lf" this gives width 8, decimals 5, type f and an end six characters past the percent
// sign. The l is skipped and changes nothing.
conversion parse_conversion(std::string_view format, std::size_t percent) {
    conversion c;
    std::size_t at = percent + 1;
    c.width = read_number(format, at);
    c.sized = at > percent + 1;
    if (at < format.size() && format[at] == '.') {
        c.sized = true;
        ++at;
        c.decimals = read_number(format, at);
    }
    if (at < format.size() && format[at] == 'l') {
        ++at;
    }
    if (at >= format.size()) {
        throw std::logic_error("report format ends inside a conversion");
    }
    c.type = format[at];
    c.end = at + 1;
    if (c.sized && c.type != 'f') {
        throw std::logic_error("a width or a precision is only supported for %f");
    }
    return c;
}

// Advances the caller's pointer only after the value has matched; the end test must come first,
// since end cannot be dereferenced.
template <class T>
T take(const report_value*& next, const report_value* end) {
    if (next == end || !std::holds_alternative<T>(*next)) {
        throw std::logic_error("report format and values do not match");
    }
    return std::get<T>(*next++);
}

// to_chars writes no terminating zero, so the length comes from result.ptr. Hexadecimal needs at
// most 8 of the 16 characters.
std::string integer_text(std::uint32_t value, int base) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, base);
    return std::string(buffer, result.ptr);
}

std::string signed_text(std::int32_t value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

void append_formatted(std::string& out, std::string_view format,
                      std::initializer_list<report_value> values) {
    const report_value* next = values.begin();
    std::size_t at = 0;
    while (at < format.size()) {
        const std::size_t percent = format.find('%', at);
        // With no percent sign left, the count is larger than the remaining text and substr cuts
        // it to the rest of the format.
        out.append(format.substr(at, percent - at));
        if (percent == std::string_view::npos) {
            break;
        }
        const conversion c = parse_conversion(format, percent);
        switch (c.type) {
            case 'f':
                out += fixed_field(take<double>(next, values.end()), c.width, c.decimals);
                break;
            case 'd':
                out += signed_text(take<std::int32_t>(next, values.end()));
                break;
            case 'x':
                // The cast keeps the bit pattern, so -1 prints as ffffffff without a minus sign.
                out += integer_text(static_cast<std::uint32_t>(take<std::int32_t>(next, values.end())), 16);
                break;
            case 's':
                out += take<std::string_view>(next, values.end());
                break;
            case '%':
                out += '%';
                break;
            default:
                throw std::logic_error("unsupported conversion in a report format");
        }
        at = c.end;
    }
    if (next != values.end()) {
        throw std::logic_error("report values left over");
    }
}

}  // namespace altfil
