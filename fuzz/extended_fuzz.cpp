// The software extended format against the hardware's: operands from the
// input's bytes (doubles of any bit pattern, and 64-bit values made from
// them), every operation, every result compared bit for bit, as a 64-bit
// value and as the double a store gives.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "native_extended.hpp"
#include "soft_extended.hpp"

#if !defined(ALTFIL_HAS_NATIVE_EXTENDED)
#error "this target compares with the hardware's extended format"
#endif

namespace {

using altfil::native_extended;
using altfil::soft_extended;

struct operand {
    soft_extended soft;
    long double native;
};

long double as_long_double(soft_extended x) {
    using category = soft_extended::category;
    switch (x.kind()) {
        case category::nan:
            return std::numeric_limits<long double>::quiet_NaN();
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

bool same(long double a, long double b) {
    if (std::isnan(a) && std::isnan(b)) {
        return true;
    }
    unsigned char pa[10];
    unsigned char pb[10];
    std::memcpy(pa, &a, sizeof pa);
    std::memcpy(pb, &b, sizeof pb);
    return std::memcmp(pa, pb, sizeof pa) == 0;
}

bool same(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

void check(const char* what, const operand& a, const operand& b, soft_extended soft, long double native) {
    const bool agree = same(as_long_double(soft), native) && same(to_double(soft), static_cast<double>(native)) &&
                       truncate_to_int32(soft) == truncate_to_int32(native_extended::from_raw(native));
    if (!agree) {
        std::fprintf(stderr, "%La %s %La: software %La (stored %a), hardware %La (stored %a)\n", a.native, what,
                     b.native, as_long_double(soft), to_double(soft), native, static_cast<double>(native));
        std::abort();
    }
}

void check_all(const operand& a, const operand& b) {
    check("+", a, b, a.soft + b.soft, a.native + b.native);
    check("-", a, b, a.soft - b.soft, a.native - b.native);
    check("*", a, b, a.soft * b.soft, a.native * b.native);
    check("/", a, b, a.soft / b.soft, a.native / b.native);
    const bool agree = (a.soft == b.soft) == (a.native == b.native) && (a.soft < b.soft) == (a.native < b.native) &&
                       (a.soft > b.soft) == (a.native > b.native) && (a.soft <= b.soft) == (a.native <= b.native) &&
                       (a.soft >= b.soft) == (a.native >= b.native);
    if (!agree) {
        std::fprintf(stderr, "comparisons of %La and %La differ\n", a.native, b.native);
        std::abort();
    }
}

operand from_bytes(const std::uint8_t* bytes) {
    std::uint64_t bits;
    std::memcpy(&bits, bytes, sizeof bits);
    const double d = std::bit_cast<double>(bits);
    return {soft_extended(d), static_cast<long double>(d)};
}

}  // namespace

// 8 bytes make a double; with 24 bytes, the third double makes 64-bit
// operands too: a * c and b / c.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 16) {
        return 0;
    }
    const operand a = from_bytes(data);
    const operand b = from_bytes(data + 8);
    check_all(a, b);
    if (size >= 24) {
        const operand c = from_bytes(data + 16);
        const operand ac{a.soft * c.soft, a.native * c.native};
        const operand bc{b.soft / c.soft, b.native / c.native};
        check_all(ac, bc);
        check_all(ac, b);
        check_all(a, bc);
    }
    return 0;
}
