#pragma once
// The number format on hardware whose long double is the 64-bit-significand
// extended format (x87 on x86 and x86-64): every operation is one hardware
// operation, rounded once to 64 significant bits, ties to even.

#include <cfloat>
#include <cstdint>
#include <limits>

static_assert(LDBL_MANT_DIG == 64, "long double is not the 64-bit-significand extended format here");

namespace altfil {

class native_extended {
public:
    constexpr native_extended() noexcept = default;
    // Widening a double is exact, so it may happen implicitly.
    constexpr native_extended(double value) noexcept : value_(value) {}  // NOLINT(google-explicit-constructor)

    friend constexpr native_extended operator+(native_extended a, native_extended b) noexcept { return from_raw(a.value_ + b.value_); }
    friend constexpr native_extended operator-(native_extended a, native_extended b) noexcept { return from_raw(a.value_ - b.value_); }
    friend constexpr native_extended operator*(native_extended a, native_extended b) noexcept { return from_raw(a.value_ * b.value_); }
    friend constexpr native_extended operator/(native_extended a, native_extended b) noexcept { return from_raw(a.value_ / b.value_); }
    friend constexpr native_extended operator-(native_extended a) noexcept { return from_raw(-a.value_); }

    // Ordered comparisons with a NaN are false; != with a NaN is true.
    friend constexpr bool operator==(native_extended a, native_extended b) noexcept { return a.value_ == b.value_; }
    friend constexpr bool operator<(native_extended a, native_extended b) noexcept { return a.value_ < b.value_; }
    friend constexpr bool operator>(native_extended a, native_extended b) noexcept { return a.value_ > b.value_; }
    friend constexpr bool operator<=(native_extended a, native_extended b) noexcept { return a.value_ <= b.value_; }
    friend constexpr bool operator>=(native_extended a, native_extended b) noexcept { return a.value_ >= b.value_; }

    // The one rounding of a formula: to the nearest double, ties to even.
    friend constexpr double to_double(native_extended x) noexcept { return static_cast<double>(x.value_); }

    // Truncation toward zero. A NaN, or a value whose truncation lies outside
    // the signed 32-bit range, gives -2147483648.
    friend constexpr std::int32_t truncate_to_int32(native_extended x) noexcept {
        if (x.value_ > -2147483649.0L && x.value_ < 2147483648.0L) {
            return static_cast<std::int32_t>(x.value_);
        }
        return std::numeric_limits<std::int32_t>::min();
    }

    // The hardware value, for comparing other implementations with it.
    constexpr long double value() const noexcept { return value_; }
    static constexpr native_extended from_raw(long double value) noexcept {
        native_extended x;
        x.value_ = value;
        return x;
    }

private:
    long double value_ = 0.0L;
};

// A formula's result as the formulas after it read it once it is stored,
// the stored double going to `stored`.
constexpr native_extended stored_and_read(native_extended x, double& stored) noexcept {
    stored = to_double(x);
    return stored;
}

}  // namespace altfil
