// The 128-bit helper of the software extended format against slow
// references written bit by bit: products by shifts and additions,
// quotients by restoring long division, sticky shifts by testing each lost
// bit. Edge operands (the ends of the ranges, walking ones and zeros, the
// 32-bit halves' boundaries) and random ones from a fixed start. The product
// in 32-bit halves is checked on every build, beside the product the build
// uses (the compiler's 128-bit one where it has one).

#include "number/wide_integer.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace altfil::testing {
namespace {

using wide::u128;

constexpr std::uint64_t all_ones = ~std::uint64_t{0};

bool bit(u128 x, int position) {
    return position >= 64 ? ((x.high >> (position - 64)) & 1) != 0 : ((x.low >> position) & 1) != 0;
}

u128 shifted_left_once(u128 x) { return {(x.high << 1) | (x.low >> 63), x.low << 1}; }

// a * b by adding the shifted multiplicand for each set bit.
u128 reference_product(std::uint64_t a, std::uint64_t b) {
    u128 product;
    u128 addend{0, a};
    for (int k = 0; k < 64; ++k) {
        if (((b >> k) & 1) != 0) {
            product = wide::add(product, addend);
        }
        addend = shifted_left_once(addend);
    }
    return product;
}

// (high * 2^64 + low) / divisor, one quotient bit at a time; high < divisor.
wide::quotient_remainder reference_quotient(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
    std::uint64_t remainder = high;
    std::uint64_t quotient = 0;
    for (int k = 63; k >= 0; --k) {
        const bool carried = (remainder >> 63) != 0;  // the shifted remainder exceeds 64 bits
        remainder = (remainder << 1) | ((low >> k) & 1);
        quotient <<= 1;
        if (carried || remainder >= divisor) {
            remainder -= divisor;
            quotient |= 1;
        }
    }
    return {quotient, remainder};
}

// x / 2^shift, any lost 1 bit setting the lowest bit.
// x / 2^shift bit by bit: floored, or with the lowest bit set when a 1 bit
// was lost (sticky).
u128 reference_shift(u128 x, int shift, bool sticky) {
    u128 kept;
    bool lost = false;
    for (int position = 0; position < 128; ++position) {
        if (!bit(x, position)) {
            continue;
        }
        const int target = position - shift;
        if (target < 0) {
            lost = true;
        } else if (target >= 64) {
            kept.high |= std::uint64_t{1} << (target - 64);
        } else {
            kept.low |= std::uint64_t{1} << target;
        }
    }
    if (sticky && lost) {
        kept.low |= 1;
    }
    return kept;
}

std::vector<std::uint64_t> edge_words() {
    std::vector<std::uint64_t> words{0,          1,          2,          3,          0xffffffffu, 0x100000000u,
                                     0x1ffffffffu, all_ones,  all_ones - 1, wide::top_bit, wide::top_bit + 1,
                                     wide::top_bit - 1, 0xffffffff00000000u, 0x80000000ffffffffu,
                                     0xaaaaaaaaaaaaaaaau, 0x5555555555555555u};
    for (int k = 0; k < 64; ++k) {
        words.push_back(std::uint64_t{1} << k);
        words.push_back(all_ones ^ (std::uint64_t{1} << k));
    }
    return words;
}

// Normalized divisors: the top bit set.
std::vector<std::uint64_t> edge_divisors() {
    std::vector<std::uint64_t> divisors;
    for (const std::uint64_t w : edge_words()) {
        divisors.push_back(w | wide::top_bit);
    }
    return divisors;
}

TEST(wide_integer, products_of_edge_and_random_words) {
    const std::vector<std::uint64_t> words = edge_words();
    for (const std::uint64_t a : words) {
        for (const std::uint64_t b : words) {
            ASSERT_EQ(wide::multiply(a, b), reference_product(a, b)) << std::hex << a << " * " << b;
            ASSERT_EQ(wide::multiply_by_halves(a, b), reference_product(a, b)) << std::hex << a << " * " << b;
        }
    }
    std::mt19937_64 random(8128);  // a fixed start, so every run draws the same words
    for (int n = 0; n < 200'000; ++n) {
        const std::uint64_t a = random();
        const std::uint64_t b = random() >> (n % 64);
        ASSERT_EQ(wide::multiply(a, b), reference_product(a, b)) << std::hex << a << " * " << b;
        ASSERT_EQ(wide::multiply_by_halves(a, b), reference_product(a, b)) << std::hex << a << " * " << b;
    }
}

::testing::AssertionResult divides_as_the_reference(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
    const wide::quotient_remainder expected = reference_quotient(high, low, divisor);
    // By long division, and by the divisor's reciprocal.
    for (const wide::quotient_remainder q :
         {wide::divide(high, low, divisor), wide::divide(high, low, divisor, wide::reciprocal(divisor))}) {
        if (q.quotient != expected.quotient || q.remainder != expected.remainder) {
            return ::testing::AssertionFailure() << std::hex << "(" << high << ", " << low << ") / " << divisor
                                                 << ": " << q.quotient << " rest " << q.remainder << ", expected "
                                                 << expected.quotient << " rest " << expected.remainder;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(wide_integer, quotients_by_normalized_divisors) {
    const std::vector<std::uint64_t> words = edge_words();
    for (const std::uint64_t divisor : edge_divisors()) {
        // The numerator's high word below the divisor: its edges, and the
        // edge words that fit.
        std::vector<std::uint64_t> highs{0, 1, divisor - 1, divisor >> 1, divisor - (divisor >> 32)};
        for (const std::uint64_t w : words) {
            if (w < divisor) {
                highs.push_back(w);
            }
        }
        for (const std::uint64_t high : highs) {
            for (const std::uint64_t low : words) {
                ASSERT_TRUE(divides_as_the_reference(high, low, divisor));
            }
        }
    }
    std::mt19937_64 random(496);  // a fixed start, so every run draws the same operands
    for (int n = 0; n < 200'000; ++n) {
        // Divisors near the power of two and near the top as well as anywhere.
        std::uint64_t divisor = random() | wide::top_bit;
        if (n % 3 == 1) {
            divisor = wide::top_bit | (random() >> (1 + n % 63));
        } else if (n % 3 == 2) {
            divisor = all_ones - (random() >> (1 + n % 63));
        }
        const std::uint64_t high = random() % divisor;
        ASSERT_TRUE(divides_as_the_reference(high, random(), divisor));
        // The significands' own quotients: high a significand minus at most
        // one divisor, low 0.
        const std::uint64_t dividend = random() | wide::top_bit;
        ASSERT_TRUE(divides_as_the_reference(dividend >= divisor ? dividend - divisor : dividend, 0, divisor));
    }
}

TEST(wide_integer, reciprocals_of_normalized_divisors) {
    std::vector<std::uint64_t> divisors = edge_divisors();
    std::mt19937_64 random(1189);  // a fixed start, so every run draws the same divisors
    for (int n = 0; n < 10'000; ++n) {
        divisors.push_back(random() | wide::top_bit);
    }
    for (const std::uint64_t divisor : divisors) {
        // floor((2^128 - 1) / divisor) - 2^64 is the quotient of ~divisor * 2^64 + 2^64 - 1.
        ASSERT_EQ(wide::reciprocal(divisor), reference_quotient(~divisor, all_ones, divisor).quotient)
            << std::hex << divisor;
    }
}

TEST(wide_integer, right_shifts_floor_or_keep_the_trace_of_lost_bits) {
    std::vector<u128> values;
    for (const std::uint64_t high : {std::uint64_t{0}, std::uint64_t{1}, wide::top_bit, all_ones}) {
        for (const std::uint64_t low : {std::uint64_t{0}, std::uint64_t{1}, wide::top_bit, all_ones}) {
            values.push_back({high, low});
        }
    }
    std::mt19937_64 random(33550336);  // a fixed start, so every run draws the same values
    for (int n = 0; n < 200; ++n) {
        values.push_back({random() >> (n % 64), random() >> (n % 7)});
    }
    for (const u128 x : values) {
        for (int shift = 0; shift <= 140; ++shift) {
            ASSERT_EQ(wide::shift_right_sticky(x, shift), reference_shift(x, shift, true))
                << std::hex << x.high << ":" << x.low << " >> " << std::dec << shift;
            ASSERT_EQ(wide::shift_right(x, shift), reference_shift(x, shift, false))
                << std::hex << x.high << ":" << x.low << " >> " << std::dec << shift;
        }
    }
}

}  // namespace
}  // namespace altfil::testing
