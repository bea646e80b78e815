#pragma once
// The software extended format side by side with the hardware's, for the
// tests and the fuzz target that compare the two.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "tests/support/bits.hpp"
#include "number/native_extended.hpp"
#include "number/soft_extended.hpp"

namespace altfil::testing {

// The soft value as a long double, exactly.
inline long double as_long_double(soft_extended x) {
    using category = soft_extended::category;
    switch (x.kind()) {
        case category::nan: {
            // The x87 bits: the significand, then the sign over the exponent.
            const std::uint64_t significand = x.stored_significand();
            const auto sign_exponent = static_cast<std::uint16_t>(x.negative() ? 0xffff : 0x7fff);
            unsigned char bytes[sizeof(long double)] = {};
            std::memcpy(bytes, &significand, 8);  // x86 is little-endian
            std::memcpy(bytes + 8, &sign_exponent, 2);
            long double value;
            std::memcpy(&value, bytes, sizeof value);
            return value;
        }
        case category::infinite:
            return x.negative() ? -std::numeric_limits<long double>::infinity()
                                : std::numeric_limits<long double>::infinity();
        case category::zero:
            return x.negative() ? -0.0L : 0.0L;
        case category::finite:
            break;
    }
    const long double magnitude = std::ldexp(static_cast<long double>(x.significand()), x.exponent() - 63);
    return x.negative() ? -magnitude : magnitude;
}

// The 80 bits of two x87 values are the same, NaNs' signs and payloads
// included.
inline bool same_long_double(long double a, long double b) {
    unsigned char pa[10];
    unsigned char pb[10];
    std::memcpy(pa, &a, sizeof pa);
    std::memcpy(pb, &b, sizeof pb);
    return std::memcmp(pa, pb, sizeof pa) == 0;
}

// One value in both formats.
struct operand {
    soft_extended soft;
    long double native;
};

inline operand from_double(double d) { return {soft_extended(d), static_cast<long double>(d)}; }

// Both results agree as 64-bit values, as the doubles a store gives, as the
// stored doubles read back (the software's stored_and_read, from the same
// rounding), and in the truncation to 32 bits.
inline bool same_result(soft_extended soft, long double native) {
    const auto native_stored = static_cast<double>(native);
    double stored_beside_read = 0.0;
    const soft_extended read = stored_and_read(soft, stored_beside_read);
    return same_long_double(as_long_double(soft), native) && same_double(to_double(soft), native_stored) &&
           same_double(stored_beside_read, native_stored) &&
           same_long_double(as_long_double(read), static_cast<long double>(native_stored)) &&
           truncate_to_int32(soft) == truncate_to_int32(native_extended::from_raw(native));
}

// All five comparisons agree.
inline bool same_comparisons(const operand& a, const operand& b) {
    return (a.soft == b.soft) == (a.native == b.native) && (a.soft < b.soft) == (a.native < b.native) &&
           (a.soft > b.soft) == (a.native > b.native) && (a.soft <= b.soft) == (a.native <= b.native) &&
           (a.soft >= b.soft) == (a.native >= b.native);
}

}  // namespace altfil::testing
