#pragma once
// The extended number format in software, for machines whose long double is
// not the 64-bit-significand format. A value is held as the x87 format holds
// it: a 64-bit significand with an explicit leading bit, and a sign over a
// 15-bit biased exponent. Every operation is rounded once to 64
// significant bits, ties to even, with gradual underflow below the normal
// range; infinities and signed zeros follow IEEE 754, and NaNs the x87's
// own rules: an invalid operation gives the negative "indefinite" NaN, and
// an operation on NaNs passes one of them on, quieted (see propagated_nan).
// Only integer arithmetic is used inside, in standard C++.
//
// Each operation is defined in two parts: a short path for normal operands
// whose exponents lie in [-4096, 4095], so that no result can leave the
// normal range, written to be compiled into the filter's formulas
// (number/soft/sum.hpp, product.hpp, quotient.hpp, comparison.hpp,
// store.hpp), and everything else (zeros, subnormals, infinities, NaN,
// values toward the ends of the exponent range) out of line, one operation
// a file (number/soft/rare_*.cpp).

#include "number/soft/comparison.hpp"
#include "number/soft/product.hpp"
#include "number/soft/quotient.hpp"
#include "number/soft/store.hpp"
#include "number/soft/sum.hpp"
#include "number/soft/value.hpp"
