#pragma once
// `repeated_divisor`: an extended value that divides several dividends, as
// the determinant of the gains does. On the hardware it is the value; in
// software it also keeps its significand's reciprocal, so that each quotient
// costs a product instead of a long division. The quotients are the same.

#include <type_traits>

#include "number/extended.hpp"

namespace altfil {

using repeated_divisor = std::conditional_t<std::is_same_v<extended, soft_extended>, soft_divisor, extended>;

}  // namespace altfil
