// Shrinking a picture that is larger than the GPU takes.
#include <algorithm>

#include "engine/overlay/OverlayPicture.h"

namespace engine {

std::array<uint32_t, 2> fitted_size(uint32_t width, uint32_t height, uint32_t max_side) {
    max_side = std::max(max_side, 1u);
    if (width <= max_side && height <= max_side) return {width, height};
    const uint64_t longest = std::max(width, height);
    return {static_cast<uint32_t>(std::max<uint64_t>(1, uint64_t(width) * max_side / longest)),
            static_cast<uint32_t>(std::max<uint64_t>(1, uint64_t(height) * max_side / longest))};
}

Picture fit_picture(uint32_t width, uint32_t height, std::vector<uint8_t> rgba, uint32_t max_side) {
    const auto [w, h] = fitted_size(width, height, max_side);
    if (w == width && h == height) return {width, height, std::move(rgba)};
    Picture out{w, h, std::vector<uint8_t>(size_t(w) * h * 4)};
    // Each output texel is the mean of the source texels its area covers
    // (premultiplied colour, so alpha edges stay clean).
    for (uint32_t y = 0; y < h; ++y) {
        const uint64_t y0 = uint64_t(y) * height / h;
        const uint64_t y1 = std::max(y0 + 1, uint64_t(y + 1) * height / h);
        for (uint32_t x = 0; x < w; ++x) {
            const uint64_t x0 = uint64_t(x) * width / w;
            const uint64_t x1 = std::max(x0 + 1, uint64_t(x + 1) * width / w);
            uint64_t sum[4] = {0, 0, 0, 0};
            for (uint64_t sy = y0; sy < y1; ++sy) {
                const uint8_t* row = rgba.data() + (sy * width + x0) * 4;
                for (uint64_t sx = x0; sx < x1; ++sx, row += 4) {
                    for (int c = 0; c < 4; ++c) sum[c] += row[c];
                }
            }
            const uint64_t n = (y1 - y0) * (x1 - x0);
            uint8_t* o = out.rgba.data() + (size_t(y) * w + x) * 4;
            for (int c = 0; c < 4; ++c) o[c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
        }
    }
    return out;
}

}  // namespace engine
