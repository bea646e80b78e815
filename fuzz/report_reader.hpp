#pragma once
// Reads a report piece by piece against its layout, and stops the fuzzer
// with the report on standard error at the first piece that does not fit.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace altfil::fuzzing {

[[noreturn]] inline void fail(std::string_view what, std::string_view report) {
    std::fprintf(stderr, "report layout broken: %.*s\n---\n%.*s\n---\n", static_cast<int>(what.size()), what.data(),
                 static_cast<int>(report.size()), report.data());
    std::abort();
}

class report_reader {
public:
    explicit report_reader(std::string_view report) : report_(report), rest_(report) {}

    void literal(std::string_view expected) {
        if (rest_.substr(0, expected.size()) != expected) {
            fail("expected \"" + std::string(expected) + "\"", report_);
        }
        rest_.remove_prefix(expected.size());
    }

    enum class field { number, infinity, nan };

    // A "%15f" or "%15.10lf" field: right-aligned in at least 15 characters,
    // a fixed-notation number with `decimals` decimals, or Inf, -Inf, NaN;
    // never a minus sign before digits that are all zero. Returns which it
    // was.
    field fixed_field(int decimals) {
        std::size_t blanks = 0;
        while (blanks < rest_.size() && rest_[blanks] == ' ') {
            ++blanks;
        }
        std::size_t end = blanks;
        while (end < rest_.size() && rest_[end] != ' ' && rest_[end] != '\n') {
            ++end;
        }
        const std::string_view token = rest_.substr(blanks, end - blanks);
        if (end < 15 || (end > 15 && blanks > 0) || token.empty()) {
            fail("field not right-aligned in 15 characters", report_);
        }
        rest_.remove_prefix(end);
        if (token == "Inf" || token == "-Inf") {
            return field::infinity;
        }
        if (token == "NaN") {
            return field::nan;
        }
        std::string_view digits = token;
        const bool negative = digits.front() == '-';
        if (negative) {
            digits.remove_prefix(1);
        }
        const std::size_t point = digits.find('.');
        if (point == std::string_view::npos || point == 0 || digits.size() - point - 1 != static_cast<std::size_t>(decimals)) {
            fail("field is not a fixed-notation number", report_);
        }
        bool all_zero = true;
        for (std::size_t i = 0; i < digits.size(); ++i) {
            if (i == point) {
                continue;
            }
            if (digits[i] < '0' || digits[i] > '9') {
                fail("field is not a fixed-notation number", report_);
            }
            all_zero = all_zero && digits[i] == '0';
        }
        if (negative && all_zero) {
            fail("minus sign on a zero", report_);
        }
        return field::number;
    }

    // A "%d" of a non-negative count.
    std::int64_t count() {
        std::size_t end = 0;
        std::int64_t value = 0;
        while (end < rest_.size() && rest_[end] >= '0' && rest_[end] <= '9' && end < 12) {
            value = value * 10 + (rest_[end] - '0');
            ++end;
        }
        if (end == 0 || (rest_[0] == '0' && end > 1)) {
            fail("expected a count", report_);
        }
        rest_.remove_prefix(end);
        return value;
    }

    // A "%x": lower-case hexadecimal, no leading zeros, at most 8 digits.
    std::uint32_t hex() {
        std::size_t end = 0;
        std::uint32_t value = 0;
        while (end < rest_.size() && end < 9 &&
               ((rest_[end] >= '0' && rest_[end] <= '9') || (rest_[end] >= 'a' && rest_[end] <= 'f'))) {
            const char c = rest_[end];
            value = value * 16 + static_cast<std::uint32_t>(c <= '9' ? c - '0' : c - 'a' + 10);
            ++end;
        }
        if (end == 0 || end > 8 || (rest_[0] == '0' && end > 1)) {
            fail("expected a hexadecimal number", report_);
        }
        rest_.remove_prefix(end);
        return value;
    }

    void finished() const {
        if (!rest_.empty()) {
            fail("text after the end of the report", report_);
        }
    }

    std::string_view report() const { return report_; }

private:
    std::string_view report_;
    std::string_view rest_;
};

// The pass-count row: converged after 1 to `max_passes` passes (at least
// `minimum` of them), or stopped at exactly `max_passes`.
inline void pass_count(report_reader& reader, bool converged, std::int64_t minimum, std::int64_t max_passes) {
    reader.literal(converged ? "#Kalman gains converged after " : "#Kalman gains did not converge after ");
    const std::int64_t passes = reader.count();
    reader.literal(" iterations.\n#");
    if (converged ? (passes < minimum || passes > max_passes) : passes != max_passes) {
        fail("pass count out of range", reader.report());
    }
}

// The two fixed-point lines of gain K<n>; a NaN gain prints 80000000 and 0.
inline void fixed_point_lines(report_reader& reader, int n, bool gain_is_nan) {
    const std::string name = "K" + std::to_string(n);
    reader.literal(name + "_HI = ");
    const std::uint32_t hi = reader.hex();
    reader.literal("\n" + name + "_LO = ");
    const std::uint32_t lo = reader.hex();
    reader.literal("\n");
    if (lo > 0xff || (gain_is_nan && (hi != 0x80000000u || lo != 0))) {
        fail("fixed-point lines of " + name, reader.report());
    }
}

}  // namespace altfil::fuzzing
