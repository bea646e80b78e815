#pragma once
// An unsigned integer of any size, for the exact reference of the extended
// format (exact_extended.hpp): schoolbook arithmetic on 32-bit digits,
// slow and simple.

#include <compare>
#include <cstdint>
#include <vector>

namespace altfil::testing {

class big_unsigned {
public:
    big_unsigned() = default;
    explicit big_unsigned(std::uint64_t value);

    bool is_zero() const { return digits_.empty(); }
    // The number of bits up to the highest one set; 0 for zero.
    std::int64_t bit_length() const;
    bool bit(std::int64_t position) const;
    // Whether any bit below `position` is set.
    bool any_bit_below(std::int64_t position) const;
    // The value, which must fit in 64 bits.
    std::uint64_t to_uint64() const;

    big_unsigned shifted_left(std::int64_t places) const;
    // The bits from `places` up: the quotient by 2^places, rounded down.
    big_unsigned shifted_right(std::int64_t places) const;

    friend big_unsigned operator+(const big_unsigned& a, const big_unsigned& b);
    // a - b for a >= b.
    friend big_unsigned operator-(const big_unsigned& a, const big_unsigned& b);
    friend big_unsigned operator*(const big_unsigned& a, const big_unsigned& b);
    friend std::strong_ordering operator<=>(const big_unsigned& a, const big_unsigned& b);
    friend bool operator==(const big_unsigned& a, const big_unsigned& b) = default;

    struct division;
    // The quotient and the remainder, for a divisor other than zero.
    static division divide(const big_unsigned& dividend, const big_unsigned& divisor);

private:
    void drop_leading_zeros();
    void subtract_in_place(const big_unsigned& b);

    std::vector<std::uint32_t> digits_;  // the least significant first, none of zero at the top
};

struct big_unsigned::division {
    big_unsigned quotient;
    big_unsigned remainder;
};

}  // namespace altfil::testing
