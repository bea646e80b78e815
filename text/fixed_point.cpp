#include "text/fixed_point.hpp"

#include <limits>

namespace altfil {
namespace {

// Truncation toward zero; a NaN, or a value whose truncation lies outside
// the signed 32-bit range, gives -2147483648.
std::int32_t truncated(double x) noexcept {
    if (x > -2147483649.0 && x < 2147483648.0) {
        return static_cast<std::int32_t>(x);
    }
    return std::numeric_limits<std::int32_t>::min();
}

}  // namespace

fixed_point_gain encode_fixed_point(double gain) noexcept {
    // Both multiplications by 256 are exact in double precision (a product
    // that overflows is far beyond 32 bits either way), so they give what
    // the extended format gives.
    const std::int32_t hi = truncated(gain * 256.0);
    const std::int32_t lo = truncated((gain * 256.0) * 256.0) & 255;
    return {hi, lo};
}

}  // namespace altfil
