#pragma once
// Numbers in the engine's debug form, as its error texts quote them.
#include <span>
#include <string>

namespace ffi {

// Shortest round-trip text with at least one decimal ("12.0", "0.5"),
// exponent form outside 1e-4 <= |v| < 1e16 ("1e-5", "2.5e16"), "NaN", "inf".
std::string debug_float(float v);

// "[a, b, c]" with each number as debug_float writes it.
std::string debug_list(std::span<const float> values);

}  // namespace ffi
