#include <cmath>

#include "engine/util/Num.h"
#include "ffi/DebugText.h"
#include "ffi/ModelRegistry.h"

namespace ffi {

namespace {

std::string size_text(uint32_t width, uint32_t height) {
    return std::to_string(width) + "\u00d7" + std::to_string(height);
}

}  // namespace

std::optional<std::string> bezel_refusal(uint32_t width, uint32_t height, uint64_t byte_count,
                                         std::span<const float, 4> hole) {
    if (width == 0 || height == 0 || byte_count != engine::num::byte_count(width, height)) {
        return "bezel picture: " + size_text(width, height) + " with " +
               std::to_string(byte_count) + " bytes";
    }
    const float left = hole[0], top = hole[1], w = hole[2], h = hole[3];
    // Written so that a NaN anywhere fails every comparison and refuses.
    const bool fits = left >= 0.0f && top >= 0.0f && w >= 2.0f && h >= 2.0f &&
                      left + w <= static_cast<float>(width) &&
                      top + h <= static_cast<float>(height);
    if (fits) return std::nullopt;
    return "bezel hole " + debug_list(hole) + " doesn't fit a " + size_text(width, height) +
           " picture";
}

}  // namespace ffi
