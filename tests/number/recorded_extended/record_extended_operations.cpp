// Records what the hardware's extended format (x87) gives for every
// operation of the number type, as bit patterns, for the software format's
// tests on every platform:
//
//   record_extended_operations > tests/recorded_extended/recorded_extended.inc
//
// Operands: zeros, infinities, quiet and signalling NaNs with payloads of
// both signs, the subnormals of double and of the
// extended format, the largest and smallest values, halfway cases of the
// roundings, walking-one significands, and random values drawn from a fixed
// start (std::mt19937_64 is the same everywhere, and only its raw output is
// used), so that the output is the same on every run. Built only where long
// double is the x87 format; the test regenerate_recorded_extended checks that
// the output equals the file.

#include <bit>
#include <cfloat>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "tests/number/recorded_extended/extended_records.hpp"

#if LDBL_MANT_DIG != 64 || !(defined(__i386__) || defined(__x86_64__))
#error "this tool records the x87 extended format"
#endif

namespace {

using altfil::testing::x87_bits;

constexpr int bias = 16383;
constexpr std::uint64_t top_bit = std::uint64_t{1} << 63;

long double value_of(x87_bits b) {
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &b.significand, 8);  // x86 is little-endian
    std::memcpy(bytes + 8, &b.sign_exponent, 2);
    long double x;
    std::memcpy(&x, bytes, sizeof x);
    return x;
}

x87_bits bits_of(long double x) {
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &x, sizeof x);
    x87_bits b{};
    std::memcpy(&b.significand, bytes, 8);
    std::memcpy(&b.sign_exponent, bytes + 8, 2);
    return b;
}

// The value (-1)^negative * significand * 2^(exponent - 63) for a
// significand with its top bit set; below the normal range the significand
// is shifted right into a subnormal (its low bits dropped), or gives zero.
x87_bits finite(bool negative, int exponent, std::uint64_t significand) {
    const auto sign = static_cast<std::uint16_t>(negative ? 0x8000 : 0);
    if (exponent >= 1 - bias) {
        return {static_cast<std::uint16_t>(sign | (exponent + bias)), significand};
    }
    const int shift = 1 - bias - exponent;
    return {sign, shift < 64 ? significand >> shift : 0};
}

x87_bits negated(x87_bits b) { return {static_cast<std::uint16_t>(b.sign_exponent ^ 0x8000), b.significand}; }

x87_bits widened(double d) { return bits_of(static_cast<long double>(d)); }

// The double of these bits, widened as it is loaded from memory.
x87_bits widened_bits(std::uint64_t bits) {
    volatile double stored;
    std::memcpy(const_cast<double*>(&stored), &bits, sizeof bits);
    return bits_of(static_cast<long double>(stored));
}

// The double a store gives, forced through memory.
std::uint64_t stored(long double x) {
    volatile double store = static_cast<double>(x);
    return std::bit_cast<std::uint64_t>(static_cast<double>(store));
}

std::int32_t truncated(long double x) {
    if (x > -2147483649.0L && x < 2147483648.0L) {
        return static_cast<std::int32_t>(x);
    }
    return INT32_MIN;
}

// Positive edge values; each is used with both signs.
std::vector<x87_bits> edge_magnitudes() {
    std::vector<x87_bits> v{
        {0, 0},                                     // zero
        {0x7fff, top_bit},                          // infinity
        {0x7fff, 0xc000000000000000},               // the quiet NaN without payload (the default one is negative)
        {0x7fff, 0xc000000000000001},               // quiet NaNs with payloads: the smallest,
        {0x7fff, 0xc000000000000fff},               // one whose payload a store to double cuts off,
        {0x7fff, 0xe000000000000000},
        {0x7fff, 0xffffffffffffffff},               // and the largest
        {0x7fff, 0x8000000000000001},               // signalling NaNs: the smallest and the largest
        {0x7fff, 0xbfffffffffffffff},
        {0, 1},                                     // smallest extended subnormal
        {0, 0x4000000000000001},                    // an extended subnormal
        {0, 0x7fffffffffffffff},                    // largest extended subnormal
        {1, top_bit},                               // smallest normal extended value
        {1, 0xc000000000000000},
        {0x7ffe, 0xffffffffffffffff},               // largest extended value
        {0x7ffe, top_bit},
        {0x3fff, top_bit | 1},                      // 1 + 2^-63
        {0x3ffe, 0xffffffffffffffff},               // 1 - 2^-64
        {0x3ffd, 0xaaaaaaaaaaaaaaab},               // 1/3
        {0x403e, top_bit | 1},                      // 2^63 + 1
        {0x3fbf, top_bit},                          // 2^-64: 1 + 2^-64 lies halfway
        {0x3fbe, 0xc000000000000000},               // 3 * 2^-66
        {0x3fff, 0x8000000000000400},               // halfway between two doubles, even below
        {0x3fff, 0x8000000000000c00},               // halfway, odd below
        {0x3fff, 0x80000000000007ff},               // just below halfway
        {0x43fe, 0xfffffffffffffc00},               // the largest double plus half its step
        {0x3bcc, top_bit},                          // 2^-1075: half the smallest double subnormal
        {0x3bcc, top_bit | 1},
        {0x5ffe, 0xb504f333f9de6485},               // about the square root of the largest value
        {0x1fff, 0xb504f333f9de6484},               // about the square root of the smallest normal
    };
    for (const double d : {0x1p-1074, 3 * 0x1p-1074, 0x1p-1022 - 0x1p-1074, 0x1p-1022, DBL_MAX, 1.0, 1.5, 0.5, 2.0, 3.0,
                           0.1, 1.0 / 3.0, 2147483647.0, 2147483648.0, -2147483648.5, 2147483647.75, 0x1p64, 1e300,
                           1e-300}) {
        x87_bits b = widened(d);
        b.sign_exponent &= 0x7fff;
        v.push_back(b);
    }
    return v;
}

std::vector<x87_bits> with_both_signs(const std::vector<x87_bits>& magnitudes) {
    std::vector<x87_bits> v;
    for (const x87_bits b : magnitudes) {
        v.push_back(b);
        v.push_back(negated(b));
    }
    return v;
}

class random_operands {
public:
    x87_bits any_double() { return widened(std::bit_cast<double>(random_())); }
    // Each draw is a statement of its own: the order in which a function's
    // arguments are evaluated differs between compilers.

    // Exponents near 0, where sums and differences meet.
    x87_bits moderate() { return drawn(exponent_in(-70, 70)); }
    // Any exponent of the format, subnormals included.
    x87_bits wide() { return drawn(exponent_in(-16445, 16383)); }
    // Exponents near the ends of the range, and near half of them, where
    // products and quotients overflow or fall into the subnormals.
    x87_bits near_the_ends() {
        static const int centres[] = {-16420, -16382, -8191, 8191, 16380};
        const int centre = centres[random_() % 5];
        return drawn(centre + exponent_in(-20, 3));
    }
    // A value close to `a`: a nearby exponent, so that a difference cancels.
    x87_bits near(x87_bits a) {
        const int biased = a.sign_exponent & 0x7fff;
        const int drawn_exponent = (biased == 0x7fff ? 0x7ffe : biased) - bias + exponent_in(-2, 2);
        const int exponent = drawn_exponent < 0x7ffe - bias ? drawn_exponent : 0x7ffe - bias;  // finite
        const int shift = exponent_in(1, 63);
        const std::uint64_t flipped = random_() >> shift;
        const bool negative = sign();
        return finite(negative, exponent, (a.significand ^ flipped) | top_bit);
    }
    x87_bits any() {
        switch (random_() % 5) {
            case 0: return any_double();
            case 1: return moderate();
            case 2: return wide();
            case 3: return near_the_ends();
            default: return moderate();
        }
    }
    std::uint64_t raw() { return random_(); }

private:
    x87_bits drawn(int exponent) {
        const bool negative = sign();
        const std::uint64_t s = significand();
        return finite(negative, exponent, s);
    }
    bool sign() { return (random_() & 1) != 0; }
    std::uint64_t significand() { return random_() | top_bit; }
    int exponent_in(int low, int high) {
        return low + static_cast<int>(random_() % static_cast<std::uint64_t>(high - low + 1));
    }
    std::mt19937_64 random_{0x7838372d726563ULL};  // a fixed start
};

void print(x87_bits b) { std::printf("{0x%04x,0x%016" PRIx64 "}", b.sign_exponent, b.significand); }

void print_pair(x87_bits a, x87_bits b) {
    const long double x = value_of(a);
    const long double y = value_of(b);
    const int comparisons = (x == y ? 1 : 0) | (x < y ? 2 : 0) | (x > y ? 4 : 0) | (x <= y ? 8 : 0) | (x >= y ? 16 : 0);
    std::printf("{");
    for (const x87_bits r : {a, b, bits_of(x + y), bits_of(x - y), bits_of(x * y), bits_of(x / y)}) {
        print(r);
        std::printf(",");
    }
    std::printf("%d},\n", comparisons);
}

void print_value(x87_bits a) {
    const long double x = value_of(a);
    std::printf("{");
    print(a);
    std::printf(",");
    print(bits_of(-x));
    std::printf(",0x%016" PRIx64 ",%" PRId32 "},\n", stored(x), truncated(x));
}

}  // namespace

int main() {
    const std::vector<x87_bits> edges = with_both_signs(edge_magnitudes());
    random_operands random;
    std::vector<x87_bits> walking_ones;
    for (int bit = 0; bit < 63; ++bit) {
        walking_ones.push_back({0x3fff, top_bit | (std::uint64_t{1} << bit)});
    }

    std::printf("// Recorded on x87 hardware by tests/recorded_extended/record_extended_operations.cpp;\n"
                "// regenerate it with that tool, do not edit it.\n\n");

    std::printf("inline constexpr recorded_pair recorded_pairs[] = {\n");
    for (const x87_bits a : edges) {
        for (const x87_bits b : edges) {
            print_pair(a, b);
        }
    }
    const std::vector<x87_bits> partners = {{0x3fff, top_bit | 1}, {0x3fff, 0xc000000000000000},
                                            {0x4000, 0xc000000000000000}, {0xbfff, top_bit},
                                            {0x3fbf, top_bit}, {0x3ffd, 0xaaaaaaaaaaaaaaab}};
    for (const x87_bits a : walking_ones) {
        for (const x87_bits b : partners) {
            print_pair(a, b);
            print_pair(b, a);
        }
    }
    std::vector<x87_bits> random_values;
    for (int n = 0; n < 2000; ++n) {
        const x87_bits a = random.any();
        const x87_bits b = n % 3 == 0 ? random.near(a) : random.any();
        print_pair(a, b);
        random_values.push_back(a);
    }
    std::printf("};\n\n");

    std::printf("inline constexpr recorded_value recorded_values[] = {\n");
    for (const x87_bits a : edges) {
        print_value(a);
    }
    // Stores at the edges of the double format and truncations at the edges
    // of 32 bits: halfway cases, the subnormal range, overflow.
    for (const int exponent : {0, 30, 31, 32, 52, 53, 63, 64, 1023, 1024, -1022, -1023, -1030, -1074, -1075, -1076,
                               -1100, -16000, -16382, -16383, -16400}) {
        for (const std::uint64_t low : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{0x3ff}, std::uint64_t{0x400},
                                        std::uint64_t{0x401}, std::uint64_t{0x7ff}, std::uint64_t{0xc00},
                                        std::uint64_t{0x7ffffffffffffbff}, std::uint64_t{0x7fffffffffffffff}}) {
            print_value(finite(false, exponent, top_bit | low));
            print_value(finite(true, exponent, top_bit | low));
        }
        for (int bit = 0; bit < 63; ++bit) {
            print_value(finite(false, exponent, top_bit | (std::uint64_t{1} << bit)));
        }
    }
    for (const x87_bits a : random_values) {
        print_value(a);
    }
    std::printf("};\n\n");

    std::printf("inline constexpr recorded_widening recorded_widenings[] = {\n");
    // As bit patterns: on i686 a double that passes through the x87's
    // registers (an argument, a return value) has its signalling NaN
    // quieted, and the patterns must be the ones widened.
    std::vector<std::uint64_t> doubles;
    for (const double d : {0.0, DBL_MAX, 0x1p-1022, 0x1p-1074, 0x1p-1022 - 0x1p-1074, 1.0, 0.1, 1e300, 1e-300}) {
        doubles.push_back(std::bit_cast<std::uint64_t>(d));
    }
    for (int bit = 0; bit < 52; ++bit) {
        doubles.push_back(std::uint64_t{1} << bit);  // walking ones through the subnormals
        doubles.push_back((std::uint64_t{1} << bit) | (std::uint64_t{1} << 52));
    }
    for (int n = 0; n < 1000; ++n) {
        doubles.push_back(random.raw());
    }
    doubles.push_back(std::bit_cast<std::uint64_t>(std::numeric_limits<double>::infinity()));
    doubles.push_back(std::bit_cast<std::uint64_t>(std::numeric_limits<double>::quiet_NaN()));
    for (const std::uint64_t nan : {0x7ff8000000000001ULL, 0x7fffffffffffffffULL, 0x7ff0000000000001ULL,
                                    0x7ff4000000000000ULL, 0x7ff7ffffffffffffULL}) {
        doubles.push_back(nan);  // quiet and signalling NaNs with payloads
    }
    for (const std::uint64_t d : doubles) {
        for (const std::uint64_t signed_d : {d, d ^ (std::uint64_t{1} << 63)}) {
            std::printf("{0x%016" PRIx64 ",", signed_d);
            print(widened_bits(signed_d));
            std::printf("},\n");
        }
    }
    std::printf("};\n");
    return std::fflush(stdout) == 0 ? 0 : 1;
}
