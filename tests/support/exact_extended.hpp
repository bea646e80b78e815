#pragma once
// An exact reference of the extended format, for tests whose expected
// values must not come from the formulas they check: the x87 format's
// values as their 80 bits, and its operations carried out on exact
// integers with no floating point anywhere. Every sum, difference and
// product is formed exactly and every quotient to enough bits and a sticky
// bit (exact_binary.hpp), then rounded once to the 64-bit significand and
// the exponent range of the format, to nearest, ties to even, with gradual
// underflow; a store rounds the value so to double (binary_rounding.hpp).
// Zeros, infinities and NaNs come first, each in a branch of its own, and
// NaNs follow the x87's rules:
//   - an invalid operation (inf - inf, 0 * inf, 0 / 0, inf / inf) gives the
//     default NaN, ffff:c000000000000000;
//   - of one NaN operand, that NaN, quieted (bit 62 of its significand set),
//     sign and payload kept;
//   - of two: the quiet one if the other is signalling, else the one with
//     the larger significand once quieted, and of equal significands the
//     positive one; the order of the operands never matters, and in a - b a
//     NaN b keeps its sign;
//   - negation flips a NaN's sign too;
//   - a double NaN widens with its sign and its fraction under the integer
//     bit, quieted; an extended NaN stores as a double with its sign and
//     bits 62 to 11 of its significand, quieted.
// Slow, and meant to be: every operation builds its exact result anew.

#include <compare>
#include <cstdint>

namespace altfil::testing {

// The 80 bits of an x87 value: the sign over the 15-bit biased exponent, and
// the 64-bit significand with its integer bit explicit.
struct x87_pattern {
    std::uint16_t sign_exponent;
    std::uint64_t significand;
    friend bool operator==(const x87_pattern&, const x87_pattern&) = default;
};

class exact_extended {
public:
    // The value with these bits. Unnormals, pseudo-infinities and
    // pseudo-NaNs, which the x87 takes for no value, are refused:
    // std::domain_error. A pseudo-denormal (biased exponent 0, integer bit
    // set) is read as the x87 reads it, as a subnormal is.
    static exact_extended from_bits(x87_pattern bits);
    // A double, given by its bits, widened: exact.
    static exact_extended widened(std::uint64_t double_bits);
    explicit exact_extended(double value);

    x87_pattern bits() const { return bits_; }
    // The double that storing the value gives: its bits, and itself.
    std::uint64_t stored_bits() const;
    double stored() const;
    // Truncated toward zero; -2147483648 for a NaN, an infinity or a value
    // whose truncation lies outside 32 bits.
    std::int32_t truncated_to_int32() const;

    friend exact_extended operator-(const exact_extended& x);
    friend exact_extended operator+(const exact_extended& a, const exact_extended& b);
    friend exact_extended operator-(const exact_extended& a, const exact_extended& b);
    friend exact_extended operator*(const exact_extended& a, const exact_extended& b);
    friend exact_extended operator/(const exact_extended& a, const exact_extended& b);

    // The comparisons of the values: a NaN is unordered with everything,
    // itself included, and zeros of both signs are equal.
    friend std::partial_ordering operator<=>(const exact_extended& a, const exact_extended& b);
    friend bool operator==(const exact_extended& a, const exact_extended& b);

private:
    explicit exact_extended(x87_pattern bits) : bits_(bits) {}

    x87_pattern bits_;
};

}  // namespace altfil::testing
