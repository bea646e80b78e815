#include "text/report_numbers.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string_view>

#include "number/bit_copy.hpp"
#include "number/wide_integer.hpp"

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

// A positive finite double as integer * 2^exponent, the integer below 2^53.
struct binary_value {
    std::uint64_t integer;
    int exponent;
};

binary_value decomposed(double x) noexcept {
    const auto bits = bit_copy<std::uint64_t>(x);
    const auto biased = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0) {
        return {fraction, -1074};
    }
    return {fraction | (std::uint64_t{1} << 52), biased - 1075};
}

// Whether x lies above the square of the midpoint of the adjacent positive
// doubles below < above, compared exactly: the midpoint has 54 significant
// bits, its square up to 110, so x, a double, never equals it.
bool above_midpoint_square(double x, double below, double above) noexcept {
    binary_value a = decomposed(below);
    binary_value b = decomposed(above);
    // On a common exponent, the smaller one's (they differ by one at most,
    // where `above` starts a binade).
    const int k = a.exponent < b.exponent ? a.exponent : b.exponent;
    a.integer <<= a.exponent - k;
    b.integer <<= b.exponent - k;
    // midpoint^2 = (A + B)^2 * 2^(2k - 2)
    const std::uint64_t sum = a.integer + b.integer;
    const wide::u128 square = wide::multiply(sum, sum);
    const binary_value v = decomposed(x);
    const int shift = v.exponent - (2 * k - 2);  // x = V * 2^shift in units of the square
    if (shift >= 0) {
        if (wide::bit_length({0, v.integer}) + shift > 128) {
            return true;
        }
        return wide::less(square, wide::shift_left({0, v.integer}, shift));
    }
    // V * 2^shift > square just when V > floor(square / 2^-shift), V being
    // an integer.
    return wide::less(wide::shift_right(square, -shift), {0, v.integer});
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

double nearest_square_root(double x, double candidate) noexcept {
    double root = candidate;
    constexpr double up = std::numeric_limits<double>::infinity();
    for (int step = 0; step < 8; ++step) {
        const double next = std::nextafter(root, up);
        if (!above_midpoint_square(x, root, next)) {
            break;
        }
        root = next;
    }
    for (int step = 0; step < 8; ++step) {
        const double previous = std::nextafter(root, 0.0);
        if (previous == 0.0 || above_midpoint_square(x, previous, root)) {
            break;
        }
        root = previous;
    }
    return root;
}

double report_sqrt(double variance) noexcept {
    if (variance == 0.0) {
        return 0.0;  // also for -0, whose IEEE square root would keep the sign
    }
    if (!(variance > 0.0) || std::isinf(variance)) {
        return std::sqrt(variance);  // NaN for a negative value or a NaN, +Inf for +Inf
    }
    return nearest_square_root(variance, std::sqrt(variance));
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
