// The inline operations of the software format that formulas with zeros
// among their operands take (sum_with_zeros, product_with_zeros), against
// the exact reference: zeros of both signs with every other operand, and
// the non-zero operands among themselves, at the edges of the doubles'
// range and of the short paths'.

#include "number/soft_extended.hpp"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/exact_extended.hpp"

namespace altfil::testing {
namespace {

exact_extended exact_of(soft_extended x) {
    return exact_extended::from_bits({static_cast<std::uint16_t>(x.sign_exponent()), x.stored_significand()});
}

std::string text_of(x87_pattern b) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04x:%016" PRIx64, b.sign_exponent, b.significand);
    return buffer;
}

::testing::AssertionResult same_bits(const char* operation, soft_extended a, soft_extended b, soft_extended result,
                                     const exact_extended& expected) {
    const x87_pattern got = exact_of(result).bits();
    if (got == expected.bits()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << text_of(exact_of(a).bits()) << " " << operation << " "
                                         << text_of(exact_of(b).bits()) << ": " << text_of(got) << ", exactly "
                                         << text_of(expected.bits());
}

// Zeros, doubles from the subnormal ones up, and values at both ends of the
// short paths' exponents, each of both signs.
std::vector<soft_extended> operands() {
    const double smallest_subnormal = std::numeric_limits<double>::denorm_min();
    const double smallest_normal = std::numeric_limits<double>::min();
    const double doubles[] = {0.0,
                              smallest_subnormal,
                              3 * smallest_subnormal,
                              smallest_normal - smallest_subnormal,
                              smallest_normal,
                              smallest_normal + smallest_subnormal,
                              0x1p-1021,
                              1e-300,
                              1.0,
                              1.0 + 0x1p-52,
                              1.0 / 3.0,
                              1.5,
                              3.0,
                              1e300,
                              std::numeric_limits<double>::max()};
    std::vector<soft_extended> values;
    for (const double d : doubles) {
        values.push_back(soft_extended(d));
        values.push_back(soft_extended(-d));
    }
    const std::uint64_t top = std::uint64_t{1} << 63;
    for (const std::int32_t exponent : {-4096, -4095, -64, 0, 4094, 4095}) {
        // 2^63 + 1 and 2^64 - 1 take all 64 bits; their sums and products
        // with the others meet halfway cases and carries.
        for (const std::uint64_t significand : {top, top | 1, top | (top >> 1), ~std::uint64_t{0}}) {
            for (const bool negative : {false, true}) {
                values.push_back(soft_extended::from_parts(negative, exponent, significand));
            }
        }
    }
    return values;
}

TEST(soft_inline_paths, sums_and_products_with_zeros_are_the_exact_ones) {
    const std::vector<soft_extended> values = operands();
    for (const soft_extended a : values) {
        for (const soft_extended b : values) {
            ASSERT_TRUE(soft_detail::all_on_short_path_or_zero(a, b));
            ASSERT_TRUE(same_bits("+", a, b, soft_detail::sum_with_zeros(a, b), exact_of(a) + exact_of(b)));
            ASSERT_TRUE(same_bits("*", a, b, soft_detail::product_with_zeros(a, b), exact_of(a) * exact_of(b)));
        }
    }
}

TEST(soft_inline_paths, only_normal_values_of_the_short_paths_and_zeros_pass_the_test) {
    const soft_extended normal(1.0);
    for (const soft_extended other :
         {soft_extended::infinity(false), soft_extended::nan(), soft_extended::from_parts(false, -16400, 1ULL << 63),
          soft_extended::from_parts(true, -4097, 1ULL << 63), soft_extended::from_parts(false, 4096, 1ULL << 63)}) {
        EXPECT_FALSE(soft_detail::all_on_short_path_or_zero(normal, other)) << text_of(exact_of(other).bits());
        EXPECT_FALSE(soft_detail::all_on_short_path_or_zero(other, soft_extended::zero(true)));
    }
    EXPECT_TRUE(soft_detail::all_on_short_path_or_zero(soft_extended::zero(false), soft_extended::zero(true), normal));
}

}  // namespace
}  // namespace altfil::testing
