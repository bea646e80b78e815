#include "report_numbers.hpp"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace altfil {
namespace {

std::string right_aligned(std::string_view text, int width) {
    const auto size = static_cast<int>(text.size());
    std::string field(static_cast<std::size_t>(width > size ? width - size : 0), ' ');
    field += text;
    return field;
}

std::string printed_fixed(double value, int width, int decimals) {
    // The longest finite double in fixed notation has 309 integer digits.
    char buffer[512];
    const int length = std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, value);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof buffer) {
        return right_aligned("?", width);  // unreachable for the widths the reports use
    }
    return std::string(buffer, static_cast<std::size_t>(length));
}

bool all_digits_zero(std::string_view text) noexcept {
    for (const char c : text) {
        if (c >= '1' && c <= '9') {
            return false;
        }
    }
    return true;
}

}  // namespace

double report_sqrt(double variance) noexcept {
    if (variance == 0.0) {
        return 0.0;  // also for -0, whose IEEE square root would keep the sign
    }
    return std::sqrt(variance);  // NaN for a negative value or a NaN
}

std::string fixed_field(double value, int width, int decimals) {
    if (std::isnan(value)) {
        return right_aligned(nan_text, width);
    }
    if (std::isinf(value)) {
        return right_aligned(value > 0 ? infinity_text : negative_infinity_text, width);
    }
    std::string text = printed_fixed(value, width, decimals);
    if (std::signbit(value) && all_digits_zero(text)) {
        text = printed_fixed(0.0, width, decimals);
    }
    return text;
}

}  // namespace altfil
