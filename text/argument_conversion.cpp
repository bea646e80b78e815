#include "text/argument_conversion.hpp"

#include <version>

#include "text/decimal_scan.hpp"

// Where the standard library has no floating-point std::from_chars (libc++
// before version 20, and so Emscripten), the C library's strtod converts the
// scanned prefix; it rounds correctly in glibc, musl, macOS and the Windows
// UCRT, and the programs never leave the "C" locale, so the decimal point is
// always '.'. Defining ALTFIL_DECIMAL_BY_STRTOD chooses it anywhere.
#if !defined(__cpp_lib_to_chars) && !defined(ALTFIL_DECIMAL_BY_STRTOD)
#define ALTFIL_DECIMAL_BY_STRTOD 1
#endif

#if defined(ALTFIL_DECIMAL_BY_STRTOD)
#include <cstdlib>
#include <string>
#else
#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>
#endif

namespace altfil {
namespace {

#if defined(ALTFIL_DECIMAL_BY_STRTOD)

// The unsigned decimal number rounded to the nearest double: strtod gives an
// infinity beyond the range of a double and the rounded subnormal or zero
// below it. It reads up to a NUL, so it is given a copy of exactly the
// scanned number: what follows it in the argument ("0x10" after its "0")
// must not be read.
double rounded_magnitude(std::string_view number) {
    const std::string text(number);
    return std::strtod(text.c_str(), nullptr);
}

#else

// Large enough that no double lies this many decades from 1, small enough
// that sums of it never overflow.
constexpr std::int64_t decade_limit = 1'000'000'000'000;

std::int64_t saturated_exponent(std::string_view digits, bool negative) noexcept {
    std::int64_t value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
        if (value > decade_limit) {
            value = decade_limit;
            break;
        }
    }
    return negative ? -value : value;
}

// The power of ten of the leading non-zero digit of a scanned number that has
// one: "123.4" -> 2, "0.05" -> -2, "5e-3" -> -3. Decides whether a number
// beyond the range of a double overflows (non-negative) or underflows.
std::int64_t leading_decade(std::string_view number) noexcept {
    const std::size_t exponent_at = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, exponent_at);
    std::int64_t exponent = 0;
    if (exponent_at != std::string_view::npos) {
        std::string_view digits = number.substr(exponent_at + 1);
        const bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
            digits.remove_prefix(1);
        }
        exponent = saturated_exponent(digits, negative);
    }

    const std::size_t point = mantissa.find('.');
    const std::size_t integer_digits = point == std::string_view::npos ? mantissa.size() : point;
    const std::size_t first = mantissa.find_first_not_of("0.");
    // A mantissa without a non-zero digit converts to 0 and is never out of range.
    if (first == std::string_view::npos) {
        return 0;
    }
    const auto decades = [](std::size_t count) {
        return count > static_cast<std::size_t>(decade_limit) ? decade_limit : static_cast<std::int64_t>(count);
    };
    const std::int64_t position = first < integer_digits
                                      ? decades(integer_digits - first) - 1
                                      : -decades(first - integer_digits);
    return position + exponent;
}

// The unsigned decimal number rounded to the nearest double. Out of range,
// from_chars leaves the value alone, and the leading decade tells an
// overflow from an underflow.
double rounded_magnitude(std::string_view number) noexcept {
    double magnitude = 0.0;
    const auto [stop, error] =
        std::from_chars(number.data(), number.data() + number.size(), magnitude, std::chars_format::general);
    (void)stop;
    if (error == std::errc::result_out_of_range) {
        magnitude = leading_decade(number) >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return magnitude;
}

#endif

}  // namespace

double convert_argument(std::string_view text) {
    const decimal_prefix prefix = scan_decimal_prefix(text);
    if (prefix.number.empty()) {
        return 0.0;
    }
    const double magnitude = rounded_magnitude(prefix.number);
    return prefix.negative ? -magnitude : magnitude;
}

}  // namespace altfil
