// Frames drawn through FrameRenderer, looked at pixel by pixel: the recording
// inside the device outline the scene reports, backgrounds, formats, post
// effects, motion and motion blur.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <thread>

#include "RendererFixture.h"
#include "engine/render/MotionBlurPlan.h"

namespace frame_renderer_gpu_test {

using namespace render_fixture;
using ostrel::FrameRenderer;
using ostrel::RenderError;
using ostrel::Surface;

namespace {

constexpr uint32_t kW = 320, kH = 180;

bool is_red(const Pixel& p) { return p.r > 150 && p.g < 90 && p.b < 90; }

double to_linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double to_srgb(double c) { return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055; }

// A convex quad (TL, TR, BR, BL) in pixels.
struct Quad {
    std::array<std::array<double, 2>, 4> p;

    // Signed distance inside (positive) from the nearest edge, in pixels.
    double inside(double x, double y) const {
        double area = 0;
        for (int i = 0; i < 4; ++i) area += p[i][0] * p[(i + 1) % 4][1] - p[(i + 1) % 4][0] * p[i][1];
        const double sign = area > 0 ? 1 : -1;
        double nearest = 1e9;
        for (int i = 0; i < 4; ++i) {
            const auto& a = p[i];
            const auto& b = p[(i + 1) % 4];
            const double ex = b[0] - a[0], ey = b[1] - a[1];
            const double d = sign * (ex * (y - a[1]) - ey * (x - a[0])) / std::hypot(ex, ey);
            nearest = std::min(nearest, d);
        }
        return nearest;
    }
    double near_corner(double x, double y, double share) const {
        for (int i = 0; i < 4; ++i) {
            const double side = std::hypot(p[(i + 1) % 4][0] - p[i][0], p[(i + 1) % 4][1] - p[i][1]);
            if (std::hypot(x - p[i][0], y - p[i][1]) < share * side) return true;
        }
        return false;
    }
    std::array<double, 2> centre() const {
        return {(p[0][0] + p[1][0] + p[2][0] + p[3][0]) / 4, (p[0][1] + p[1][1] + p[2][1] + p[3][1]) / 4};
    }
};

// The screen's (first) or the body's (second) outline at t, in pixels.
std::array<Quad, 2> outlines(const FrameRenderer& r, double t, uint32_t w, uint32_t h) {
    const auto o = engine_of(r).scene().device_outline(t, static_cast<float>(w) / static_cast<float>(h));
    EXPECT_TRUE(o.has_value());
    std::array<Quad, 2> q{};
    for (int i = 0; i < 8; ++i) q[i / 4].p[i % 4] = {(*o)[i][0] * double(w), (*o)[i][1] * double(h)};
    return q;
}

// The phone's island covers the top of its screen, a few hundredths of its height.
bool under_island(const FrameRenderer& r, double t, double x, double y) {
    const auto at = engine_of(r).scene().screen_point(t, static_cast<float>(x / kW), static_cast<float>(y / kH));
    return at && (*at)[1] < 0.07f;
}

double luminance(const Pixel& p) { return 0.2126 * p.r + 0.7152 * p.g + 0.0722 * p.b; }

std::unique_ptr<Surface> render_at(FrameRenderer& r, double t, const Surface& in, uint32_t w = kW, uint32_t h = kH,
                                   uint32_t format = Surface::BGRA) {
    auto out = Surface::make(w, h, format);
    r.renderFrame(t, in.handle(), out->handle());
    return out;
}

}  // namespace

TEST(FrameRendererGpu, RedRecordingFillsTheScreenOutline) {
    FrameRenderer r(ostrel::defaultRenderSettings(kW, kH, 0.46f));
    auto in = solid(46, 100, 0, 0, 255);
    for (double t : {0.4, 3.0}) {
        auto out = render_at(r, t, *in);
        const auto [screen, body] = outlines(r, t, kW, kH);
        int red_inside = 0;
        for (uint32_t y = 0; y < kH; ++y) {
            for (uint32_t x = 0; x < kW; ++x) {
                const double cx = x + 0.5, cy = y + 0.5;
                const Pixel p = pixel(*out, x, y);
                if (screen.inside(cx, cy) >= 2 && !screen.near_corner(cx, cy, 0.12) && !under_island(r, t, cx, cy)) {
                    ASSERT_TRUE(is_red(p)) << "t " << t << " at " << x << "," << y << ": " << p.r << " " << p.g
                                           << " " << p.b;
                    ++red_inside;
                }
                if (body.inside(cx, cy) <= -2) {
                    ASSERT_FALSE(is_red(p)) << "t " << t << " at " << x << "," << y;
                }
            }
        }
        EXPECT_GT(red_inside, 500) << "t " << t;
    }
    expect_clean(r);
}

TEST(FrameRendererGpu, SolidBackgroundInTheCorners) {
    ostrel::RenderSettings s = settings(kW, kH);
    s.background = ostrel::BackgroundKind::solid();
    s.bgTop = {0.2f, 0.6f, 0.9f};
    FrameRenderer r(s);
    auto in = solid(46, 100, 0, 0, 255);
    auto out = render_at(r, 0, *in);
    for (auto [x, y] : {std::array<uint32_t, 2>{0, 0}, {kW - 1, 0}, {0, kH - 1}, {kW - 1, kH - 1}}) {
        const double u = (x + 0.5) / kW - 0.5, v = (y + 0.5) / kH - 0.5;
        const double shade = 1 - 0.35 * (u * u + v * v);
        const Pixel p = pixel(*out, x, y);
        EXPECT_NEAR(p.r, to_srgb(to_linear(0.2) * shade) * 255, 1.0) << x << "," << y;
        EXPECT_NEAR(p.g, to_srgb(to_linear(0.6) * shade) * 255, 1.0) << x << "," << y;
        EXPECT_NEAR(p.b, to_srgb(to_linear(0.9) * shade) * 255, 1.0) << x << "," << y;
        EXPECT_EQ(p.a, 255);
    }
    expect_clean(r);
}

TEST(FrameRendererGpu, GradientRunsFromTopColourToBottomColour) {
    ostrel::RenderSettings s = settings(kW, kH);
    s.bgTop = {1.0f, 0.0f, 0.0f};
    s.bgBottom = {0.0f, 0.0f, 1.0f};
    FrameRenderer r(s);
    auto in = solid(46, 100, 0, 255, 0);
    auto out = render_at(r, 0, *in);
    for (uint32_t x : {0u, kW - 1}) {
        EXPECT_GT(pixel(*out, x, 0).r, pixel(*out, x, 0).b) << x;
        EXPECT_GT(pixel(*out, x, kH - 1).b, pixel(*out, x, kH - 1).r) << x;
    }
    expect_clean(r);
}

TEST(FrameRendererGpu, TransparentBackgroundLeavesClearCorners) {
    ostrel::RenderSettings s = settings(kW, kH);
    s.background = ostrel::BackgroundKind::transparent();
    FrameRenderer r(s);
    auto in = solid(46, 100, 0, 0, 255);
    auto out = render_at(r, 0, *in);
    for (auto [x, y] : {std::array<uint32_t, 2>{0, 0}, {kW - 1, 0}, {0, kH - 1}, {kW - 1, kH - 1}}) {
        const Pixel p = pixel(*out, x, y);
        EXPECT_EQ(p.a, 0) << x << "," << y;
        EXPECT_EQ(p.r + p.g + p.b, 0) << x << "," << y;
    }
    const Pixel centre = pixel(*out, kW / 2, kH / 2);
    EXPECT_TRUE(is_red(centre));
    EXPECT_EQ(centre.a, 255);
    expect_clean(r);
}

TEST(FrameRendererGpu, TenBitOutputWithinOneOfEightBit) {
    constexpr uint32_t w = 160, h = 90;
    ostrel::RenderSettings s = ostrel::defaultRenderSettings(w, h, 0.46f);
    FrameRenderer eight(s);
    s.tenBit = true;
    FrameRenderer ten(s);
    auto in = solid(46, 100, 30, 140, 220);
    auto a = render_at(eight, 1.0, *in, w, h);
    auto b = render_at(ten, 1.0, *in, w, h, Surface::RGhA);
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x) {
            const Pixel p = pixel(*a, x, y), q = pixel(*b, x, y);
            ASSERT_NEAR(p.r, q.r, 1.0) << x << "," << y;
            ASSERT_NEAR(p.g, q.g, 1.0) << x << "," << y;
            ASSERT_NEAR(p.b, q.b, 1.0) << x << "," << y;
            ASSERT_NEAR(p.a, q.a, 1.0) << x << "," << y;
        }
    }
    expect_clean(eight);
    expect_clean(ten);
}

TEST(FrameRendererGpu, BloomRaisesLightAroundTheScreen) {
    ostrel::RenderSettings s = settings(kW, kH);
    s.background = ostrel::BackgroundKind::solid();
    s.bgTop = {0.1f, 0.1f, 0.12f};
    FrameRenderer plain(s);
    s.style.bloom = 1;
    s.style.bloomThreshold = 0.5f;
    FrameRenderer glowing(s);
    auto in = solid(46, 100, 255, 255, 255);
    auto a = render_at(plain, 0, *in);
    auto b = render_at(glowing, 0, *in);
    EXPECT_TRUE(engine_of(glowing).last_frame().bloom);
    EXPECT_FALSE(engine_of(plain).last_frame().bloom);
    const Quad body = outlines(plain, 0, kW, kH)[1];
    double before = 0, after = 0;
    int count = 0;
    for (uint32_t y = 0; y < kH; ++y) {
        for (uint32_t x = 0; x < kW; ++x) {
            const double d = body.inside(x + 0.5, y + 0.5);
            if (d > -12 && d < -3) {
                before += luminance(pixel(*a, x, y));
                after += luminance(pixel(*b, x, y));
                ++count;
            }
        }
    }
    ASSERT_GT(count, 100);
    EXPECT_GT(after / count, before / count + 3);
    expect_clean(glowing);
}

TEST(FrameRendererGpu, TwoRendersAreByteIdentical) {
    constexpr uint32_t w = 160, h = 90;
    FrameRenderer r(ostrel::defaultRenderSettings(w, h, 0.46f));
    auto in = solid(46, 100, 30, 140, 220);
    for (int blurred = 0; blurred < 2; ++blurred) {
        auto a = Surface::make(w, h);
        auto b = Surface::make(w, h);
        r.renderFrameBlurred(0.8, 1.0 / 60, blurred ? 6 : 1, in->handle(), a->handle());
        r.renderFrameBlurred(0.8, 1.0 / 60, blurred ? 6 : 1, in->handle(), b->handle());
        for (uint32_t y = 0; y < h; ++y) {
            ASSERT_EQ(std::memcmp(a->row(y).data(), b->row(y).data(), w * 4), 0) << "row " << y;
        }
    }
    expect_clean(r);
}

TEST(FrameRendererGpu, MotionPresetMovesTheDeviceOverTime) {
    ostrel::RenderSettings s = settings(kW, kH);
    s.preset = ostrel::MotionPreset::orbitGlide;
    FrameRenderer r(s);
    auto in = solid(46, 100, 0, 0, 255);
    std::array<std::array<double, 2>, 2> centres{};
    const double times[] = {0.5, 2.5};
    for (int i = 0; i < 2; ++i) {
        auto out = render_at(r, times[i], *in);
        double sx = 0, sy = 0, n = 0;
        for (uint32_t y = 0; y < kH; ++y) {
            for (uint32_t x = 0; x < kW; ++x) {
                if (is_red(pixel(*out, x, y))) sx += x + 0.5, sy += y + 0.5, ++n;
            }
        }
        ASSERT_GT(n, 500);
        centres[i] = {sx / n, sy / n};
        const auto expected = outlines(r, times[i], kW, kH)[0].centre();
        EXPECT_NEAR(centres[i][0], expected[0], 2.0) << "t " << times[i];
        EXPECT_NEAR(centres[i][1], expected[1], 2.0) << "t " << times[i];
    }
    EXPECT_GT(std::hypot(centres[1][0] - centres[0][0], centres[1][1] - centres[0][1]), 4.0);
    expect_clean(r);
}

TEST(FrameRendererGpu, PostEffectsTogether) {
    ostrel::RenderSettings s = settings(kW, kH);
    s.background = ostrel::BackgroundKind::solid();
    FrameRenderer plain(s);
    s.style.lensBlur = 0.6f;
    s.style.bloom = 0.8f;
    s.style.vignette = 0.8f;
    s.style.bgGrain = 0.5f;
    s.style.grainWholeFrame = true;
    s.msaa = 4;
    FrameRenderer post(s);
    auto in = solid(46, 100, 0, 0, 255);
    auto a = render_at(plain, 0, *in);
    auto b = render_at(post, 0, *in);
    const engine::FrameReport& report = engine_of(post).last_frame();
    EXPECT_TRUE(report.lens_blur);
    EXPECT_TRUE(report.bloom);
    EXPECT_TRUE(is_red(pixel(*b, kW / 2, kH / 2)));
    // The vignette darkens the corners.
    EXPECT_LT(luminance(pixel(*b, 1, 1)), luminance(pixel(*a, 1, 1)) - 5);
    expect_clean(post);
}

TEST(FrameRendererGpu, OutputsTooSmallForBloomSkipIt) {
    for (uint32_t side : {1u, 7u, 8u}) {
        ostrel::RenderSettings s = settings(side, side);
        s.style.bloom = 1;
        FrameRenderer r(s);
        auto in = solid(4, 8, 0, 0, 255);
        render_at(r, 0, *in, side, side);
        EXPECT_EQ(engine_of(r).last_frame().bloom, side >= 8) << side;
        expect_clean(r);
    }
}

TEST(FrameRendererGpu, MotionBlurIsTheMeanOfItsSubFrames) {
    constexpr uint32_t w = 96, h = 64;
    ostrel::RenderSettings s = settings(w, h);
    s.tenBit = true;
    s.preset = ostrel::MotionPreset::slideIn;
    s.style.motionBlur = 1;
    FrameRenderer r(s);
    auto in = solid(46, 100, 0, 0, 255);
    // The device slides in across the frame here.
    const double t = 0.6, duration = 1.0 / 10;
    auto blurred = Surface::make(w, h, Surface::RGhA);
    r.renderFrameBlurred(t, duration, 4, in->handle(), blurred->handle());
    const uint32_t n = engine_of(r).last_frame().sub_frames;
    ASSERT_GE(n, 2u);
    const auto plan = engine::render::plan_motion_blur(engine_of(r).scene(), 4, t, duration);
    ASSERT_EQ(plan.samples, n);

    std::vector<double> mean(uint64_t(w) * h * 3);
    for (uint32_t i = 0; i < n; ++i) {
        const double ti = std::max(t + plan.span * ((i + 0.5) / n - 0.5), 0.0);
        auto single = render_at(r, ti, *in, w, h, Surface::RGhA);
        for (uint32_t y = 0; y < h; ++y) {
            for (uint32_t x = 0; x < w; ++x) {
                const Pixel p = pixel(*single, x, y);
                double* m = &mean[(uint64_t(y) * w + x) * 3];
                m[0] += to_linear(p.r / 255) / n;
                m[1] += to_linear(p.g / 255) / n;
                m[2] += to_linear(p.b / 255) / n;
            }
        }
    }
    int far = 0, red = 0;
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x) {
            const Pixel p = pixel(*blurred, x, y);
            red += is_red(p);
            const double* m = &mean[(uint64_t(y) * w + x) * 3];
            const double d = std::max({std::abs(p.r - to_srgb(m[0]) * 255), std::abs(p.g - to_srgb(m[1]) * 255),
                                       std::abs(p.b - to_srgb(m[2]) * 255)});
            if (d > 2.0) ++far;

        }
    }
    EXPECT_EQ(far, 0);
    EXPECT_GT(red, 200);
    expect_clean(r);
}

TEST(FrameRendererGpu, RenderersOnTwoThreadsDrawTheirOwnFrames) {
    constexpr uint32_t w = 96, h = 64;
    auto red = solid(46, 100, 0, 0, 255);
    auto green = solid(46, 100, 0, 255, 0);
    FrameRenderer a(settings(w, h));
    FrameRenderer b(settings(w, h));
    auto alone_a = render_at(a, 0.5, *red, w, h);
    auto alone_b = render_at(b, 0.5, *green, w, h);
    std::unique_ptr<Surface> together_a, together_b;
    std::thread ta([&] {
        for (int i = 0; i < 3; ++i) together_a = render_at(a, 0.5, *red, w, h);
    });
    std::thread tb([&] {
        for (int i = 0; i < 3; ++i) together_b = render_at(b, 0.5, *green, w, h);
    });
    ta.join();
    tb.join();
    for (uint32_t y = 0; y < h; ++y) {
        ASSERT_EQ(std::memcmp(alone_a->row(y).data(), together_a->row(y).data(), w * 4), 0) << y;
        ASSERT_EQ(std::memcmp(alone_b->row(y).data(), together_b->row(y).data(), w * 4), 0) << y;
    }
    expect_clean(a);
    expect_clean(b);
}

TEST(FrameRendererGpu, SceneFramesCheckTheirNumbersFirst) {
    FrameRenderer r(settings(32, 32));
    auto plate = solid(8, 8, 10, 20, 30);
    auto out = Surface::make(32, 32);
    ostrel::SceneScreen screen;
    screen.corners = {0, 0, 1, 0, 1, 1, 0, 1};
    screen.crop = {0, 0, 1, 1};
    auto refused = [&](std::vector<ostrel::SceneScreen> screens, std::vector<float> view) {
        try {
            r.renderFrameScene(0, plate->handle(), plate->handle(), 0, screens, 1, view, out->handle());
        } catch (const RenderError& e) {
            EXPECT_EQ(e.kind(), RenderError::Case::InvalidInput);
            return e.message();
        }
        return std::string("drawn");
    };
    EXPECT_EQ(refused({screen}, {0, 0, 1}), "the view has 3 numbers, expected 4 (x, y, width, height)");
    ostrel::SceneScreen seven = screen;
    seven.corners.pop_back();
    EXPECT_EQ(refused({seven}, {0, 0, 1, 1}), "a screen has 7 corner numbers, expected 8");
    ostrel::SceneScreen flat = screen;
    flat.crop = {0, 0, 1, 0};
    EXPECT_EQ(refused({flat}, {0, 0, 1, 1}), "a screen's crop is [0.0, 0.0, 1.0, 0.0], expected x, y, width, height");
    expect_clean(r);
}

TEST(FrameRendererGpu, RendererStaysUsableAfterAFailureUnderItsLock) {
    FrameRenderer r(settings(32, 32));
    auto in = solid(8, 16, 0, 0, 255);
    auto out = Surface::make(32, 32);
    // The output's size is checked under the lock: the failure leaves it poisoned.
    auto wrong = Surface::make(16, 16);
    EXPECT_THROW(r.renderFrame(0, in->handle(), wrong->handle()), RenderError);
    EXPECT_TRUE(ffi::box_of<ffi::RendererObject>(r.handle())->value.lock.poisoned());
    r.renderFrame(0, in->handle(), out->handle());
    EXPECT_TRUE(is_red(pixel(*out, 16, 16)));
    expect_clean(r);
}

TEST(FrameRendererGpu, OwnerReleasedDuringACallLeavesTheEngineToTheCall) {
    auto owner = std::make_unique<FrameRenderer>(settings(kW, kH));
    FrameRenderer second(FrameRenderer::UnsafeFromHandle{}, owner->cloneHandle());
    auto in = solid(46, 100, 0, 0, 255);
    auto out = Surface::make(kW, kH);
    std::thread call([&] { second.renderFrame(0, in->handle(), out->handle()); });
    owner.reset();
    call.join();
    EXPECT_TRUE(is_red(pixel(*out, kW / 2, kH / 2)));
    expect_clean(second);
}

}  // namespace frame_renderer_gpu_test
