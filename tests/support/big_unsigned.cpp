/*
 * Numbers are held as 32-bit digits, least significant first, and worked on digit by digit with
 * 64-bit intermediates that catch carries and borrows. Zero is the empty vector and a nonzero
 * value has a nonzero top digit; emptiness tests, bit lengths and comparisons rely on this, so
 * operations that may leave zeros at the top trim them before the result is used. Division builds
 * on the shifts, addition, comparison and in-place subtraction. Arguments without a representable
 * result throw std::domain_error.
 */
#include "tests/support/big_unsigned.hpp"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

namespace altfil::testing {
namespace {

constexpr std::int64_t digit_bits = 32;

// Both helpers need a position of zero or more, which callers ensure first. Position 70 is bit 6
// of digit 2.
std::size_t digit_index(std::int64_t position) { return static_cast<std::size_t>(position / digit_bits); }
int bit_in_digit(std::int64_t position) { return static_cast<int>(position % digit_bits); }

}  // namespace

big_unsigned::big_unsigned(std::uint64_t value) {
    // 5 becomes {5, 0} and is trimmed to {5}; 0 loses both digits.
    digits_ = {static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)};
    drop_leading_zeros();
}

void big_unsigned::drop_leading_zeros() {
    while (!digits_.empty() && digits_.back() == 0) {
        digits_.pop_back();
    }
}

std::int64_t big_unsigned::bit_length() const {
    if (digits_.empty()) {
        return 0;
    }
    // Digits {0, 5} give 32 for the lower digit plus 3 for the top one: 35.
    std::int64_t length = static_cast<std::int64_t>(digits_.size() - 1) * digit_bits;
    for (std::uint32_t top = digits_.back(); top != 0; top >>= 1) {
        ++length;
    }
    return length;
}

bool big_unsigned::bit(std::int64_t position) const {
    // Positions outside the stored digits read as zero bits, so callers need not check the length.
    if (position < 0 || digit_index(position) >= digits_.size()) {
        return false;
    }
    return ((digits_[digit_index(position)] >> bit_in_digit(position)) & 1) != 0;
}

bool big_unsigned::any_bit_below(std::int64_t position) const {
    if (position <= 0) {
        return false;
    }
    const std::size_t whole = std::min(digit_index(position), digits_.size());
    for (std::size_t i = 0; i < whole; ++i) {
        if (digits_[i] != 0) {
            return true;
        }
    }
    if (whole == digits_.size()) {
        return false;
    }
    // Position 35 masks the low 3 bits of digit 1. A multiple of 32 gives an empty mask, as the
    // whole digits below were already scanned.
    const std::uint32_t below = (std::uint32_t{1} << bit_in_digit(position)) - 1;
    return (digits_[whole] & below) != 0;
}

std::uint64_t big_unsigned::to_uint64() const {
    // At most two digits pass, so the shifts below lose nothing.
    if (bit_length() > 64) {
        throw std::domain_error("big_unsigned: the value does not fit in 64 bits");
    }
    std::uint64_t value = 0;
    for (std::size_t i = digits_.size(); i-- > 0;) {
        value = (value << 32) | digits_[i];
    }
    return value;
}

big_unsigned big_unsigned::shifted_left(std::int64_t places) const {
    if (places < 0) {
        throw std::domain_error("big_unsigned: a negative shift");
    }
    if (is_zero()) {
        return {};
    }
    const std::size_t whole = digit_index(places);
    const int part = bit_in_digit(places);
    big_unsigned result;
    // The extra digit takes the bits pushed out of the old top one.
    result.digits_.assign(whole + digits_.size() + 1, 0);
    for (std::size_t i = 0; i < digits_.size(); ++i) {
        const std::uint64_t moved = std::uint64_t{digits_[i]} << part;
        // Neighbouring steps share a digit but not its bits, so OR joins them: 0x80000001 shifted
        // by 1 gives digits {2, 1}.
        result.digits_[whole + i] |= static_cast<std::uint32_t>(moved);
        result.digits_[whole + i + 1] |= static_cast<std::uint32_t>(moved >> 32);
    }
    result.drop_leading_zeros();
    return result;
}

big_unsigned big_unsigned::shifted_right(std::int64_t places) const {
    if (places < 0) {
        throw std::domain_error("big_unsigned: a negative shift");
    }
    const std::size_t whole = digit_index(places);
    // This also keeps the size subtraction below from wrapping around.
    if (whole >= digits_.size()) {
        return {};
    }
    const int part = bit_in_digit(places);
    big_unsigned result;
    result.digits_.assign(digits_.size() - whole, 0);
    for (std::size_t i = 0; i < result.digits_.size(); ++i) {
        const std::uint64_t high = whole + i + 1 < digits_.size() ? digits_[whole + i + 1] : 0;
        // The next digit up supplies the bits that move down: {0, 1} shifted by 1 gives
        // 0x80000000.
        const std::uint64_t pair = (high << 32) | digits_[whole + i];
        result.digits_[i] = static_cast<std::uint32_t>(pair >> part);
    }
    result.drop_leading_zeros();
    return result;
}

big_unsigned operator+(const big_unsigned& a, const big_unsigned& b) {
    const std::size_t n = std::max(a.digits_.size(), b.digits_.size());
    big_unsigned sum;
    sum.digits_.assign(n + 1, 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t ai = i < a.digits_.size() ? a.digits_[i] : 0;
        const std::uint64_t bi = i < b.digits_.size() ? b.digits_[i] : 0;
        // At most 2 (2^32 - 1) + 1, so the carry is 0 or 1.
        const std::uint64_t digit_sum = ai + bi + carry;
        sum.digits_[i] = static_cast<std::uint32_t>(digit_sum);
        carry = digit_sum >> 32;
    }
    sum.digits_[n] = static_cast<std::uint32_t>(carry);
    sum.drop_leading_zeros();
    return sum;
}

void big_unsigned::subtract_in_place(const big_unsigned& b) {
    // Checked before any digit changes, so a throw leaves the value intact; it also ensures that
    // no borrow is left at the end.
    if (*this < b) {
        throw std::domain_error("big_unsigned: a difference below zero");
    }
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < digits_.size(); ++i) {
        // This can reach 2^32, when a full digit meets a borrow, hence the 64 bits.
        const std::uint64_t bi = (i < b.digits_.size() ? b.digits_[i] : 0) + borrow;
        const std::uint64_t ai = digits_[i];
        borrow = ai < bi ? 1 : 0;
        // A borrow adds 2^32 to this digit: {0, 1} - {1} gives 0xffffffff, then 0, which is
        // trimmed.
        digits_[i] = static_cast<std::uint32_t>((ai | (borrow << 32)) - bi);
    }
    drop_leading_zeros();
}

big_unsigned operator-(const big_unsigned& a, const big_unsigned& b) {
    big_unsigned difference = a;
    difference.subtract_in_place(b);
    return difference;
}

big_unsigned operator*(const big_unsigned& a, const big_unsigned& b) {
    if (a.is_zero() || b.is_zero()) {
        return {};
    }
    big_unsigned product;
    product.digits_.assign(a.digits_.size() + b.digits_.size(), 0);
    for (std::size_t i = 0; i < a.digits_.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.digits_.size(); ++j) {
            // At most (2^32 - 1)^2 + 2 (2^32 - 1) = 2^64 - 1: no overflow.
            const std::uint64_t t = std::uint64_t{a.digits_[i]} * b.digits_[j] + product.digits_[i + j] + carry;
            product.digits_[i + j] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        // Plain assignment is enough, because earlier rows end one digit lower.
        product.digits_[i + b.digits_.size()] = static_cast<std::uint32_t>(carry);
    }
    product.drop_leading_zeros();
    return product;
}

std::strong_ordering operator<=>(const big_unsigned& a, const big_unsigned& b) {
    // With no zeros at the top, more digits mean a larger value.
    if (a.digits_.size() != b.digits_.size()) {
        return a.digits_.size() <=> b.digits_.size();
    }
    for (std::size_t i = a.digits_.size(); i-- > 0;) {
        if (a.digits_[i] != b.digits_[i]) {
            return a.digits_[i] <=> b.digits_[i];
        }
    }
    return std::strong_ordering::equal;
}

// Long division one bit at a time, from the dividend's highest bit: the
// remainder takes the next bit, and the divisor is subtracted where it fits.
big_unsigned::division big_unsigned::divide(const big_unsigned& dividend, const big_unsigned& divisor) {
    if (divisor.is_zero()) {
        throw std::domain_error("big_unsigned: a division by zero");
    }
    division result;
    const std::int64_t length = dividend.bit_length();
    // The quotient never needs more digits than the dividend. Its bits are set directly, so it may
    // have zeros at the top until the final trim.
    result.quotient.digits_.assign(dividend.digits_.size(), 0);
    for (std::int64_t position = length - 1; position >= 0; --position) {
        // The remainder starts each step below the divisor, so doubled plus one bit it needs at
        // most one subtraction. For 7 / 2 it becomes 1, then 3 - 2 = 1 twice, setting quotient
        // bits 1 and 0: quotient 3, remainder 1.
        result.remainder = result.remainder.shifted_left(1);
        if (dividend.bit(position)) {
            result.remainder = result.remainder + big_unsigned(1);
        }
        if (result.remainder >= divisor) {
            result.remainder.subtract_in_place(divisor);
            result.quotient.digits_[digit_index(position)] |= std::uint32_t{1} << bit_in_digit(position);
        }
    }
    result.quotient.drop_leading_zeros();
    return result;
}

}  // namespace altfil::testing
