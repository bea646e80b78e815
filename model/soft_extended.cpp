// The rare paths of the software extended format: operations with zeros,
// subnormals, infinities and NaN, with operands toward the ends of the
// exponent range, whose results may lie near or beyond the ends of the
// normal range, and stores of values that are not plainly normal doubles.
// Each works on the exact value and rounds it once.

#include "soft_extended.hpp"

#include <utility>

namespace altfil {
namespace {

using category = soft_extended::category;

// A finite non-zero value as (-1)^negative * significand * 2^(exponent - 63),
// the significand normalized, subnormals included.
struct finite_parts {
    bool negative;
    std::int32_t exponent;
    std::uint64_t significand;
};

finite_parts parts_of(soft_extended x) noexcept { return {x.negative(), x.exponent(), x.significand()}; }

// -1, 0 or 1 as |a| is less than, equal to or greater than |b|.
int compare_magnitudes(const finite_parts& a, const finite_parts& b) noexcept {
    if (a.exponent != b.exponent) {
        return a.exponent < b.exponent ? -1 : 1;
    }
    if (a.significand != b.significand) {
        return a.significand < b.significand ? -1 : 1;
    }
    return 0;
}

soft_extended exact_sum(finite_parts a, finite_parts b) noexcept {
    if (compare_magnitudes(a, b) < 0) {
        std::swap(a, b);
    }
    // 62 guard bits below the larger significand, the smaller one shifted
    // right with a sticky bit.
    constexpr int guard = 62;
    const wide::u128 larger = wide::shift_left({0, a.significand}, guard);
    const wide::u128 smaller = wide::shift_right_sticky(wide::shift_left({0, b.significand}, guard), a.exponent - b.exponent);
    const std::int32_t lsb_exponent = a.exponent - 63 - guard;
    if (a.negative == b.negative) {
        return soft_paths::rounded_in_any_range({a.negative, lsb_exponent, wide::add(larger, smaller)});
    }
    const wide::u128 difference = wide::subtract(larger, smaller);
    if (difference == wide::u128{}) {
        return soft_extended::zero(false);  // x - x is +0 when rounding to nearest
    }
    return soft_paths::rounded_in_any_range({a.negative, lsb_exponent, difference});
}

soft_extended exact_product(const finite_parts& a, const finite_parts& b) noexcept {
    return soft_paths::rounded_in_any_range(
        {a.negative != b.negative, a.exponent + b.exponent - 126, wide::multiply(a.significand, b.significand)});
}

soft_extended exact_quotient(const finite_parts& a, const finite_parts& b) noexcept {
    // The ratio of the significands, in [1/2, 2): an integer part of 0 or 1,
    // then 128 bits of fraction, then a sticky bit for the remainder.
    const bool at_least_one = a.significand >= b.significand;
    const std::uint64_t dividend = at_least_one ? a.significand - b.significand : a.significand;
    const wide::quotient_remainder first = wide::divide(dividend, 0, b.significand);
    const wide::quotient_remainder second = wide::divide(first.remainder, 0, b.significand);
    const wide::u128 fraction{first.quotient, second.quotient | (second.remainder != 0 ? 1u : 0u)};
    const bool negative = a.negative != b.negative;
    const std::int32_t exponent = a.exponent - b.exponent;
    if (!at_least_one) {
        return soft_paths::rounded_in_any_range({negative, exponent - 128, fraction});
    }
    // 1 + fraction, one bit to the right.
    const wide::u128 shifted = wide::shift_right_sticky(fraction, 1);
    return soft_paths::rounded_in_any_range({negative, exponent - 127, {shifted.high | wide::top_bit, shifted.low}});
}

}  // namespace

soft_extended soft_paths::widened_other(std::uint64_t bits) noexcept {
    const bool negative = (bits >> 63) != 0;
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if ((bits >> 52 & 0x7ff) == 0x7ff) {
        // A NaN keeps its sign and its fraction below the integer bit, and
        // is quieted: 0x7ff0000000000001 widens to 7fff:c000000000000800.
        return fraction == 0 ? soft_extended::infinity(negative)
                             : soft_extended::nan(negative, soft_extended::quiet_nan_bits | (fraction << 11));
    }
    // A subnormal double, fraction * 2^-1074, normalized: far above the
    // extended format's subnormals.
    const int length = 64 - std::countl_zero(fraction);
    return soft_extended::from_parts(negative, -1074 + length - 1, fraction << (64 - length));
}

soft_extended soft_paths::rounded_in_any_range(const soft::unrounded& value) noexcept {
    const soft::rounded r = soft::round_to(value, soft::extended_format);
    if (r.carried_out) {
        // 2^64 units: the next power of two.
        const std::int32_t exponent = r.lsb_exponent + 64;
        if (exponent > soft::extended_format.max_exponent) {
            return soft_extended::infinity(r.negative);
        }
        return soft_extended::from_parts(r.negative, exponent, wide::top_bit);
    }
    if (r.significand == 0) {
        return soft_extended::zero(r.negative);
    }
    const int length = 64 - std::countl_zero(r.significand);
    const std::int32_t exponent = r.lsb_exponent + length - 1;
    if (exponent > soft::extended_format.max_exponent) {
        return soft_extended::infinity(r.negative);
    }
    return soft_extended::from_parts(r.negative, exponent, r.significand << (64 - length));
}

soft_extended soft_paths::propagated_nan(soft_extended a, soft_extended b) noexcept {
    const auto quiet = [](soft_extended x) {
        return soft_extended::nan(x.negative(), x.stored_significand() | soft_extended::quiet_nan_bits);
    };
    if (!b.is_nan()) {
        return quiet(a);
    }
    if (!a.is_nan()) {
        return quiet(b);
    }
    const auto is_quiet = [](soft_extended x) {
        return (x.stored_significand() & soft_extended::quiet_nan_bits) == soft_extended::quiet_nan_bits;
    };
    if (is_quiet(a) != is_quiet(b)) {
        return is_quiet(a) ? a : b;
    }
    if (a.stored_significand() != b.stored_significand()) {
        return quiet(a.stored_significand() > b.stored_significand() ? a : b);
    }
    return quiet(a.negative() ? b : a);
}

soft_extended soft_paths::sum_of_others(soft_extended a, soft_extended b, bool negated) noexcept {
    const category ka = a.kind();
    const category kb = b.kind();
    if (ka == category::nan || kb == category::nan) {
        return propagated_nan(a, negated ? -b : b);
    }
    if (ka == category::infinite || kb == category::infinite) {
        if (ka == category::infinite && kb == category::infinite) {
            return a.negative() == b.negative() ? a : soft_extended::nan();
        }
        return ka == category::infinite ? a : b;
    }
    if (ka == category::zero) {
        return kb == category::zero ? soft_extended::zero(a.negative() && b.negative()) : b;
    }
    if (kb == category::zero) {
        return a;
    }
    return exact_sum(parts_of(a), parts_of(b));
}

soft_extended soft_paths::product_of_others(soft_extended a, soft_extended b) noexcept {
    const bool negative = a.negative() != b.negative();
    const category ka = a.kind();
    const category kb = b.kind();
    if (ka == category::nan || kb == category::nan) {
        return propagated_nan(a, b);
    }
    if (ka == category::infinite || kb == category::infinite) {
        if (ka == category::zero || kb == category::zero) {
            return soft_extended::nan();
        }
        return soft_extended::infinity(negative);
    }
    if (ka == category::zero || kb == category::zero) {
        return soft_extended::zero(negative);
    }
    return exact_product(parts_of(a), parts_of(b));
}

soft_extended soft_paths::quotient_of_others(soft_extended a, soft_extended b) noexcept {
    const bool negative = a.negative() != b.negative();
    const category ka = a.kind();
    const category kb = b.kind();
    if (ka == category::nan || kb == category::nan) {
        return propagated_nan(a, b);
    }
    if (ka == category::infinite) {
        return kb == category::infinite ? soft_extended::nan() : soft_extended::infinity(negative);
    }
    if (kb == category::infinite) {
        return soft_extended::zero(negative);
    }
    if (kb == category::zero) {
        return ka == category::zero ? soft_extended::nan() : soft_extended::infinity(negative);
    }
    if (ka == category::zero) {
        return soft_extended::zero(negative);
    }
    return exact_quotient(parts_of(a), parts_of(b));
}

bool soft_paths::equal_of_others(soft_extended a, soft_extended b) noexcept {
    const category ka = a.kind();
    const category kb = b.kind();
    if (ka == category::nan || kb == category::nan) {
        return false;
    }
    if (ka == category::zero || kb == category::zero) {
        return ka == kb;
    }
    return a.sign_exponent() == b.sign_exponent() && a.stored_significand() == b.stored_significand();
}

bool soft_paths::less_of_others(soft_extended a, soft_extended b) noexcept {
    const category ka = a.kind();
    const category kb = b.kind();
    if (ka == category::nan || kb == category::nan || a == b) {
        return false;
    }
    // By sign first; zeros of either sign sit between the negative and the
    // positive values.
    const auto sign_rank = [](soft_extended x) {
        return x.kind() == category::zero ? 0 : (x.negative() ? -1 : 1);
    };
    if (sign_rank(a) != sign_rank(b)) {
        return sign_rank(a) < sign_rank(b);
    }
    // Same sign, neither zero, not equal.
    int magnitude;
    if (ka == category::infinite || kb == category::infinite) {
        magnitude = ka == category::infinite ? 1 : -1;
    } else {
        magnitude = compare_magnitudes(parts_of(a), parts_of(b));
    }
    return a.negative() ? magnitude > 0 : magnitude < 0;
}

double soft_paths::to_double_outside_normal_range(soft_extended x) noexcept {
    switch (x.kind()) {
        case category::nan: {
            // The sign and the significand's bits 62 to 11, quieted: the
            // payload's lower bits are cut off.
            const std::uint64_t sign = x.negative() ? std::uint64_t{1} << 63 : 0;
            const std::uint64_t fraction = (x.stored_significand() | soft_extended::quiet_nan_bits) >> 11;
            return bit_copy<double>(sign | (std::uint64_t{0x7ff} << 52) | (fraction & ((std::uint64_t{1} << 52) - 1)));
        }
        case category::infinite:
            return x.negative() ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        case category::zero:
            return x.negative() ? -0.0 : 0.0;
        case category::finite:
            break;
    }
    const std::uint64_t sign = x.negative() ? std::uint64_t{1} << 63 : 0;
    if (x.exponent() > soft::double_format.max_exponent) {
        return bit_copy<double>(sign | (std::uint64_t{0x7ff} << 52));
    }
    // Below the normal range: the rounded significand counts units of
    // 2^-1074, and a carry to 2^52 is the smallest normal, whose bits are
    // the same number.
    const soft::rounded r = soft::round_to({x.negative(), x.exponent() - 63, {0, x.significand()}}, soft::double_format);
    return bit_copy<double>(sign | r.significand);
}

}  // namespace altfil
