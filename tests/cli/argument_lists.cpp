/*
 * Turns a stream number into a repeatable set of argument lists for the programs. One generator,
 * started from the stream, supplies the draws in sequence: first a list's style, then the kind and
 * content of each text. An added, dropped or reordered draw therefore changes what follows it,
 * while a larger count keeps the earlier lists unchanged.
 */
#include "tests/cli/argument_lists.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <random>

namespace altfil::testing {
namespace {

std::string printed(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Draws the exponent evenly, so each decade is equally likely: between -2 and 2, a drawn 0.5 gives
// about 3.16.
double log_uniform(std::mt19937_64& random, double low_decade, double high_decade) {
    std::uniform_real_distribution<double> decade(low_decade, high_decade);
    return std::pow(10.0, decade(random));
}

// What users type: sample rates of 1 to 1000, noises of 0.01 to 100,
// ratios of 1 to 10^6.
std::string realistic(std::mt19937_64& random, std::size_t position) {
    const double value = position == 0   ? log_uniform(random, 0, 3)
                         : position == 3 || position == 99 ? log_uniform(random, 0, 6)
                                                           : log_uniform(random, -2, 2);
    // With %.0f a noise below 0.5 prints as 0, so zeros turn up here as well.
    const char* formats[] = {"%g", "%.3f", "%.17g", "%.0f", "%e"};
    return printed(formats[random() % 5], value);
}

// Values from the smallest subnormal to beyond the largest double, of both
// signs, zeros among them.
std::string extreme(std::mt19937_64& random) {
    std::uniform_int_distribution<int> decade(-330, 330);
    const double mantissa = log_uniform(random, 0, 1);
    const int exponent = decade(random);
    // Mantissa and exponent are drawn before this choice, so a zero uses up the same draws for
    // them as a number does.
    std::string text = random() % 8 == 0 ? std::string(1, '0') : printed("%.6g", mantissa) + "e" + std::to_string(exponent);
    if (random() % 3 == 0) {
        text.insert(text.begin(), '-');
    }
    return text;
}

std::string malformed(std::mt19937_64& random) {
    // The array's size must match the texts: a spare element would be a null pointer, from which
    // no std::string can be made.
    static const std::array<const char*, 28> texts{
        "",     "abc",    "-",    ".",      "-.",      "1e",    "1e+",   "1,5",  "0x10",  "inf",
        "nan",  "-inf",   "  7",  "\t3",    "\n3",     "1e999", "-1e999", "1e-999", "-0",  "+",
        "--1",  "5abc",   "2e1",  ".5",     "5.",      "1.5.3", "e5",    "+-2"};
    std::string text = texts[random() % texts.size()];
    if (random() % 10 == 0) {
        const auto length = 1 + random() % 400;  // drawn before the digit, whatever the compiler
        text.insert(0, std::string(length, static_cast<char>('0' + random() % 10)));
    }
    return text;
}

}  // namespace

std::vector<std::vector<std::string>> generated_argument_lists(std::size_t count, std::size_t arguments,
                                                               unsigned stream) {
    std::mt19937_64 random(0x616c7466696c0000ULL + stream);  // a fixed start per stream
    std::vector<std::vector<std::string>> lists;
    for (std::size_t n = 0; n < count; ++n) {
        std::vector<std::string> list;
        const auto style = random() % 4;  // all realistic, all extreme, all malformed, or mixed
        for (std::size_t position = 0; position < arguments; ++position) {
            const auto kind = style == 3 ? random() % 3 : style;
            // Position 2 is a noise among four arguments but the ratio among three; 99 tells
            // realistic to draw it from 1 to 10^6.
            const std::size_t named = arguments == 3 && position == 2 ? 99 : position;  // the ratio
            list.push_back(kind == 0 ? realistic(random, named) : kind == 1 ? extreme(random) : malformed(random));
        }
        lists.push_back(list);
    }
    return lists;
}

std::vector<std::vector<std::string>> shard_argument_lists(std::size_t shard, std::size_t arguments) {
    // For three and four arguments the streams never meet: shards 0, 1, 2 give 3, 5, 7 and 4, 6,
    // 8.
    return generated_argument_lists(lists_per_shard, arguments, static_cast<unsigned>(shard * 2 + arguments));
}

std::string bracketed(const std::vector<std::string>& arguments) {
    std::string text;
    for (const std::string& a : arguments) {
        text.append(1, '[').append(a, 0, 40).append("] ");
    }
    return text;
}

}  // namespace altfil::testing
