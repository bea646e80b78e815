#pragma once
// A finite software extended value taken apart, for the rare paths, which
// work on the exact value and round it once.

#include <cstdint>

#include "number/soft_extended.hpp"

namespace altfil::soft_detail {

using category = soft_extended::category;

// A finite non-zero value as (-1)^negative * significand * 2^(exponent - 63),
// the significand normalized, subnormals included.
struct finite_parts {
    bool negative;
    std::int32_t exponent;
    std::uint64_t significand;
};

inline finite_parts parts_of(soft_extended x) noexcept { return {x.negative(), x.exponent(), x.significand()}; }

// -1, 0 or 1 as |a| is less than, equal to or greater than |b|.
inline int compare_magnitudes(const finite_parts& a, const finite_parts& b) noexcept {
    if (a.exponent != b.exponent) {
        return a.exponent < b.exponent ? -1 : 1;
    }
    if (a.significand != b.significand) {
        return a.significand < b.significand ? -1 : 1;
    }
    return 0;
}

}  // namespace altfil::soft_detail
