/*
 * Turns doubles into decimal text through snprintf, and finds the shortest form by trying
 * precisions upward and reading each text back.
 */
#include "text/double_text.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace altfil {

std::string significant_text(double value, int digits) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value > 0 ? "inf" : "-inf";
    }
    digits = digits < 1 ? 1 : (digits > 17 ? 17 : digits);
    // The longest text, such as -1.2345678901234567e-308, has 24 characters before its terminator.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    // printf follows the locale's decimal point; the program never sets
    // one, but a library caller might.
    for (char& c : buffer) {
        if (c == ',') {
            c = '.';
        }
    }
    return buffer;
}

std::string shortest_text(double value) {
    if (!std::isfinite(value)) {
        return significant_text(value, 17);
    }
    for (int digits = 1; digits < 17; ++digits) {
        const std::string text = significant_text(value, digits);
        if (std::strtod(text.c_str(), nullptr) == value) {
            return text;
        }
    }
    // Seventeen significant digits tell any two doubles apart, so this text needs no reading back.
    return significant_text(value, 17);
}

}  // namespace altfil
