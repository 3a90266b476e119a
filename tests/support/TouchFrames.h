#pragma once
// Synthetic BGRA screen recordings with the simulator's grey touch dots,
// for the touch-dot detector's tests and benchmark.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace touchframes {

struct Frame {
    uint32_t w = 0, h = 0;
    std::vector<uint8_t> bgra;

    void put(int x, int y, uint8_t b, uint8_t g, uint8_t r, float cover = 1.0f) {
        if (x < 0 || y < 0 || x >= static_cast<int>(w) || y >= static_cast<int>(h)) return;
        uint8_t* p = bgra.data() + (static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)) * 4;
        const uint8_t c[3] = {b, g, r};
        for (int i = 0; i < 3; ++i) p[i] = static_cast<uint8_t>(std::lround(p[i] + (c[i] - p[i]) * cover));
    }
    void rect(int x0, int y0, int x1, int y1, uint8_t b, uint8_t g, uint8_t r) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) put(x, y, b, g, r);
    }
};

// A light app screen: a bar at the top, a few coloured cards and rows of
// small dark marks standing in for text.
inline Frame screen(uint32_t w, uint32_t h, int variant = 0) {
    Frame f{w, h, std::vector<uint8_t>(static_cast<std::size_t>(w) * h * 4, 255)};
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) f.put(static_cast<int>(x), static_cast<int>(y), 246, 244, 242);
    const int W = static_cast<int>(w), H = static_cast<int>(h);
    f.rect(0, 0, W, H / 12, variant ? 60 : 210, variant ? 160 : 120, variant ? 40 : 30);
    for (int card = 0; card < 3; ++card) {
        const int y0 = H / 6 + card * H / 4;
        f.rect(W / 16, y0, W - W / 16, y0 + H / 6, 230 - 40 * card, 200, 170 + 30 * card);
        for (int row = 0; row < 3; ++row) {
            const int ty = y0 + H / 40 + row * H / 24;
            for (int x = W / 10; x < W * 2 / 3; x += std::max(W / 60, 3)) {
                f.rect(x, ty, x + std::max(W / 100, 1), ty + std::max(H / 120, 1), 40, 40, 40);
            }
        }
    }
    return f;
}

// The indicator: a flat grey disc with a soft one-pixel edge.
inline void dot(Frame& f, float cx, float cy, float r, uint8_t grey = 120) {
    const int x0 = static_cast<int>(std::floor(cx - r - 2)), x1 = static_cast<int>(std::ceil(cx + r + 2));
    const int y0 = static_cast<int>(std::floor(cy - r - 2)), y1 = static_cast<int>(std::ceil(cy + r + 2));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float d = std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy);
            const float cover = std::clamp(r + 0.5f - d, 0.0f, 1.0f);
            if (cover > 0.0f) f.put(x, y, grey, grey, grey, cover);
        }
    }
}

// Copies the frame into an RGB picture whose rows are `stride` bytes apart,
// as a movie writer's painter is handed one.
inline void copyRgb(const Frame& f, uint8_t* rgb, int stride) {
    for (uint32_t y = 0; y < f.h; ++y)
        for (uint32_t x = 0; x < f.w; ++x) {
            const uint8_t* p = f.bgra.data() + (static_cast<std::size_t>(y) * f.w + x) * 4;
            uint8_t* q = rgb + static_cast<std::ptrdiff_t>(y) * stride + static_cast<std::ptrdiff_t>(x) * 3;
            q[0] = p[2], q[1] = p[1], q[2] = p[0];
        }
}

}  // namespace touchframes
