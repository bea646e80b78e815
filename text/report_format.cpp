/*
 * Fills a checked format in one walk: each put copies the literal text up to the next conversion
 * that takes a value, then appends its value. The position at_ carries over between calls, so
 * values must be put in the format's order, and finish must come last to copy the text behind the
 * final conversion.
 */
#include "text/report_format.hpp"

#include <charconv>

#include "text/report_numbers.hpp"

namespace altfil::report_format_detail {
namespace {

void append_integer(std::string& out, std::uint32_t value, int base) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, base);
    out.append(buffer, result.ptr);
}

void append_signed(std::string& out, std::int32_t value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

}  // namespace

void report_format_does_not_match_its_values(const char*) {}

// The format was checked against the values where it was written, so each
// value meets the conversion that takes it.
piece writer::next_conversion() {
    for (;;) {
        const piece p = next_piece(format_, at_);
        out_.append(p.literal);
        at_ = p.end;
        if (p.conversion != '%') {
            return p;
        }
        // %% takes no value, so the search goes on behind it.
        out_ += '%';
    }
}

void writer::put(double value) {
    const piece p = next_conversion();
    out_ += fixed_field(value, p.width, p.decimals);
}

void writer::put(std::int32_t value) {
    const piece p = next_conversion();
    if (p.conversion == 'x') {
        // The unsigned cast yields the bit pattern: -1 prints as ffffffff, not as -1.
        append_integer(out_, static_cast<std::uint32_t>(value), 16);
    } else {
        append_signed(out_, value);
    }
}

void writer::put(std::string_view value) {
    next_conversion();
    out_.append(value);
}

void writer::finish() {
    while (at_ < format_.size()) {
        next_conversion();
    }
}

}  // namespace altfil::report_format_detail
