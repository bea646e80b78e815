// The exact reference of the extended format (support/exact_extended.hpp)
// against the results of the hardware's, recorded as bit patterns in
// recorded_extended.inc: every operation, bit for bit, NaNs included, on
// every platform. The tests that take their expected values from the
// reference rest on this.

#include "tests/support/exact_extended.hpp"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

#include "tests/number/recorded_extended/disagreements.hpp"
#include "tests/number/recorded_extended/extended_records.hpp"
#include "tests/number/recorded_extended/pair_checks.hpp"

namespace altfil::testing {

#include "tests/number/recorded_extended/recorded_extended.inc"

namespace {

exact_extended value_of(x87_bits b) { return exact_extended::from_bits({b.sign_exponent, b.significand}); }

std::string text_of(x87_pattern b) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04x:%016" PRIx64, b.sign_exponent, b.significand);
    return buffer;
}

std::string text_of(std::uint64_t double_bits) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%016" PRIx64, double_bits);
    return buffer;
}

bool same(x87_pattern result, x87_bits expected) {
    return result == x87_pattern{expected.sign_exponent, expected.significand};
}

TEST(exact_extended, operations_match_the_recorded_results) {
    EXPECT_TRUE(pair_disagreements(
                    recorded_pairs, "reference", value_of,
                    [](const exact_extended& result, x87_bits expected) { return same(result.bits(), expected); },
                    [](const exact_extended& result) { return text_of(result.bits()); })
                    .none());
}

TEST(exact_extended, negation_store_and_truncation_match_the_recorded_results) {
    disagreements found;
    for (const recorded_value& r : recorded_values) {
        const exact_extended x = value_of(r.x);
        if (!same((-x).bits(), r.negated)) {
            found.add("-", text_of(r.x), ": reference ", text_of((-x).bits()), ", recorded ", text_of(r.negated));
        }
        if (x.stored_bits() != r.stored) {
            found.add(text_of(r.x), " stored: reference ", text_of(x.stored_bits()), ", recorded ", text_of(r.stored));
        }
        if (x.truncated_to_int32() != r.truncated) {
            found.add(text_of(r.x), " truncated: reference ", std::to_string(x.truncated_to_int32()),
                      ", recorded ", std::to_string(r.truncated));
        }
    }
    EXPECT_TRUE(found.none());
}

TEST(exact_extended, widening_matches_the_recorded_results) {
    disagreements found;
    for (const recorded_widening& r : recorded_widenings) {
        const exact_extended x = exact_extended::widened(r.value);
        if (!same(x.bits(), r.widened)) {
            found.add("double ", text_of(r.value), ": reference ", text_of(x.bits()), ", recorded ",
                      text_of(r.widened));
        }
    }
    EXPECT_TRUE(found.none());
}

// The NaN rules where the records may hold no case of them: signalling
// NaNs, payloads and signs, chosen between two NaNs; each result as this
// machine's x87 gave it.
TEST(exact_extended, nans_follow_the_x87_rules) {
    const x87_pattern signalling{0x7fff, 0x8000000000000001};
    const x87_pattern signalling_negative_large{0xffff, 0xb000000000000000};
    const x87_pattern quiet_negative{0xffff, 0xc000000000000005};
    const x87_pattern quiet_positive{0x7fff, 0xc000000000000005};
    const x87_pattern quiet_small{0x7fff, 0xc000000000000001};
    const x87_pattern quiet_large{0x7fff, 0xd000000000000000};
    const x87_pattern one{0x3fff, 0x8000000000000000};
    const x87_pattern zero{0x0000, 0};
    const x87_pattern infinity{0x7fff, 0x8000000000000000};
    struct nan_case {
        char operation;
        x87_pattern a;
        x87_pattern b;
        x87_pattern result;
    };
    const nan_case cases[] = {
        // One NaN: quieted, with its sign and payload.
        {'+', signalling, one, {0x7fff, 0xc000000000000001}},
        {'*', infinity, signalling, {0x7fff, 0xc000000000000001}},
        {'*', zero, signalling, {0x7fff, 0xc000000000000001}},
        {'/', signalling, zero, {0x7fff, 0xc000000000000001}},
        {'-', one, quiet_negative, quiet_negative},
        {'-', one, quiet_positive, quiet_positive},
        // Quiet and signalling: the quiet one, whatever the significands.
        {'+', signalling, quiet_negative, quiet_negative},
        {'+', signalling_negative_large, quiet_small, quiet_small},
        {'-', quiet_small, signalling_negative_large, quiet_small},
        // Both quiet or both signalling: the larger significand, once quieted.
        {'-', quiet_negative, quiet_large, quiet_large},
        {'-', quiet_large, quiet_negative, quiet_large},
        {'+', signalling_negative_large, signalling, {0xffff, 0xf000000000000000}},
        {'/', {0xffff, 0xc000000000000002}, quiet_small, {0xffff, 0xc000000000000002}},
        // Equal significands: the positive one.
        {'+', quiet_negative, quiet_positive, quiet_positive},
        {'*', quiet_positive, quiet_negative, quiet_positive},
        {'/', quiet_negative, quiet_positive, quiet_positive},
        {'-', {0xffff, 0x8000000000000007}, {0x7fff, 0x8000000000000007}, {0x7fff, 0xc000000000000007}},
        // Invalid operations: the default NaN.
        {'-', infinity, infinity, {0xffff, 0xc000000000000000}},
        {'*', zero, infinity, {0xffff, 0xc000000000000000}},
    };
    const auto apply = [](char operation, const exact_extended& a, const exact_extended& b) {
        switch (operation) {
            case '-': return a - b;
            case '*': return a * b;
            case '/': return a / b;
            default: return a + b;
        }
    };
    // Each case both ways round: the order of the operands never matters.
    for (const nan_case& c : cases) {
        for (const bool swapped : {false, true}) {
            const exact_extended a = exact_extended::from_bits(swapped ? c.b : c.a);
            const exact_extended b = exact_extended::from_bits(swapped ? c.a : c.b);
            const exact_extended result = apply(c.operation, a, b);
            EXPECT_EQ(text_of(result.bits()), text_of(c.result))
                << text_of(a.bits()) << " " << c.operation << " " << text_of(b.bits());
        }
    }
    // Negation flips the sign alone, and leaves a signalling NaN signalling.
    EXPECT_EQ(text_of((-exact_extended::from_bits(signalling)).bits()), "ffff:8000000000000001");
    // A double sNaN widens quieted, its fraction under the integer bit; a
    // store keeps bits 62 to 11 of the significand, quieted.
    EXPECT_EQ(text_of(exact_extended::widened(0x7ff0000000000001).bits()), "7fff:c000000000000800");
    EXPECT_EQ(text_of(exact_extended::from_bits({0xffff, 0xc000000000000fff}).stored_bits()), "fff8000000000001");
    EXPECT_EQ(text_of(exact_extended::from_bits({0x7fff, 0x8000000000000001}).stored_bits()), "7ff8000000000000");
}

}  // namespace
}  // namespace altfil::testing
