// The software extended format against the hardware's on machines that have
// it: every operation on edge operands and on a million random pairs must
// give the same 64-bit value, the same double when stored, the same
// comparisons and the same truncation.

#include "number/soft_extended.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tests/support/extended_pairs.hpp"
#include "tests/support/bits.hpp"

namespace altfil::testing {
namespace {

std::string describe(long double x) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%La", x);
    return buffer;
}

// Compares one result, and everything derived from it.
::testing::AssertionResult agrees(const char* operation, const operand& a, const operand& b, soft_extended soft,
                                  long double native) {
    if (!same_result(soft, native)) {
        return ::testing::AssertionFailure() << describe(a.native) << " " << operation << " " << describe(b.native)
                                             << ": software " << describe(as_long_double(soft)) << " (stored "
                                             << hex_double(to_double(soft)) << "), hardware " << describe(native)
                                             << " (stored " << hex_double(static_cast<double>(native)) << ")";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult same_operations(const operand& a, const operand& b) {
    for (const auto& check : {
             agrees("+", a, b, a.soft + b.soft, a.native + b.native),
             agrees("-", a, b, a.soft - b.soft, a.native - b.native),
             agrees("*", a, b, a.soft * b.soft, a.native * b.native),
             agrees("/", a, b, a.soft / b.soft, a.native / b.native),
             agrees("/ (repeated divisor)", a, b, a.soft / soft_divisor(b.soft), a.native / b.native),
             agrees("negated", a, b, -a.soft, -a.native),
         }) {
        if (!check) {
            return check;
        }
    }
    if (!same_comparisons(a, b)) {
        return ::testing::AssertionFailure() << "comparisons of " << describe(a.native) << " and "
                                             << describe(b.native);
    }
    return ::testing::AssertionSuccess();
}

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double largest = std::numeric_limits<double>::max();
constexpr double smallest_normal = std::numeric_limits<double>::min();
constexpr double smallest_subnormal = std::numeric_limits<double>::denorm_min();

std::vector<operand> edge_operands() {
    std::vector<operand> operands;
    const double doubles[] = {
        0.0, inf, std::numeric_limits<double>::quiet_NaN(), smallest_subnormal, 2 * smallest_subnormal,
        3 * smallest_subnormal, smallest_normal - smallest_subnormal, smallest_normal, largest,
        std::nextafter(largest, 0.0), 1.0, std::nextafter(1.0, 2.0), std::nextafter(1.0, 0.0), 2.0, 3.0, 0.1,
        1.0 / 3.0, 0x1p-1022, 0x1p1023, 0x1p-537, 0x1p537, 1e300, 1e-300, 2147483647.0, 2147483648.0,
        2147483648.5, 0.999999, 256.0, 65535.99,
    };
    for (const double d : doubles) {
        operands.push_back(from_double(d));
        operands.push_back(from_double(-d));
    }
    // Values with more than 53 significant bits, and beyond the range of a
    // double, made the same way on both sides.
    const std::size_t plain = operands.size();
    for (std::size_t i = 0; i < plain; i += 3) {
        for (std::size_t j = 1; j < plain; j += 5) {
            const operand a = operands[i];  // copies: the vector grows
            const operand b = operands[j];
            operands.push_back({a.soft * b.soft, a.native * b.native});
            operands.push_back({a.soft / b.soft, a.native / b.native});
            operands.push_back({a.soft + b.soft, a.native + b.native});
        }
    }
    // Halfway cases: 2^63 + 1 takes all 64 bits, + 1/2 lies halfway to the
    // next value, + 3/2 halfway from an odd one.
    const operand top_bit_and_one = {soft_extended(0x1p63) + 1.0, 0x1p63L + 1.0L};
    operands.push_back(top_bit_and_one);
    operands.push_back(from_double(0.5));
    operands.push_back(from_double(1.5));
    return operands;
}

TEST(soft_extended, edge_operands_match_the_hardware) {
    const std::vector<operand> operands = edge_operands();
    for (const operand& a : operands) {
        ASSERT_TRUE(same_long_double(as_long_double(a.soft), a.native))
            << describe(a.native) << ": software " << describe(as_long_double(a.soft));
    }
    for (const operand& a : operands) {
        for (const operand& b : operands) {
            ASSERT_TRUE(same_operations(a, b));
        }
    }
}

// Stores at the edges of the double format, and the stored doubles read
// back: halfway cases of the rounding, carries into the next power of two,
// the subnormal range and overflow, built bit by bit.
TEST(soft_extended, stores_match_the_hardware) {
    struct parts {
        std::int32_t exponent;
        std::uint64_t significand;
    };
    const std::uint64_t top = std::uint64_t{1} << 63;
    std::vector<parts> cases;
    for (const std::int32_t exponent :
         {0, 1022, 1023, 1024, -1021, -1022, -1023, -1030, -1074, -1075, -1076, -1100, -16000}) {
        for (const std::uint64_t low : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{0x3ff}, std::uint64_t{0x400},
                                        std::uint64_t{0x401}, std::uint64_t{0x7ff}, std::uint64_t{0xc00},
                                        std::uint64_t{0xfffffffffffffbff} - top, ~top}) {
            cases.push_back({exponent, top | low});
        }
        // walking ones below the top bit
        for (int bit = 0; bit < 63; ++bit) {
            cases.push_back({exponent, top | (std::uint64_t{1} << bit)});
        }
    }
    for (const parts& p : cases) {
        for (const bool negative : {false, true}) {
            const soft_extended soft = soft_extended::from_parts(negative, p.exponent, p.significand);
            const long double native = as_long_double(soft);
            EXPECT_TRUE(same_result(soft, native))
                << describe(native) << ": software " << hex_double(to_double(soft)) << ", hardware "
                << hex_double(static_cast<double>(native));
        }
    }
}

// Operands on either side of the short paths' exponent range [-4096, 4095],
// beyond which the rare paths take normal operands too, and toward the ends
// of the format: every pair of them, and each with moderate values, so that
// sums meet across the boundary and products and quotients reach the ends
// of the normal range from inside and outside the short paths.
TEST(soft_extended, operands_across_the_short_paths_range_match_the_hardware) {
    const std::uint64_t top = std::uint64_t{1} << 63;
    std::vector<operand> operands;
    for (const std::int32_t exponent : {-16382, -12000, -8193, -8192, -8191, -4161, -4160, -4097, -4096, -4095,
                                        -64, 0, 63, 4094, 4095, 4096, 4097, 8191, 8192, 8193, 12000, 16383}) {
        for (const std::uint64_t significand : {top, top | 1, ~std::uint64_t{0}, top | 0x5555555555555555}) {
            for (const bool negative : {false, true}) {
                const soft_extended soft = soft_extended::from_parts(negative, exponent, significand);
                operands.push_back({soft, as_long_double(soft)});
            }
        }
    }
    for (const double d : {1.0, -3.0, 1.0 / 3.0}) {
        operands.push_back(from_double(d));
    }
    for (const operand& a : operands) {
        for (const operand& b : operands) {
            ASSERT_TRUE(same_operations(a, b));
        }
    }
}

// Chains of products and quotients that leave the exponent range of the
// extended format itself: overflow to infinity, and gradual underflow through
// the extended subnormals down to zero.
TEST(soft_extended, chains_beyond_the_extended_range_match_the_hardware) {
    const double factors[] = {1e300, 1.5e-300, std::numeric_limits<double>::max(), smallest_subnormal, 3.0e-308,
                              -7.1e290, 0x1.fffffffffffffp-1000};
    for (const double f : factors) {
        for (const double g : {1.0, 1.0 / 3.0, -0.7, 1.0 + 0x1p-52}) {
            operand x = from_double(g);
            const operand factor = from_double(f);
            for (int n = 0; n < 80; ++n) {
                x = {x.soft * factor.soft, x.native * factor.native};
                ASSERT_TRUE(same_result(x.soft, x.native))
                    << g << " * " << f << "^" << n + 1 << ": software " << describe(as_long_double(x.soft))
                    << ", hardware " << describe(x.native);
            }
            operand y = from_double(g);
            for (int n = 0; n < 80; ++n) {
                y = {y.soft / factor.soft, y.native / factor.native};
                ASSERT_TRUE(same_result(y.soft, y.native))
                    << g << " / " << f << "^" << n + 1 << ": software " << describe(as_long_double(y.soft))
                    << ", hardware " << describe(y.native);
            }
        }
    }
}

// A double drawn over its whole range: any bit pattern, so NaNs,
// infinities, zeros and subnormals come up too.
double random_double(std::mt19937_64& random) { return std::bit_cast<double>(random()); }

// A double with an exponent near 0, so that sums and differences meet.
double random_moderate_double(std::mt19937_64& random) {
    std::uniform_int_distribution<int> exponent(-70, 70);
    return std::ldexp(1.0 + static_cast<double>(random() >> 12) * 0x1p-52, exponent(random)) *
           ((random() & 1) != 0 ? -1.0 : 1.0);
}

TEST(soft_extended, a_million_random_pairs_match_the_hardware) {
    std::mt19937_64 random(20261222);  // a fixed start, so every run draws the same pairs
    constexpr int pairs = 1'000'000;
    for (int n = 0; n < pairs; ++n) {
        const bool moderate = (n & 1) != 0;
        const auto draw = [&] { return from_double(moderate ? random_moderate_double(random) : random_double(random)); };
        operand a = draw();
        operand b = draw();
        // A quarter of the pairs are 64-bit products and quotients.
        if (n % 4 == 2) {
            const operand c = draw();
            a = {a.soft * c.soft, a.native * c.native};
            b = {b.soft / c.soft, b.native / c.native};
        }
        ASSERT_TRUE(same_operations(a, b)) << "pair " << n;
    }
}

}  // namespace
}  // namespace altfil::testing
