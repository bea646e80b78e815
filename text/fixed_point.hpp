#pragma once
// A gain as a 16-bit binary fraction for fixed-point filter code, split into
// a high part and a low byte.

#include <cstdint>

namespace altfil {

struct fixed_point_gain {
    std::int32_t hi;  // trunc(gain * 256); for gain >= 1 it carries the integer part too
    std::int32_t lo;  // low 8 bits of trunc(gain * 65536)
};

// Both truncations follow the integer conversion of the number format, so a
// NaN, or a product outside the signed 32-bit range, gives -2147483648.
//   0.123456 -> hi 1f, lo 9a     1.0 -> hi 100, lo 0     -0.1 -> hi ffffffe7, lo 67
//   NaN -> hi 80000000, lo 0
fixed_point_gain encode_fixed_point(double gain) noexcept;

}  // namespace altfil
