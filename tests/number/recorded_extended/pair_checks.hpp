#pragma once
// The recorded pairs' operations and comparisons, made on a format and
// checked against the recorded x87 results: one check for each format the
// records test (the software format, the exact reference).

#include <cinttypes>
#include <cstdio>
#include <span>
#include <string>

#include "tests/number/recorded_extended/disagreements.hpp"
#include "tests/number/recorded_extended/extended_records.hpp"

namespace altfil::testing {

inline std::string text_of(x87_bits b) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04x:%016" PRIx64, b.sign_exponent, b.significand);
    return buffer;
}

// a + b, a - b, a * b, a / b and the five comparisons of every pair, on
// values made from the recorded bits by value_of; same(result, expected)
// tells whether a result has the recorded bits, and result_text shows one.
// A disagreement names the format (`name`).
template <class ValueOf, class Same, class ResultText>
disagreements pair_disagreements(std::span<const recorded_pair> pairs, const char* name, ValueOf value_of,
                                 Same same, ResultText result_text) {
    disagreements found;
    for (const recorded_pair& r : pairs) {
        const auto a = value_of(r.a);
        const auto b = value_of(r.b);
        const auto check = [&](const char* operation, const auto& result, x87_bits expected) {
            if (!same(result, expected)) {
                found.add(text_of(r.a), " ", operation, " ", text_of(r.b), ": ", name, " ", result_text(result),
                          ", recorded ", text_of(expected));
            }
        };
        check("+", a + b, r.sum);
        check("-", a - b, r.difference);
        check("*", a * b, r.product);
        check("/", a / b, r.quotient);
        const int comparisons = (a == b ? compares_equal : 0) | (a < b ? compares_less : 0) |
                                (a > b ? compares_greater : 0) | (a <= b ? compares_less_or_equal : 0) |
                                (a >= b ? compares_greater_or_equal : 0);
        if (comparisons != r.comparisons) {
            found.add("comparisons of ", text_of(r.a), " with ", text_of(r.b), ": ", name, " ",
                      std::to_string(comparisons), ", recorded ", std::to_string(r.comparisons));
        }
    }
    return found;
}

}  // namespace altfil::testing
