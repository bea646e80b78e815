#pragma once
// ALTFIL_ROLLED_LOOP before a loop over the elements of a small matrix keeps
// it a loop. Unrolled, its loads are shared between elements, and on the x87
// format the widened values outnumber the eight registers and spill as
// 80-bit stack slots, several times slower than reading the stored doubles
// again; rolled, each pass of the loop reads what it needs. It changes no
// result, only how many values the compiler keeps at once.

#if defined(__GNUC__)
#define ALTFIL_ROLLED_LOOP _Pragma("GCC unroll 1")
#else
#define ALTFIL_ROLLED_LOOP
#endif
