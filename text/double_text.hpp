#pragma once
// Doubles as decimal texts where the reports' fixed fields are not wanted:
// the shortest text that reads back as the same double, and a text of a
// given number of significant digits. Both in the C locale's notation
// (a point, an exponent after 'e'), whatever the locale; "nan", "inf" and
// "-inf" for the values that are not numbers.

#include <string>

namespace altfil {

//   0.1 -> "0.1"    1e-05 -> "1.0000000000000001e-05"    1.0 -> "1"
std::string shortest_text(double value);

// With `digits` significant digits (1 to 17), as printf's %.<digits>g.
std::string significant_text(double value, int digits);

}  // namespace altfil
