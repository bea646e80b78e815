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

#include "tests/support/extended_pairs.hpp"

namespace {

using altfil::soft_extended;
using altfil::testing::as_long_double;
using altfil::testing::operand;

void check(const char* what, const operand& a, const operand& b, soft_extended soft, long double native) {
    if (!altfil::testing::same_result(soft, native)) {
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
    if (!altfil::testing::same_comparisons(a, b)) {
        std::fprintf(stderr, "comparisons of %La and %La differ\n", a.native, b.native);
        std::abort();
    }
}

operand from_bytes(const std::uint8_t* bytes) {
    std::uint64_t bits;
    std::memcpy(&bits, bytes, sizeof bits);
    return altfil::testing::from_double(std::bit_cast<double>(bits));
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
