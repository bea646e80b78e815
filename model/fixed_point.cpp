#include "fixed_point.hpp"

#include "extended.hpp"

namespace altfil {

fixed_point_gain encode_fixed_point(double gain) noexcept {
    // Both multiplications by 256 are exact.
    const std::int32_t hi = truncate_to_int32(extended(gain) * 256.0);
    const std::int32_t lo = truncate_to_int32((extended(gain) * 256.0) * 256.0) & 255;
    return {hi, lo};
}

}  // namespace altfil
