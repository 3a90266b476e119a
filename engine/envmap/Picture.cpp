// Environment maps from a caller's 8-bit sRGB picture.
#include <cmath>

#include "engine/envmap/EnvMap.h"

namespace engine::envmap {

namespace {

// The standard sRGB decoding of each byte value, computed once.
const std::array<float, 256>& srgb_table() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const float c = static_cast<float>(i) / 255.0f;
            t[i] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
        }
        return t;
    }();
    return table;
}

}  // namespace

Result<Level, std::string> srgb8_level(uint32_t width, uint32_t height, std::span<const uint8_t> rgba) {
    // Compared per pixel so that a huge claimed size cannot overflow the product.
    const uint64_t pixels = uint64_t(width) * height;
    if (width == 0 || height == 0 || pixels > rgba.size() / 4) {
        return fail(std::string("the picture's size doesn't match its pixels"));
    }
    const auto& lin = srgb_table();
    Level level;
    level.width = width;
    level.height = height;
    level.pixels.resize(pixels);
    for (uint64_t i = 0; i < pixels; ++i) {
        const float r = lin[rgba[i * 4]];
        const float g = lin[rgba[i * 4 + 1]];
        const float b = lin[rgba[i * 4 + 2]];
        // Lift highlights so a white sky reads as a light source, dark areas barely change.
        const float l = 0.2126f * r + 0.7152f * g + 0.0722f * b;
        const float boost = 1.0f + 5.0f * (l * l * l * l);
        level.pixels[i] = {r * boost, g * boost, b * boost};
    }
    return level;
}

Result<EnvMap, std::string> from_srgb8(uint32_t width, uint32_t height, std::span<const uint8_t> rgba) {
    auto level = srgb8_level(width, height, rgba);
    if (!level) return fail(level.error());
    return from_level(std::move(level).value());
}

}  // namespace engine::envmap
