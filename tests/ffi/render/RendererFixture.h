#pragma once
// Renderers on the software GPU for interface tests: surfaces filled with a
// colour, pixels read back, and a check that the renderer's own validation
// layer reported nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "OstrelBindings/DeviceLayerConfig.h"
#include "OstrelBindings/FrameRenderer.h"
#include "OstrelBindings/Surface.h"
#include "engine/render/Engine.h"
#include "ffi/FrameRendererCore.h"
#include "support/GpuPixels.h"

namespace render_fixture {

inline engine::Engine& engine_of(const ostrel::FrameRenderer& r) {
    return *ffi::box_of<ffi::RendererObject>(r.handle())->value.engine;
}

// Fails the test when the renderer's validation layer said anything.
inline void expect_clean(const ostrel::FrameRenderer& r) {
    const auto log = engine_of(r).validation_log();
    std::string all;
    for (const auto& m : log->messages()) all += "\n  " + m;
    EXPECT_EQ(log->count(), 0u) << "validation messages:" << all;
}

// A BGRA surface of one colour (B, G, R, A bytes).
inline std::unique_ptr<ostrel::Surface> solid(uint32_t w, uint32_t h, uint8_t b, uint8_t g, uint8_t r,
                                              uint8_t a = 255, uint64_t bytes_per_row = 0) {
    auto s = ostrel::Surface::make(w, h, ostrel::Surface::BGRA, bytes_per_row);
    for (uint32_t y = 0; y < h; ++y) {
        auto row = s->row(y);
        for (uint32_t x = 0; x < w; ++x) {
            row[x * 4 + 0] = std::byte{b};
            row[x * 4 + 1] = std::byte{g};
            row[x * 4 + 2] = std::byte{r};
            row[x * 4 + 3] = std::byte{a};
        }
    }
    return s;
}

struct Pixel {
    float b = 0, g = 0, r = 0, a = 0;  // 0..255, encoded
};

// Pixel (x, y) of an output surface, 8-bit or half-float, as 0..255 values.
inline Pixel pixel(const ostrel::Surface& s, uint32_t x, uint32_t y) {
    const std::byte* p = s.base() + y * s.bytesPerRow() + x * uint64_t(s.bytesPerElement());
    if (s.pixelFormat() == ostrel::Surface::RGhA) {
        uint16_t h[4];
        std::memcpy(h, p, 8);
        auto f = [&](int i) { return gpu_pixels::half_to_float(h[i]) * 255.0f; };
        return {f(2), f(1), f(0), f(3)};
    }
    auto u = [&](int i) { return static_cast<float>(std::to_integer<uint8_t>(p[i])); };
    return {u(0), u(1), u(2), u(3)};
}

// Defaults for a small output showing a tall recording.
// A still phone beside the primary device, shown from start to end.
inline ostrel::DeviceLayerConfig extra_device(float pos_x, double start = 0, double end = 10) {
    ostrel::DeviceLayerConfig d;
    d.screenAspect = 0.46f;
    d.cropW = 1;
    d.cropH = 1;
    d.start = start;
    d.end = end;
    d.posX = pos_x;
    d.scale = 0.8f;
    d.preset = ostrel::MotionPreset::static_;
    d.motionSpeed = 1;
    return d;
}

inline ostrel::RenderSettings settings(uint32_t w = 64, uint32_t h = 64) {
    ostrel::RenderSettings s = ostrel::defaultRenderSettings(w, h, 0.5f);
    s.msaa = 1;
    s.preset = ostrel::MotionPreset::static_;
    return s;
}

}  // namespace render_fixture
