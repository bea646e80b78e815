#include "filter/convergence.hpp"

#include <bit>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "number/bit_copy.hpp"
#include "number/extended.hpp"
#include "number/wide_integer.hpp"

namespace altfil {

// In software the quotient is a long division, and the doubles decide the
// comparison without it, exactly as the rounded quotient compares. Here gain
// lies beyond gain_old, on its side of zero, and gain_old is finite and not
// zero, or a NaN (whose ratio is a NaN, under no threshold). Past twice
// gain_old the ratio exceeds 1. Within a factor of two the difference of the
// doubles is a double, exactly (Sterbenz), and so is the extended
// difference. With d = |difference| and o = |gain_old|, each a 53-bit
// significand D or O with its top bit set times a power of two 2^e or 2^p
// (subnormals normalized), d / o lies in (2^(e-p-1), 2^(e-p+1)); the
// threshold t lies in [2^-17, 2^-16). At e - p <= -18 the ratio is below
// 2^-17 and rounds to at most that, under t; at e - p >= -15 it is above
// 2^-16 and rounds to at least that, over t. Between, the quotient rounded
// to 64 bits exceeds t just when d / o exceeds the midpoint m of t and the
// next extended value above it: a ratio above m rounds to that value or
// beyond, one below m to t or below, and m itself, a tie, to t, whose
// significand is even (a double's, widened). m is K * 2^-81 with
// K = T * 2^12 + 1, T the double significand of t, so d / o > m just when
// D * 2^(e - p + 81) > O * K, both sides below 2^118: an integer comparison
// of 128-bit values. (In a namespace of its own, not an unnamed one, so
// that the hardware build, which does not call it, has no unneeded internal
// function.)
namespace convergence_detail {

constexpr std::uint64_t fraction_mask = (std::uint64_t{1} << 52) - 1;
// T, the double nearest to 0.00001 being T * 2^-69.
constexpr auto threshold_significand = static_cast<std::uint64_t>(0.00001 * 0x1p69);
static_assert(threshold_significand > fraction_mask && threshold_significand <= 2 * fraction_mask &&
                  static_cast<double>(threshold_significand) * 0x1p-69 == 0.00001,
              "the threshold is T * 2^-69 with a 53-bit T");

// A positive finite double as a significand with bit 52 set and the
// exponent of that bit, biased as a double's (below 1 for subnormals).
struct normalized {
    int exponent;
    std::uint64_t significand;
};

inline normalized normalized_of(std::uint64_t bits) noexcept {
    const auto field = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & fraction_mask;
    if (field != 0) [[likely]] {
        return {field, fraction | (fraction_mask + 1)};
    }
    const int shift = std::countl_zero(fraction) - 11;  // fraction is not 0
    return {1 - shift, fraction << shift};
}

}  // namespace convergence_detail

namespace {

// Whether the ratio exceeds the threshold, decided in software from the
// doubles (see above); on the hardware, from the quotient.
ALTFIL_SOFT_INLINE bool ratio_exceeds_threshold(double gain, double gain_old) noexcept {
    if constexpr (software_format) {
    using namespace convergence_detail;
    const double previous = std::fabs(gain_old);
    const double current = std::fabs(gain);
    const std::uint64_t previous_bits = bit_copy<std::uint64_t>(previous);
    if ((previous_bits >> 52) == 0x7ff) {
        return false;  // a NaN
    }
    if (current > 2.0 * previous) {
        return true;  // an infinite gain among them
    }
    const std::uint64_t difference_bits = bit_copy<std::uint64_t>(current - previous);
    if ((difference_bits >> 52) == 0x7ff) {
        return true;  // an infinite gain over the largest doubles
    }
    const normalized d = normalized_of(difference_bits);
    const normalized o = normalized_of(previous_bits);
    const int k = d.exponent - o.exponent;
    if (k <= -18 || k >= -15) {
        return k >= -15;
    }
    const wide::u128 scaled_difference{d.significand << (k + 17), 0};
    const wide::u128 boundary =
        wide::add(wide::shift_left(wide::multiply(o.significand, threshold_significand), 12), {0, o.significand});
    return wide::less(boundary, scaled_difference);
    } else {
    const extended threshold = 0.00001;  // the double nearest to it, widened
    const extended previous = gain_old;
    const extended ratio = (extended(gain) - previous) / previous;
    return ratio > threshold;
    }
}

// gain_grew, compiled into the convergence test's loop: called there for
// every gain of every pass, it is worth the copy, and not every compiler
// weighs it so.
ALTFIL_SOFT_INLINE bool grew(double gain, double gain_old) noexcept {
    // Only a gain that moved away from zero past its previous value can give
    // a positive ratio: the difference must have gain_old's sign, and the
    // rounded difference and quotient keep the signs of the exact ones. Any
    // other gain has not grown, whatever the precision; the ratio decides
    // the rest.
    if (gain_old > 0.0 && !(gain > gain_old)) {
        return false;
    }
    if (gain_old < 0.0 && !(gain < gain_old)) {
        return false;
    }
    if (gain_old == 0.0) {
        // The quotient by a zero is an infinity whose sign is the product of
        // the two signs (0 / 0 is a NaN): it exceeds the threshold just when
        // it is plus infinity.
        return std::signbit(gain_old) ? gain < 0.0 : gain > 0.0;
    }
    return ratio_exceeds_threshold(gain, gain_old);
}

}  // namespace

bool gain_grew(double gain, double gain_old) noexcept { return grew(gain, gain_old); }

void test_convergence(std::span<const double> gain, std::span<double> gain_old,
                      pass_counters& counters) noexcept {
    assert(gain.size() == gain_old.size());
    counters.unconverged = 0;
    counters.iterations = counters.iterations + 1;
    for (std::size_t i = 0; i < gain.size(); ++i) {
        if (grew(gain[i], gain_old[i])) {
            counters.unconverged = counters.unconverged + 1;
        }
        gain_old[i] = gain[i];
    }
}

}  // namespace altfil
