#pragma once
// Doubles compared as bit patterns, so that signed zeros and the last bit
// of a rounding count.

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

namespace altfil::testing {

inline std::uint64_t bits_of(double x) { return std::bit_cast<std::uint64_t>(x); }

// Equal bit patterns, NaNs' signs and payloads included.
inline bool same_double(double a, double b) { return bits_of(a) == bits_of(b); }

inline std::string hex_double(double x) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%a", x);
    return buffer;
}

}  // namespace altfil::testing
