#include "tests/support/exact_extended.hpp"

#include <bit>
#include <limits>
#include <stdexcept>

#include "tests/support/binary_rounding.hpp"
#include "tests/support/exact_binary.hpp"

namespace altfil::testing {
namespace {

constexpr std::uint16_t sign_bit = 0x8000;
constexpr std::uint16_t exponent_mask = 0x7fff;
constexpr std::int64_t bias = 16383;
constexpr std::uint64_t integer_bit = std::uint64_t{1} << 63;
constexpr std::uint64_t quiet_bit = std::uint64_t{1} << 62;

constexpr std::uint64_t double_sign = std::uint64_t{1} << 63;
constexpr std::uint64_t double_fraction_mask = (std::uint64_t{1} << 52) - 1;
constexpr std::uint64_t double_exponent_field = std::uint64_t{0x7ff} << 52;

constexpr x87_pattern default_nan{0xffff, 0xc000000000000000};

enum class kind { zero, finite, infinite, nan };

bool negative(x87_pattern x) { return (x.sign_exponent & sign_bit) != 0; }
std::uint16_t sign_of(bool is_negative) { return is_negative ? sign_bit : 0; }

kind kind_of(x87_pattern x) {
    const int biased = x.sign_exponent & exponent_mask;
    const bool integer = (x.significand & integer_bit) != 0;
    if (biased == exponent_mask) {
        if (!integer) {
            throw std::domain_error("exact_extended: a pseudo-infinity or pseudo-NaN");
        }
        return x.significand == integer_bit ? kind::infinite : kind::nan;
    }
    if (biased == 0) {
        // A pseudo-denormal, with the integer bit set, is read as the
        // subnormals are: its significand times 2^-16445.
        return x.significand == 0 ? kind::zero : kind::finite;
    }
    if (!integer) {
        throw std::domain_error("exact_extended: an unnormal");
    }
    return kind::finite;
}

// The exact value of a zero or a finite value; the subnormals (and the
// pseudo-denormals) have the exponent of the smallest normal values.
exact_binary exact_of(x87_pattern x) {
    const int biased = x.sign_exponent & exponent_mask;
    const std::int64_t exponent = (biased == 0 ? 1 : biased) - bias - 63;
    return {negative(x), big_unsigned(x.significand), exponent};
}

x87_pattern infinity(bool is_negative) {
    return {static_cast<std::uint16_t>(sign_of(is_negative) | exponent_mask), integer_bit};
}
x87_pattern zero(bool is_negative) { return {sign_of(is_negative), 0}; }

// An exact value rounded to the extended format and encoded: a normal
// significand has its integer bit, a subnormal's exponent is the lowest.
x87_pattern rounded_to_extended(const exact_binary& value) {
    const rounded_binary r = round_to_format(value, x87_extended_format);
    if (r.infinite) {
        return infinity(r.negative);
    }
    if ((r.significand & integer_bit) == 0) {
        return {sign_of(r.negative), r.significand};  // a subnormal or zero
    }
    const std::int64_t biased = r.exponent + 63 + bias;
    return {static_cast<std::uint16_t>(sign_of(r.negative) | static_cast<std::uint16_t>(biased)), r.significand};
}

// The NaN rules.
bool is_quiet(x87_pattern nan) { return (nan.significand & quiet_bit) != 0; }
x87_pattern quieted(x87_pattern nan) { return {nan.sign_exponent, nan.significand | quiet_bit}; }

x87_pattern nan_of_two(x87_pattern a, x87_pattern b) {
    if (is_quiet(a) != is_quiet(b)) {
        return is_quiet(a) ? a : b;
    }
    const x87_pattern qa = quieted(a);
    const x87_pattern qb = quieted(b);
    if (qa.significand != qb.significand) {
        return qa.significand > qb.significand ? qa : qb;
    }
    return negative(qa) ? qb : qa;
}

// The NaN that an operation on a and b gives, one of them a NaN.
x87_pattern nan_result(x87_pattern a, x87_pattern b) {
    const bool a_nan = kind_of(a) == kind::nan;
    const bool b_nan = kind_of(b) == kind::nan;
    if (a_nan && b_nan) {
        return nan_of_two(a, b);
    }
    return quieted(a_nan ? a : b);
}

bool either_nan(x87_pattern a, x87_pattern b) { return kind_of(a) == kind::nan || kind_of(b) == kind::nan; }

}  // namespace

exact_extended exact_extended::from_bits(x87_pattern bits) {
    kind_of(bits);  // refuses the encodings that are no values
    return exact_extended(bits);
}

exact_extended exact_extended::widened(std::uint64_t double_bits) {
    const bool is_negative = (double_bits & double_sign) != 0;
    const auto biased = static_cast<std::int64_t>((double_bits & double_exponent_field) >> 52);
    const std::uint64_t fraction = double_bits & double_fraction_mask;
    if (biased == 0x7ff) {
        if (fraction == 0) {
            return exact_extended(infinity(is_negative));
        }
        // A NaN: its fraction under the integer bit, quieted.
        return exact_extended(quieted({static_cast<std::uint16_t>(sign_of(is_negative) | exponent_mask),
                                       integer_bit | (fraction << 11)}));
    }
    if (biased == 0 && fraction == 0) {
        return exact_extended(zero(is_negative));
    }
    // The subnormals have the exponent of the smallest normal doubles,
    // without the hidden bit.
    const exact_binary value =
        biased == 0 ? exact_binary{is_negative, big_unsigned(fraction), -1074}
                    : exact_binary{is_negative, big_unsigned((std::uint64_t{1} << 52) | fraction), biased - 1075};
    return exact_extended(rounded_to_extended(value));  // every double is an extended value
}

exact_extended::exact_extended(double value) : exact_extended(widened(std::bit_cast<std::uint64_t>(value))) {}

std::uint64_t exact_extended::stored_bits() const {
    const std::uint64_t sign = negative(bits_) ? double_sign : 0;
    switch (kind_of(bits_)) {
        case kind::nan:
            // Bits 62 to 11 of the significand, quieted: the low 11 are lost.
            return sign | double_exponent_field | ((quieted(bits_).significand >> 11) & double_fraction_mask);
        case kind::infinite:
            return sign | double_exponent_field;
        case kind::zero:
            return sign;
        case kind::finite:
            break;
    }
    const rounded_binary r = round_to_format(exact_of(bits_), double_format);
    if (r.infinite) {
        return sign | double_exponent_field;
    }
    if ((r.significand >> 52) == 0) {
        return sign | r.significand;  // a subnormal or zero
    }
    const auto biased = static_cast<std::uint64_t>(r.exponent + 52 + 1023);
    return sign | (biased << 52) | (r.significand & double_fraction_mask);
}

double exact_extended::stored() const { return std::bit_cast<double>(stored_bits()); }

std::int32_t exact_extended::truncated_to_int32() const {
    constexpr std::int32_t out_of_range = std::numeric_limits<std::int32_t>::min();
    switch (kind_of(bits_)) {
        case kind::nan:
        case kind::infinite:
            return out_of_range;
        case kind::zero:
            return 0;
        case kind::finite:
            break;
    }
    const exact_binary value = exact_of(bits_);
    if (value.exponent + value.magnitude.bit_length() - 1 >= 32) {
        return out_of_range;  // |value| >= 2^32
    }
    const big_unsigned whole =
        value.exponent >= 0 ? value.magnitude.shifted_left(value.exponent) : value.magnitude.shifted_right(-value.exponent);
    const std::uint64_t magnitude = whole.to_uint64();
    constexpr std::uint64_t two_to_31 = std::uint64_t{1} << 31;
    if (value.negative) {
        return magnitude <= two_to_31 ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude)) : out_of_range;
    }
    return magnitude < two_to_31 ? static_cast<std::int32_t>(magnitude) : out_of_range;
}

exact_extended operator-(const exact_extended& x) {
    // Every value, NaNs too, by its sign bit alone.
    return exact_extended({static_cast<std::uint16_t>(x.bits_.sign_exponent ^ sign_bit), x.bits_.significand});
}

exact_extended operator+(const exact_extended& a, const exact_extended& b) {
    const x87_pattern x = a.bits_;
    const x87_pattern y = b.bits_;
    if (either_nan(x, y)) {
        return exact_extended(nan_result(x, y));
    }
    const bool x_infinite = kind_of(x) == kind::infinite;
    const bool y_infinite = kind_of(y) == kind::infinite;
    if (x_infinite && y_infinite) {
        // Infinities of both signs: invalid.
        return exact_extended(negative(x) == negative(y) ? x : default_nan);
    }
    if (x_infinite || y_infinite) {
        return exact_extended(x_infinite ? x : y);
    }
    const exact_binary sum = exact_sum(exact_of(x), exact_of(y));
    if (sum.magnitude.is_zero()) {
        // A zero sum, rounding to nearest: -0 only from -0 + -0.
        return exact_extended(zero(negative(x) && negative(y)));
    }
    return exact_extended(rounded_to_extended(sum));
}

exact_extended operator-(const exact_extended& a, const exact_extended& b) {
    if (either_nan(a.bits_, b.bits_)) {
        return exact_extended(nan_result(a.bits_, b.bits_));  // a NaN b is not negated
    }
    return a + (-b);
}

exact_extended operator*(const exact_extended& a, const exact_extended& b) {
    const x87_pattern x = a.bits_;
    const x87_pattern y = b.bits_;
    if (either_nan(x, y)) {
        return exact_extended(nan_result(x, y));
    }
    const bool product_negative = negative(x) != negative(y);
    const kind kx = kind_of(x);
    const kind ky = kind_of(y);
    if (kx == kind::infinite || ky == kind::infinite) {
        // An infinity by a zero: invalid; by anything else, an infinity.
        if (kx == kind::zero || ky == kind::zero) {
            return exact_extended(default_nan);
        }
        return exact_extended(infinity(product_negative));
    }
    if (kx == kind::zero || ky == kind::zero) {
        return exact_extended(zero(product_negative));
    }
    return exact_extended(rounded_to_extended(exact_product(exact_of(x), exact_of(y))));
}

exact_extended operator/(const exact_extended& a, const exact_extended& b) {
    const x87_pattern x = a.bits_;
    const x87_pattern y = b.bits_;
    if (either_nan(x, y)) {
        return exact_extended(nan_result(x, y));
    }
    const bool quotient_negative = negative(x) != negative(y);
    const kind kx = kind_of(x);
    const kind ky = kind_of(y);
    if (kx == kind::infinite) {
        // inf / inf: invalid; an infinity by anything else, a zero included.
        return exact_extended(ky == kind::infinite ? default_nan : infinity(quotient_negative));
    }
    if (ky == kind::infinite) {
        return exact_extended(zero(quotient_negative));
    }
    if (ky == kind::zero) {
        // 0 / 0: invalid; anything else by a zero, an infinity.
        return exact_extended(kx == kind::zero ? default_nan : infinity(quotient_negative));
    }
    if (kx == kind::zero) {
        return exact_extended(zero(quotient_negative));
    }
    return exact_extended(rounded_to_extended(
        quotient_for_rounding(exact_of(x), exact_of(y), x87_extended_format.precision)));
}

std::partial_ordering operator<=>(const exact_extended& a, const exact_extended& b) {
    const kind ka = kind_of(a.bits_);
    const kind kb = kind_of(b.bits_);
    if (ka == kind::nan || kb == kind::nan) {
        return std::partial_ordering::unordered;
    }
    if (ka == kind::infinite || kb == kind::infinite) {
        // -inf below every other value, +inf above.
        const auto rank = [](kind k, x87_pattern x) { return k != kind::infinite ? 0 : negative(x) ? -1 : 1; };
        return rank(ka, a.bits_) <=> rank(kb, b.bits_);
    }
    return compare(exact_of(a.bits_), exact_of(b.bits_));
}

bool operator==(const exact_extended& a, const exact_extended& b) { return (a <=> b) == 0; }

}  // namespace altfil::testing
