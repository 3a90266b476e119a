// Overlay layers and device pictures set through FrameRenderer, seen in the
// frames drawn after: in front of the device, behind it, in the scene, as
// they animate; a frame picture in place of the procedural body.
#include <gtest/gtest.h>

#include <cmath>

#include "OstrelBindings/BuiltinFrame.h"
#include "../render/RendererFixture.h"

namespace overlay_frames_gpu_test {

using namespace render_fixture;
using ostrel::FrameRenderer;
using ostrel::Surface;

namespace {

constexpr uint32_t kW = 96, kH = 64;

bool is_green(const Pixel& p) { return p.g > 150 && p.r < 90 && p.b < 90; }
bool is_red(const Pixel& p) { return p.r > 150 && p.g < 90 && p.b < 90; }

std::string show(const Pixel& p) {
    return std::to_string(int(p.r)) + "," + std::to_string(int(p.g)) + "," + std::to_string(int(p.b));
}

// A green picture w x h (premultiplied, opaque) shown from `start` to `end`.
ostrel::OverlayLayer green_layer(uint32_t w, uint32_t h, float x, float y, float size, ostrel::LayerDepth depth,
                                 double start = 1, double end = 2) {
    ostrel::OverlayLayer l;
    l.width = w;
    l.height = h;
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i + 1] = 255;
        rgba[i + 3] = 255;
    }
    l.rgba = std::move(rgba);
    l.x = x;
    l.y = y;
    l.size = size;
    l.start = start;
    l.end = end;
    l.depth = depth;
    return l;
}

struct Frames {
    FrameRenderer renderer{settings(kW, kH)};
    std::unique_ptr<Surface> red = solid(23, 50, 0, 0, 255);

    std::unique_ptr<Surface> at(double t) {
        auto out = Surface::make(kW, kH, Surface::BGRA);
        renderer.renderFrame(t, red->handle(), out->handle());
        return out;
    }
};

Pixel frac(const Surface& s, float x, float y) {
    return pixel(s, static_cast<uint32_t>(x * kW), static_cast<uint32_t>(y * kH));
}

}  // namespace

TEST(OverlayFramesGpu, FrontLayerShowsFromItsStartUntilItsEnd) {
    Frames f;
    f.renderer.setOverlays({green_layer(10, 10, 0.5f, 0.5f, 0.3f, ostrel::LayerDepth::front)});
    EXPECT_FALSE(engine_of(f.renderer).last_frame().front);  // set-up drew nothing

    auto before = f.at(0.99);
    EXPECT_TRUE(is_red(frac(*before, 0.5f, 0.5f))) << show(frac(*before, 0.5f, 0.5f));
    auto start = f.at(1.0);
    EXPECT_TRUE(engine_of(f.renderer).last_frame().front);
    EXPECT_TRUE(is_green(frac(*start, 0.5f, 0.5f))) << show(frac(*start, 0.5f, 0.5f));
    // Its square covers 0.3 of the height and as much of the width in pixels.
    const float half_w = 0.15f * kH / kW;
    EXPECT_TRUE(is_green(frac(*start, 0.5f - half_w + 0.03f, 0.37f)));
    EXPECT_FALSE(is_green(frac(*start, 0.5f - half_w - 0.05f, 0.5f)));
    auto end = f.at(2.0);
    EXPECT_TRUE(is_red(frac(*end, 0.5f, 0.5f))) << show(frac(*end, 0.5f, 0.5f));
    expect_clean(f.renderer);
}

TEST(OverlayFramesGpu, FrontLayerFadesInWithItsAnimation) {
    Frames f;
    auto layer = green_layer(10, 10, 0.2f, 0.3f, 0.2f, ostrel::LayerDepth::front, 1, 4);
    layer.animIn = ostrel::TextAnim::fade;
    layer.durIn = 1;
    f.renderer.setOverlays({layer});
    const Pixel early = frac(*f.at(1.2), 0.2f, 0.3f);
    const Pixel later = frac(*f.at(2.8), 0.2f, 0.3f);
    EXPECT_TRUE(is_green(later)) << show(later);
    EXPECT_LT(early.g, later.g - 20) << show(early) << " then " << show(later);
    expect_clean(f.renderer);
}

TEST(OverlayFramesGpu, LayersBehindAndInTheSceneAreCoveredByTheDevice) {
    for (auto depth : {ostrel::LayerDepth::back, ostrel::LayerDepth::scene}) {
        Frames f;
        // A wide band across the middle: wider than the device, which stands over its centre.
        f.renderer.setOverlays({green_layer(80, 10, 0.5f, 0.5f, 0.12f, depth)});
        auto out = f.at(1.5);
        const auto outline = f.renderer.deviceOutlines({1.5}, float(kW) / float(kH));
        const float left = outline[8], right = outline[10];  // the body's top corners
        ASSERT_LT(left, 0.45f);
        EXPECT_TRUE(is_red(frac(*out, 0.5f, 0.5f))) << int(depth) << " " << show(frac(*out, 0.5f, 0.5f));
        const Pixel beside = frac(*out, left - 0.08f, 0.5f);
        EXPECT_TRUE(is_green(beside)) << int(depth) << " " << show(beside);
        EXPECT_TRUE(is_green(frac(*out, right + 0.08f, 0.5f))) << int(depth);
        EXPECT_FALSE(is_green(frac(*out, left - 0.08f, 0.3f))) << int(depth);
        EXPECT_GT(depth == ostrel::LayerDepth::back ? engine_of(f.renderer).setup().overlay_draws.back
                                                    : engine_of(f.renderer).setup().overlay_draws.scene,
                  0u);
        expect_clean(f.renderer);
    }
}

TEST(OverlayFramesGpu, FramePictureReplacesTheBodyAndShowsTheRecordingThroughItsHole) {
    // A yellow frame picture with a clear hole.
    const uint32_t w = 60, h = 120;
    std::vector<uint8_t> picture(size_t(w) * h * 4, 0);
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x) {
            const bool hole = x >= 8 && x < 52 && y >= 8 && y < 112;
            if (hole) continue;
            uint8_t* p = &picture[(size_t(y) * w + x) * 4];
            p[0] = p[1] = p[3] = 255;
        }
    }
    ostrel::registerBezel("setup-yellow", w, h, picture, {8, 8, 44, 104}, 4);

    Frames plain;
    Frames framed;
    ostrel::Style style = settings(kW, kH).style;
    style.deviceModel = "bezel:setup-yellow";
    framed.renderer.setStyle(style);
    ASSERT_TRUE(engine_of(framed.renderer).setup().picture);

    auto a = plain.at(1);
    auto b = framed.at(1);
    const auto o = framed.renderer.deviceOutlines({1}, float(kW) / float(kH));
    // Halfway between the body's left edge and the screen's, at mid height.
    const float mid_y = (o[1] + o[5]) / 2;
    const float rim_x = (o[0] + o[8]) / 2;
    EXPECT_TRUE(is_red(frac(*b, (o[0] + o[2]) / 2, mid_y))) << show(frac(*b, (o[0] + o[2]) / 2, mid_y));
    auto yellow = [](const Pixel& p) { return p.r > 150 && p.g > 150 && p.b < 90; };
    EXPECT_TRUE(yellow(frac(*b, rim_x, 0.5f))) << show(frac(*b, rim_x, 0.5f));
    EXPECT_FALSE(yellow(frac(*a, rim_x, 0.5f))) << show(frac(*a, rim_x, 0.5f));
    expect_clean(plain.renderer);
    expect_clean(framed.renderer);
}

}  // namespace overlay_frames_gpu_test
