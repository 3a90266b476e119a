#pragma once
// The pixels of one picture held for brightness look-ups at points of it:
// 8-bit RGBA, premultiplied, sRGB, top row first.
#include <cstdint>
#include <optional>
#include <vector>

class QImage;

namespace ostrel {

struct LumaGrid {
    int64_t width = 0;  // pixels, both at least 1
    int64_t height = 0;
    std::vector<uint8_t> rgba;  // width x height x 4 bytes

    // The picture drawn into an sRGB bitmap cleared to zero; none for a
    // picture with a side of 0 or one that cannot be converted.
    static std::optional<LumaGrid> make(const QImage& picture);

    // Means over the 3 x 3 pixels around the point (fewer at the borders),
    // x and y fractions of the picture, 0 to 1. Brightness weighs the stored
    // bytes (0.299, 0.587, 0.114); luminance decodes sRGB first (WCAG 2).
    double brightness(float x, float y) const;
    double luminance(float x, float y) const;

    bool operator==(const LumaGrid&) const = default;
};

}  // namespace ostrel
