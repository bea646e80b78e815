#include "design/log/decimal_number.hpp"

#include <cfloat>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <version>

#if !(defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L)
#include <clocale>
#endif

namespace altfil::design {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD != 0
constexpr bool exact_arithmetic = false;
#else
constexpr bool exact_arithmetic = true;
#endif

// The powers of ten a double holds exactly.
constexpr double exact_powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Texts the exact path cannot round: handed to the library's correctly
// rounded conversion in the C form, '.' as the point.
double convert_rounded(const std::string& plain) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    double value = 0.0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Overflow to infinity, underflow to zero, as strtod.
        return std::strtod(plain.c_str(), nullptr);
    }
    (void)end;
    return value;
#else
    // strtod reads the locale's decimal point: put that one in.
    std::string local = plain;
    const char point = std::localeconv()->decimal_point[0];
    for (char& c : local) {
        if (c == '.') {
            c = point;
        }
    }
    return std::strtod(local.c_str(), nullptr);
#endif
}

}  // namespace

std::optional<double> parse_decimal(std::string_view text, bool decimal_comma) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    std::size_t i = 0;
    const std::size_t n = text.size();
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The significant digits, up to 19, in an unsigned integer; the decimal
    // exponent of its last digit; whether digits beyond were not zero.
    std::uint64_t mantissa = 0;
    int kept = 0;
    bool dropped = false;
    std::int64_t exponent = 0;
    int digits = 0;
    bool point = false;
    for (; i < n; ++i) {
        const char c = text[i];
        if (is_digit(c)) {
            ++digits;
            if (mantissa == 0 && c == '0') {
                if (point) {
                    --exponent;
                }
            } else if (kept < 19) {
                mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
                ++kept;
                if (point) {
                    --exponent;
                }
            } else {
                dropped = dropped || c != '0';
                if (!point) {
                    ++exponent;
                }
            }
        } else if (!point && (c == '.' || (decimal_comma && c == ','))) {
            point = true;
        } else {
            break;
        }
        if (digits > 1'000'000) {
            return std::nullopt;  // no log writes such a number; the counters stay small
        }
    }
    if (digits == 0) {
        return std::nullopt;
    }
    const std::size_t number_end = i;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool exponent_negative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            exponent_negative = text[i] == '-';
            ++i;
        }
        std::int64_t written = 0;
        bool exponent_digits = false;
        for (; i < n && is_digit(text[i]); ++i) {
            exponent_digits = true;
            if (written < 100'000) {
                written = written * 10 + (text[i] - '0');
            }
        }
        if (!exponent_digits) {
            return std::nullopt;
        }
        exponent += exponent_negative ? -written : written;
    }
    if (i != n) {
        return std::nullopt;
    }

    if (mantissa == 0) {
        return negative ? -0.0 : 0.0;
    }
    // A mantissa of at most 2^53 and a power of ten held exactly: one
    // correctly rounded multiplication or division. Not where doubles are
    // computed wider (the x87), whose rounding twice could miss.
    if (exact_arithmetic && !dropped && mantissa <= (std::uint64_t{1} << 53) && exponent >= -22 && exponent <= 22) {
        const double m = static_cast<double>(mantissa);
        const double value = exponent >= 0 ? m * exact_powers[exponent] : m / exact_powers[-exponent];
        return negative ? -value : value;
    }
    std::string plain;
    plain.reserve(number_end + 12);
    for (std::size_t j = 0; j < number_end; ++j) {
        plain += text[j] == ',' ? '.' : text[j];
    }
    if (number_end < n) {
        plain += 'e';
        plain.append(text.substr(number_end + 1));
    }
    if (plain.front() == '+') {
        plain.erase(0, 1);  // from_chars takes no plus sign
    }
    return convert_rounded(plain);
}

}  // namespace altfil::design
