#pragma once
// The number format of every formula: stored values are doubles, and the
// intermediates of one formula carry a 64-bit significand with rounding to
// nearest, ties to even. A formula starts from `extended` values, runs its
// operations in the written order and is rounded to double once, where it is
// stored, by an explicit `to_double`.

#include <cstdint>
#include <limits>

namespace altfil {

static_assert(std::numeric_limits<long double>::digits == 64,
              "altfil needs long double to be the 64-bit-significand extended "
              "format (x86 and x86-64 with GCC or Clang)");

class extended {
public:
    constexpr extended() noexcept = default;
    // Widening a double is exact, so it may happen implicitly.
    constexpr extended(double value) noexcept : value_(value) {}  // NOLINT(google-explicit-constructor)

    friend constexpr extended operator+(extended a, extended b) noexcept { return from_raw(a.value_ + b.value_); }
    friend constexpr extended operator-(extended a, extended b) noexcept { return from_raw(a.value_ - b.value_); }
    friend constexpr extended operator*(extended a, extended b) noexcept { return from_raw(a.value_ * b.value_); }
    friend constexpr extended operator/(extended a, extended b) noexcept { return from_raw(a.value_ / b.value_); }
    friend constexpr extended operator-(extended a) noexcept { return from_raw(-a.value_); }

    // Ordered comparisons with a NaN are false; != with a NaN is true.
    friend constexpr bool operator==(extended a, extended b) noexcept { return a.value_ == b.value_; }
    friend constexpr bool operator<(extended a, extended b) noexcept { return a.value_ < b.value_; }
    friend constexpr bool operator>(extended a, extended b) noexcept { return a.value_ > b.value_; }
    friend constexpr bool operator<=(extended a, extended b) noexcept { return a.value_ <= b.value_; }
    friend constexpr bool operator>=(extended a, extended b) noexcept { return a.value_ >= b.value_; }

    // The one rounding of a formula: to the nearest double, ties to even.
    friend constexpr double to_double(extended x) noexcept { return static_cast<double>(x.value_); }

    // Truncation toward zero. A NaN, or a value whose truncation lies outside
    // the signed 32-bit range, gives -2147483648.
    friend constexpr std::int32_t truncate_to_int32(extended x) noexcept {
        if (x.value_ > -2147483649.0L && x.value_ < 2147483648.0L) {
            return static_cast<std::int32_t>(x.value_);
        }
        return std::numeric_limits<std::int32_t>::min();
    }

private:
    static constexpr extended from_raw(long double value) noexcept {
        extended x;
        x.value_ = value;
        return x;
    }

    long double value_ = 0.0L;
};

}  // namespace altfil
