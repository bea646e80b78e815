// Any text, converted as an argument: no crash, no undefined behaviour, and
// bit for bit the value of a second conversion written plainly from the
// rules: scan the accepted prefix, then hand exactly that prefix to strtod.

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "text/argument_conversion.hpp"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Leading blanks and tabs; a sign; digits with at most one decimal point;
// an exponent only if it has digits. No digit before the exponent gives +0.
// The program never sets a locale, so strtod reads the C locale's point.
double plain_conversion(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    std::string prefix;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        prefix += text[i++];
    }
    int digits = 0;
    bool point = false;
    while (i < text.size()) {
        if (is_digit(text[i])) {
            ++digits;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
        prefix += text[i++];
    }
    if (digits == 0) {
        return 0.0;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::string exponent = "e";
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            exponent += text[j++];
        }
        bool exponent_digits = false;
        while (j < text.size() && is_digit(text[j])) {
            exponent += text[j++];
            exponent_digits = true;
        }
        if (exponent_digits) {
            prefix += exponent;
        }
    }
    return std::strtod(prefix.c_str(), nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, text.find('\0'));  // an argument ends at a NUL

    const double converted = altfil::convert_argument(text);
    const double expected = plain_conversion(text);
    if (std::bit_cast<std::uint64_t>(converted) != std::bit_cast<std::uint64_t>(expected)) {
        std::fprintf(stderr, "conversion of \"%.*s\": %a, the plain conversion gives %a\n",
                     static_cast<int>(text.size() > 200 ? 200 : text.size()), text.data(), converted, expected);
        std::abort();
    }
    return 0;
}
