#pragma once

#include <string_view>

namespace foldcast {

// Reads a command word as a number the lenient way clients expect: the
// leading decimal number is taken and anything else reads as 0. Only plain
// decimal text counts, so "inf", "nan" and "0x10" never turn into odd values;
// a number too large for a double reads as the largest finite one.
double readNumber(std::string_view word);

// Clamp that always answers a value inside [lo, hi] (a -0 below lo becomes lo).
double clampTo(double value, double lo, double hi);

}  // namespace foldcast
