#pragma once
// Report lines written as the formats they print, in printf's notation, so
// that the code holds every line of a report exactly as it reads, while the
// numbers follow the report's own rules (fixed_field) instead of the C
// library's texts for infinities, NaN and negative zero. The compiler checks
// each format against the values given with it: a format whose conversions
// do not take exactly those values, in that order, does not compile.
//
// The conversions:
//   %<width>f, %<width>.<decimals>f, %<width>.<decimals>lf   a double, by fixed_field
//                                                            (six decimals by default)
//   %d   a std::int32_t in decimal
//   %x   a std::int32_t as its two's-complement pattern, lower-case hex
//   %s   a std::string_view, as it is
//   %%   a percent sign
// A width or a precision is only for %f; widths and precisions are below 1000.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace altfil {

namespace report_format_detail {

// What a conversion takes.
enum class value_type : unsigned char { none, number, integer, text };

template <class T>
inline constexpr value_type type_of = value_type::none;
template <>
inline constexpr value_type type_of<double> = value_type::number;
template <>
inline constexpr value_type type_of<std::int32_t> = value_type::integer;
template <>
inline constexpr value_type type_of<std::string_view> = value_type::text;

// The text up to the next conversion, and that conversion.
struct piece {
    std::string_view literal;
    char conversion = '\0';  // 'f', 'd', 'x', 's' or '%'; '\0' where the format ends
    int width = 0;
    int decimals = 6;
    std::size_t end = 0;           // where the next piece starts
    const char* fault = nullptr;   // what is wrong with the conversion, if anything
};

// The decimal number at `at`, or -1 from 1000 on.
constexpr int read_number(std::string_view format, std::size_t& at) noexcept {
    int value = 0;
    while (at < format.size() && format[at] >= '0' && format[at] <= '9') {
        if (value >= 0) {
            value = value * 10 + (format[at] - '0');
            value = value < 1000 ? value : -1;
        }
        ++at;
    }
    return value;
}

// The piece of `format` that starts at `at`.
constexpr piece next_piece(std::string_view format, std::size_t at) noexcept {
    piece p;
    const std::size_t percent = format.find('%', at);
    if (percent == std::string_view::npos) {
        p.literal = format.substr(at);
        p.end = format.size();
        return p;
    }
    p.literal = format.substr(at, percent - at);
    std::size_t next = percent + 1;
    p.width = read_number(format, next);
    bool sized = next > percent + 1;
    if (next < format.size() && format[next] == '.') {
        sized = true;
        ++next;
        p.decimals = read_number(format, next);
    }
    p.end = format.size();  // where a faulty conversion leaves nothing to read
    if (p.width < 0 || p.decimals < 0) {
        p.fault = "a width or a precision of 1000 or more";
        return p;
    }
    if (next < format.size() && format[next] == 'l') {
        ++next;
    }
    if (next >= format.size()) {
        p.fault = "the format ends inside a conversion";
        return p;
    }
    p.conversion = format[next];
    p.end = next + 1;
    if (p.conversion != 'f' && p.conversion != 'd' && p.conversion != 'x' && p.conversion != 's' &&
        p.conversion != '%') {
        p.fault = "a conversion other than %f, %d, %x, %s and %%";
    } else if (sized && p.conversion != 'f') {
        p.fault = "a width or a precision on a conversion other than %f";
    }
    return p;
}

constexpr value_type type_taken_by(char conversion) noexcept {
    switch (conversion) {
        case 'f':
            return value_type::number;
        case 'd':
        case 'x':
            return value_type::integer;
        case 's':
            return value_type::text;
        default:
            return value_type::none;
    }
}

// Nothing (a null pointer) when the conversions of `format` take exactly
// `types`, in their order; otherwise what is wrong.
constexpr const char* fault_of(std::string_view format, std::initializer_list<value_type> types) noexcept {
    const value_type* next = types.begin();
    std::size_t at = 0;
    while (at < format.size()) {
        const piece p = next_piece(format, at);
        if (p.fault != nullptr) {
            return p.fault;
        }
        if (p.conversion == '\0') {
            break;
        }
        const value_type taken = type_taken_by(p.conversion);
        if (taken != value_type::none) {
            if (next == types.end()) {
                return "more conversions than values";
            }
            if (*next++ != taken) {
                return "a value of another type than its conversion takes";
            }
        }
        at = p.end;
    }
    return next == types.end() ? nullptr : "more values than conversions";
}

// Called where a format does not match its values; not a constant
// expression, so that such a format does not compile.
void report_format_does_not_match_its_values(const char* fault);

// Writes a checked format's pieces and values in turn.
class writer {
public:
    writer(std::string& out, std::string_view format) noexcept : out_(out), format_(format) {}
    void put(double value);
    void put(std::int32_t value);
    void put(std::string_view value);
    void finish();

private:
    // Appends literal text and %% up to the next conversion that takes a
    // value, and returns it.
    piece next_conversion();

    std::string& out_;
    std::string_view format_;
    std::size_t at_ = 0;
};

}  // namespace report_format_detail

// A format checked, where it is written, against the types of its values.
template <class... Values>
class report_format {
public:
    template <class Text>
        requires std::is_convertible_v<const Text&, std::string_view>
    consteval report_format(const Text& text) : text_(text) {  // NOLINT(google-explicit-constructor)
        static_assert(((report_format_detail::type_of<Values> != report_format_detail::value_type::none) && ...),
                      "report values are doubles, std::int32_t and std::string_view");
        if (const char* fault = report_format_detail::fault_of(text_, {report_format_detail::type_of<Values>...})) {
            report_format_detail::report_format_does_not_match_its_values(fault);
        }
    }

    constexpr std::string_view text() const noexcept { return text_; }

private:
    std::string_view text_;
};

// Appends `format` to `out`, each conversion filled from the next value.
template <class... Values>
void append_formatted(std::string& out, report_format<std::type_identity_t<Values>...> format,
                      const Values&... values) {
    report_format_detail::writer writer(out, format.text());
    (writer.put(values), ...);
    writer.finish();
}

}  // namespace altfil
