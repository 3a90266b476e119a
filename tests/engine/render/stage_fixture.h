#pragma once
// A small engine on the test device that draws whole frames (extra and
// cover views, plates) into an 8-bit output and reads them back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Engine.h"
#include "support/GpuPixels.h"
#include "support/GpuTest.h"

namespace stage_test {

using namespace engine;
using namespace engine::gpu;

struct Rgb8 {
    int r = 0, g = 0, b = 0;
};

// BGRA bytes of one frame.
// A look drawn frame after frame by one engine, for tests that draw the
// same pictures two ways.
struct LookFrames {
    struct Frame {
        double t;
        uint32_t samples;  // motion-blur sub-frames at most
    };
    const char* name;
    std::function<void(EngineConfig&)> set;
    bool close_up = false;     // with SceneGpu::close_up()
    std::vector<Frame> frames;  // drawn one after another
};

struct Shot {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> bgra;

    Rgb8 at(uint32_t x, uint32_t y) const {
        const uint8_t* p = bgra.data() + (uint64_t(y) * width + x) * 4;
        return {p[2], p[1], p[0]};
    }
    // The pixel under frame fractions (x, y), y down.
    Rgb8 at_fraction(float x, float y) const {
        const auto px = static_cast<uint32_t>(std::fmin(std::fmax(x * width, 0.0f), width - 1.0f));
        const auto py = static_cast<uint32_t>(std::fmin(std::fmax(y * height, 0.0f), height - 1.0f));
        return at(px, py);
    }
    // The most any byte differs from `other`'s; 255 for another size.
    int largest_difference(const Shot& other) const {
        int most = bgra.size() == other.bgra.size() ? 0 : 255;
        for (size_t i = 0; i < bgra.size() && i < other.bgra.size(); ++i)
            most = std::max(most, std::abs(int(bgra[i]) - int(other.bgra[i])));
        return most;
    }
    // How many pixels differ from `other` by more than `tolerance` in a channel.
    size_t differing(const Shot& other, int tolerance = 2) const {
        size_t n = 0;
        for (size_t i = 0; i < bgra.size(); i += 4) {
            for (int c = 0; c < 3; ++c) {
                if (std::abs(int(bgra[i + c]) - int(other.bgra[i + c])) > tolerance) {
                    ++n;
                    break;
                }
            }
        }
        return n;
    }
};

// Mostly one primary colour: that channel bright, the others well below it.
inline bool mostly_red(Rgb8 c) { return c.r > 90 && c.r > 2 * c.g + 20 && c.r > 2 * c.b + 20; }
inline bool mostly_green(Rgb8 c) { return c.g > 90 && c.g > 2 * c.r + 20 && c.g > 2 * c.b + 20; }
inline bool mostly_blue(Rgb8 c) { return c.b > 90 && c.b > 2 * c.r + 20 && c.b > 2 * c.g + 20; }

class SceneGpu : public GpuTest {
protected:
    uint32_t kW = 64, kH = 64;

    EngineConfig config() {
        EngineConfig c;
        c.width = kW;
        c.height = kH;
        c.screen_aspect = 0.5f;
        c.bg_top = {0.36f, 0.42f, 0.98f};
        c.bg_bottom = {0.09f, 0.07f, 0.25f};
        c.preset = motion::Preset::Static;
        return c;
    }

    // Four samples a pixel, the phone sliding in (a motion blur's worth of movement).
    EngineConfig sliding_config() {
        EngineConfig c = config();
        c.msaa = 4;
        c.preset = motion::Preset::TiltSlide;
        return c;
    }

    // The camera easing into a zoom on the middle of the frame from 0.2 s (a 0.5 s blend), held to 9 s.
    static camera::CameraMove close_up() {
        camera::CameraMove m;
        m.kind = camera::CameraMoveKind::ZoomToArea;
        m.start = 0.2;
        m.end = 9;
        m.x = m.y = 0.3f;
        m.w = m.h = 0.4f;
        m.blend = 0.5;
        return m;
    }

    std::unique_ptr<Engine> make(EngineConfig c) {
        auto e = Engine::with_device(device(), std::move(c));
        EXPECT_TRUE(e.ok()) << (e.ok() ? "" : e.error().display());
        return e.ok() ? std::move(*e) : nullptr;
    }

    // A picture of one colour (sRGB bytes), or of a callback per pixel.
    Texture solid(uint8_t r, uint8_t g, uint8_t b, uint32_t w = 16, uint32_t h = 32) {
        return painted(w, h, [&](uint32_t, uint32_t) { return std::array<uint8_t, 4>{r, g, b, 255}; });
    }

    // A recording of colour ramps, 32 x 64.
    Texture ramps() {
        return painted(32, 64, [](uint32_t x, uint32_t y) {
            return std::array<uint8_t, 4>{uint8_t(x * 8), uint8_t(y * 4), uint8_t(200 - x * 3), 255};
        });
    }

    template <class Paint>
    Texture painted(uint32_t w, uint32_t h, Paint paint) {
        Texture t = device().create_texture({"picture", {w, h}, 1, 1, TextureFormat::Bgra8UnormSrgb,
                                             TextureUsage::TextureBinding | TextureUsage::CopyDst});
        std::vector<uint8_t> px(uint64_t(w) * h * 4);
        for (uint32_t y = 0; y < h; ++y) {
            for (uint32_t x = 0; x < w; ++x) {
                const std::array<uint8_t, 4> c = paint(x, y);
                uint8_t* p = px.data() + (uint64_t(y) * w + x) * 4;
                p[0] = c[2];
                p[1] = c[1];
                p[2] = c[0];
                p[3] = c[3];
            }
        }
        device().queue().write_texture({t}, std::as_bytes(std::span(px)), {0, w * 4}, {w, h});
        return t;
    }

    Texture output() {
        return device().create_texture({"output", {kW, kH}, 1, 1, TextureFormat::Bgra8UnormSrgb,
                                        TextureUsage::RenderAttachment | TextureUsage::TextureBinding |
                                            TextureUsage::CopySrc});
    }

    Shot read(const Texture& out) {
        const auto bytes = gpu_pixels::read_texture(device(), out);
        const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
        return {kW, kH, {p, p + bytes.size()}};
    }

    // One frame at t with the cover and extra views given.
    Shot draw(Engine& e, double t, const Texture& in, const std::optional<Texture>& cover = std::nullopt,
                 const std::vector<std::optional<Texture>>& extras = {}) {
        Texture out = output();
        std::vector<std::optional<TextureView>> views;
        for (const auto& x : extras) views.push_back(x ? std::optional(x->create_view()) : std::nullopt);
        const auto cover_view = cover ? std::optional(cover->create_view()) : std::nullopt;
        EXPECT_TRUE(
            e.render_multi_duo(1, in.create_view(), cover_view, views, std::nullopt, out.create_view(), t, 0).ok());
        EXPECT_TRUE(e.wait().ok());
        return read(out);
    }

    // One frame at t of a 30 fps movie, averaged from at most `samples` sub-frames.
    Shot blurred(Engine& e, uint32_t samples, double t, const Texture& in) {
        Texture out = output();
        EXPECT_TRUE(e.render_multi_duo(samples, in.create_view(), std::nullopt, {}, std::nullopt, out.create_view(), t,
                                       1.0 / 30)
                        .ok());
        EXPECT_TRUE(e.wait().ok());
        return read(out);
    }
};

}  // namespace stage_test
