#pragma once
// Numbers in the texts the model builders write: the shortest decimal form
// that reads back to the same float, whole numbers with ".0", very small and
// very large magnitudes in exponent form ("1e-5", "1.5e16").
#include <span>
#include <string>

namespace engine::model {

std::string float_text(float v);

// "[a, b, c]" with each value in float_text form.
std::string float_list(std::span<const float> values);

}  // namespace engine::model
