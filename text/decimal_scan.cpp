/*
 * Finds the sign, the digits and the end of a text's leading decimal number by moving an index
 * forward, without converting anything. Each optional part counts only once its digits are seen.
 * The number returned is a view into the caller's text, so that text must outlive it.
 */
#include "text/decimal_scan.hpp"

namespace altfil {
namespace {

constexpr bool is_digit(char c) noexcept { return c >= '0' && c <= '9'; }

// Index of the first character at or after `at` that is not a digit.
constexpr std::size_t skip_digits(std::string_view text, std::size_t at) noexcept {
    while (at < text.size() && is_digit(text[at])) {
        ++at;
    }
    return at;
}

}  // namespace

decimal_prefix scan_decimal_prefix(std::string_view text) noexcept {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) {
        ++at;
    }

    decimal_prefix result;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        result.negative = text[at] == '-';
        ++at;
    }

    const std::size_t number_begin = at;
    const std::size_t integer_end = skip_digits(text, at);
    std::size_t mantissa_end = integer_end;
    bool has_digit = integer_end > number_begin;
    if (mantissa_end < text.size() && text[mantissa_end] == '.') {
        const std::size_t fraction_end = skip_digits(text, mantissa_end + 1);
        // A lone point is no number: for "." the fraction ends at 1, not beyond it, while ".5"
        // ends at 2.
        has_digit = has_digit || fraction_end > mantissa_end + 1;
        mantissa_end = fraction_end;
    }
    if (!has_digit) {
        // No digit before the exponent: nothing is read, and the value is +0.
        result.negative = false;
        // Blanks and a sign already passed are given back too: "  -x" ends at 0.
        result.end = 0;
        return result;
    }

    std::size_t number_end = mantissa_end;
    if (number_end < text.size() && (text[number_end] == 'e' || text[number_end] == 'E')) {
        std::size_t exponent_digits = number_end + 1;
        if (exponent_digits < text.size() && (text[exponent_digits] == '+' || text[exponent_digits] == '-')) {
            ++exponent_digits;
        }
        const std::size_t exponent_end = skip_digits(text, exponent_digits);
        // For "1e+" both indices are 3, so the number still ends at 1, before the letter.
        if (exponent_end > exponent_digits) {
            number_end = exponent_end;
        }
    }

    result.number = text.substr(number_begin, number_end - number_begin);
    result.end = number_end;
    return result;
}

}  // namespace altfil
