#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "OstrelBindings/Rgb.h"

namespace ffi {

// The lighter colour (for bgTop) and then the darker one (for bgBottom).
std::vector<ostrel::Rgb> auto_background_colors(std::span<const uint8_t> rgba);

}  // namespace ffi
