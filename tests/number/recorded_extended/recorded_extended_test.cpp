// The software extended format against the results of the hardware's (x87),
// recorded as bit patterns in recorded_extended.inc: every operation, bit
// for bit, on every platform, the signs and payloads of NaNs included.

#include <gtest/gtest.h>

#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "tests/number/recorded_extended/disagreements.hpp"
#include "tests/number/recorded_extended/extended_records.hpp"
#include "tests/number/recorded_extended/pair_checks.hpp"
#include "number/soft_extended.hpp"

namespace altfil::testing {

#include "tests/number/recorded_extended/recorded_extended.inc"

namespace {

// The exponent field less this gives the power of two of the significand's top bit: field 0x3fff
// with only the top bit set is 1.0.
constexpr int bias = 16383;
// This is -16382. Subnormals carry field 0 but are scaled as if it were 1, so both conversions
// below shift relative to this exponent.
constexpr std::int32_t min_normal_exponent = 1 - bias;

// The shift drops the explicit top bit, which infinity has set as well: 0x8000000000000000 becomes
// 0 and counts as infinity, while any bit left below makes a NaN.
bool is_nan(x87_bits b) { return (b.sign_exponent & 0x7fff) == 0x7fff && (b.significand << 1) != 0; }

// The recorded value through the software format's public parts: extended
// subnormals become normalized values below the normal exponent range.
soft_extended soft_of(x87_bits b) {
    const bool negative = (b.sign_exponent & 0x8000) != 0;
    const int biased = b.sign_exponent & 0x7fff;
    if (biased == 0x7fff) {
        return (b.significand << 1) == 0 ? soft_extended::infinity(negative)
                                         : soft_extended::nan(negative, b.significand);
    }
    if (biased == 0) {
        // Zero has to leave before the normalization: countl_zero would give 64, and shifting a
        // 64-bit value by 64 is undefined.
        if (b.significand == 0) {
            return soft_extended::zero(negative);
        }
        // The smallest subnormal, significand 1, has 63 leading zeros: it becomes exponent -16382
        // - 63 = -16445 with only the top bit set, the same value.
        const int shift = std::countl_zero(b.significand);
        return soft_extended::from_parts(negative, min_normal_exponent - shift, b.significand << shift);
    }
    return soft_extended::from_parts(negative, biased - bias, b.significand);
}

// The x87 bit pattern of a software value, if it has one.
std::optional<x87_bits> bits_of(soft_extended x) {
    const auto sign = static_cast<std::uint16_t>(x.negative() ? 0x8000 : 0);
    switch (x.kind()) {
        case soft_extended::category::zero:
            return x87_bits{sign, 0};
        case soft_extended::category::infinite:
            return x87_bits{static_cast<std::uint16_t>(sign | 0x7fff), std::uint64_t{1} << 63};
        case soft_extended::category::nan:
            return x87_bits{static_cast<std::uint16_t>(sign | 0x7fff), x.stored_significand()};
        case soft_extended::category::finite:
            break;
    }
    // An exponent of 16384 would give the field 0x7fff and read as infinity or NaN, so such a
    // finite value has no pattern.
    if ((x.significand() >> 63) == 0 || x.exponent() > bias) {
        return std::nullopt;
    }
    if (x.exponent() >= min_normal_exponent) {
        return x87_bits{static_cast<std::uint16_t>(sign | (x.exponent() + bias)), x.significand()};
    }
    const int shift = min_normal_exponent - x.exponent();
    // The shift is tested first because the mask is undefined from 64 up. The mask picks the bits
    // the shift would drop: exponent -16383 shifts by 1, so a significand ending in 1 is refused,
    // not rounded.
    if (shift >= 64 || (x.significand() & ((std::uint64_t{1} << shift) - 1)) != 0) {
        return std::nullopt;  // more bits than the subnormals hold
    }
    return x87_bits{sign, x.significand() >> shift};
}

std::string text_of(soft_extended x) {
    const std::optional<x87_bits> b = bits_of(x);
    if (b) {
        // This is the overload for x87_bits from pair_checks.hpp, not a call of itself.
        return text_of(*b);
    }
    char buffer[80];
    std::snprintf(buffer, sizeof buffer, "(no x87 pattern: exponent %" PRId32 ", significand %016" PRIx64 ")",
                  x.exponent(), x.significand());
    return buffer;
}

// A result without an x87 pattern disagrees with every record, so a value left unrounded or out of
// range is reported.
bool same(soft_extended x, x87_bits expected) {
    const std::optional<x87_bits> b = bits_of(x);
    if (!b) {
        return false;
    }
    return b->sign_exponent == expected.sign_exponent && b->significand == expected.significand;
}

// Bits are compared because == would find a NaN unequal to itself and take -0 for +0.
bool same_double(double x, std::uint64_t expected) { return std::bit_cast<std::uint64_t>(x) == expected; }

TEST(recorded_extended, operations_match_the_recorded_results) {
    EXPECT_TRUE(pair_disagreements(
                    recorded_pairs, "software", soft_of,
                    [](soft_extended result, x87_bits expected) { return same(result, expected); },
                    [](soft_extended result) { return text_of(result); })
                    .none());
}

TEST(recorded_extended, negation_store_and_truncation_match_the_recorded_results) {
    disagreements found;
    for (const recorded_value& r : recorded_values) {
        const soft_extended x = soft_of(r.x);
        if (!same(-x, r.negated)) {
            found.add("-", text_of(r.x), ": software ", text_of(-x), ", recorded ", text_of(r.negated));
        }
        const double stored = to_double(x);
        if (!same_double(stored, r.stored)) {
            char buffer[120];
            std::snprintf(buffer, sizeof buffer, "stored: software %016" PRIx64 ", recorded %016" PRIx64,
                          std::bit_cast<std::uint64_t>(stored), r.stored);
            found.add(text_of(r.x), " ", buffer);
        }
        // For NaNs, infinities and values outside 32 bits the recording tool writes INT32_MIN, so
        // those inputs are checked here as well.
        if (truncate_to_int32(x) != r.truncated) {
            found.add(text_of(r.x), " truncated: software ", std::to_string(truncate_to_int32(x)), ", recorded ",
                      std::to_string(r.truncated));
        }
    }
    EXPECT_TRUE(found.none());
}

TEST(recorded_extended, widening_matches_the_recorded_results) {
    disagreements found;
    for (const recorded_widening& r : recorded_widenings) {
        const soft_extended x(std::bit_cast<double>(r.value));
        if (!same(x, r.widened)) {
            char buffer[40];
            std::snprintf(buffer, sizeof buffer, "%016" PRIx64, r.value);
            found.add("double ", buffer, ": software ", text_of(x), ", recorded ", text_of(r.widened));
        }
    }
    EXPECT_TRUE(found.none());
}

// The records reach what they are for: the subnormals of both formats,
// overflow, NaN and halfway stores among the results.
TEST(recorded_extended, records_cover_the_edges) {
    int extended_subnormal_results = 0;
    int infinite_products = 0;
    int nan_results = 0;
    for (const recorded_pair& r : recorded_pairs) {
        // Each of the four results counts by itself, so one pair can add up to four.
        for (const x87_bits b : {r.sum, r.difference, r.product, r.quotient}) {
            extended_subnormal_results += (b.sign_exponent & 0x7fff) == 0 && b.significand != 0 ? 1 : 0;
            nan_results += is_nan(b) ? 1 : 0;
        }
        // Both operands must be finite, so that the infinity comes from overflow and not from an
        // infinite operand.
        infinite_products += (r.product.sign_exponent & 0x7fff) == 0x7fff && !is_nan(r.product) &&
                                     (r.a.sign_exponent & 0x7fff) != 0x7fff && (r.b.sign_exponent & 0x7fff) != 0x7fff
                                 ? 1
                                 : 0;
    }
    int double_subnormal_stores = 0;
    for (const recorded_value& r : recorded_values) {
        // FP_SUBNORMAL leaves out zero, so values too small for any double do not count.
        double_subnormal_stores += std::fpclassify(std::bit_cast<double>(r.stored)) == FP_SUBNORMAL ? 1 : 0;
    }
    // These are lower bounds, not exact totals: regenerated records may shift the counts, but the
    // test fails if a group of edge cases nearly vanishes, which the comparisons above would not
    // notice.
    EXPECT_GT(extended_subnormal_results, 100);
    EXPECT_GT(infinite_products, 100);
    EXPECT_GT(nan_results, 100);
    EXPECT_GT(double_subnormal_stores, 100);
}

}  // namespace
}  // namespace altfil::testing
