// FrameRenderer's questions about its scene, checked against each other and
// against the frames it draws: points between the recording and the frame
// for the primary and the extra devices, outlines over time, focus values and
// the baked motion preset.
#include <gtest/gtest.h>

#include <cmath>

#include "OstrelBindings/EnumCases.h"
#include "../render/RendererFixture.h"

namespace point_queries_gpu_test {

using namespace render_fixture;
using ostrel::FrameRenderer;
using ostrel::Surface;

namespace {

constexpr uint32_t kW = 96, kH = 64;

ostrel::RenderSettings turned_settings() {
    ostrel::RenderSettings s = settings(kW, kH);
    s.cropX = 0.1f;
    s.cropY = 0.05f;
    s.cropW = 0.8f;
    s.cropH = 0.9f;
    s.style.deviceYawDeg = 25;
    s.style.devicePitchDeg = -10;
    s.style.cameraYawDeg = 8;
    return s;
}

}  // namespace

TEST(PointQueriesGpu, FramePointAndScreenPointUndoEachOther) {
    FrameRenderer r(turned_settings());
    for (auto [x, y] : {std::pair{0.5f, 0.5f}, {0.15f, 0.1f}, {0.85f, 0.9f}, {0.3f, 0.7f}}) {
        const auto f = r.framePoint(1.0, x, y);
        ASSERT_TRUE(f) << x << "," << y;
        ASSERT_EQ(f->size(), 2u);
        const auto back = r.screenPoint(1.0, (*f)[0], (*f)[1]);
        ASSERT_TRUE(back) << x << "," << y;
        EXPECT_NEAR((*back)[0], x, 1e-4f);
        EXPECT_NEAR((*back)[1], y, 1e-4f);
    }
    // The background: no screen under it.
    EXPECT_FALSE(r.screenPoint(1.0, 0.02f, 0.02f));
    expect_clean(r);
}

TEST(PointQueriesGpu, FramePointLandsWhereTheRecordingIsDrawn) {
    FrameRenderer r(settings(kW, kH));
    // The recording: red on its left half, green on its right.
    auto in = Surface::make(40, 80, Surface::BGRA);
    for (uint32_t y = 0; y < 80; ++y) {
        for (uint32_t x = 0; x < 40; ++x) {
            auto row = in->row(y);
            row[x * 4 + 1] = std::byte{static_cast<uint8_t>(x < 20 ? 0 : 255)};
            row[x * 4 + 2] = std::byte{static_cast<uint8_t>(x < 20 ? 255 : 0)};
            row[x * 4 + 3] = std::byte{255};
        }
    }
    auto out = Surface::make(kW, kH, Surface::BGRA);
    r.renderFrame(0.5, in->handle(), out->handle());
    for (auto [x, red] : {std::pair{0.25f, true}, {0.75f, false}}) {
        const auto f = r.framePoint(0.5, x, 0.5f);
        ASSERT_TRUE(f);
        const Pixel p = pixel(*out, uint32_t((*f)[0] * kW), uint32_t((*f)[1] * kH));
        EXPECT_GT(red ? p.r : p.g, 150) << x;
        EXPECT_LT(red ? p.g : p.r, 90) << x;
    }
    expect_clean(r);
}

TEST(PointQueriesGpu, OutlinesAreNaNWhereTheDeviceIsHidden) {
    FrameRenderer r(settings(kW, kH));
    r.setPrimaryVisibleStart(1.5);
    const auto both = r.deviceOutlines({1.0, 2.0}, 1.5f);
    ASSERT_EQ(both.size(), 32u);
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(std::isnan(both[i])) << i;
    for (int i = 16; i < 32; ++i) EXPECT_TRUE(std::isfinite(both[i])) << i;
    // The screen lies inside the body: its top-left corner is right of and below the body's.
    EXPECT_GE(both[16], both[24]);
    EXPECT_GE(both[17], both[25]);

    const auto flat = r.deviceOutlines({2.0, 3.0}, 0);
    ASSERT_EQ(flat.size(), 32u);
    for (float v : flat) EXPECT_TRUE(std::isnan(v));
    EXPECT_TRUE(r.deviceOutlines({}, 1.5f).empty());
    expect_clean(r);
}

TEST(PointQueriesGpu, FocusFallsOnTheDeviceUnderThePoint) {
    FrameRenderer r(settings(kW, kH));
    const auto on_device = r.focusAt(1, 0.5f, 0.5f);
    ASSERT_TRUE(on_device);
    // The camera looks at the device's middle: its front face lies a little nearer.
    EXPECT_LT(*on_device, 0.0f);
    EXPECT_GT(*on_device, -0.2f);
    EXPECT_FALSE(r.focusAt(1, 0.02f, 0.02f));

    r.setPrimaryVisibleEnd(0.5);  // hidden devices are out of focus's reach
    EXPECT_FALSE(r.focusAt(1, 0.5f, 0.5f));
    expect_clean(r);
}

TEST(PointQueriesGpu, BakedMotionIsAKeyframeMoveForEveryPreset) {
    FrameRenderer r(settings(kW, kH));
    for (size_t i = 0; i < ostrel::caseCount<ostrel::MotionPreset>(); ++i) {
        const auto preset = static_cast<ostrel::MotionPreset>(i);
        r.setPreset(preset);
        const ostrel::CameraMove m = r.bakeMotion(2);
        EXPECT_EQ(m.kind, ostrel::CameraMoveKind::keyframes) << i;
        EXPECT_EQ(m.x, 0.0f);
        EXPECT_EQ(m.y, 0.0f);
        EXPECT_EQ(m.w, 0.0f);
        EXPECT_EQ(m.h, 0.0f);
        EXPECT_FALSE(m.keys.empty()) << i;
    }
    expect_clean(r);
}

TEST(PointQueriesGpu, ExtraDevicesAnswerWhereTheyAreShown) {
    FrameRenderer r(settings(kW, kH));
    auto face = extra_device(0);
    face.faceCam = ostrel::FaceCamLayout{0.8f, 0.8f, 0.2f, true, {1, 1, 1}, 0.01f};
    r.setExtraDevices({extra_device(-0.9f), extra_device(0.9f, 1, 3), face});

    EXPECT_FALSE(r.extraFramePoint(3, 1, 0.5f, 0.5f));  // no such device
    EXPECT_FALSE(r.extraScreenPoint(3, 1, 0.5f, 0.5f));
    EXPECT_FALSE(r.extraFramePoint(2, 1, 0.5f, 0.5f));  // a face cam is not in the scene
    EXPECT_FALSE(r.extraFramePoint(1, 0.5, 0.5f, 0.5f));  // before its start
    EXPECT_FALSE(r.extraFramePoint(1, 3.01, 0.5f, 0.5f));  // after its end

    const auto left = r.extraFramePoint(0, 2, 0.5f, 0.5f);
    const auto right = r.extraFramePoint(1, 2, 0.5f, 0.5f);
    ASSERT_TRUE(left && right);
    EXPECT_LT((*left)[0], 0.5f);
    EXPECT_GT((*right)[0], 0.5f);
    const auto back = r.extraScreenPoint(1, 2, (*right)[0], (*right)[1]);
    ASSERT_TRUE(back);
    EXPECT_NEAR((*back)[0], 0.5f, 1e-4f);
    EXPECT_NEAR((*back)[1], 0.5f, 1e-4f);

    // Drawn with a green and a blue recording, each shows its own where the query says.
    auto red = solid(23, 50, 0, 0, 255);
    auto green = solid(23, 50, 0, 255, 0);
    auto blue = solid(23, 50, 255, 0, 0);
    auto out = Surface::make(kW, kH, Surface::BGRA);
    r.renderFrameMulti(2, 0, 1, red->handle(), {green->handle(), blue->handle(), 0}, 0, out->handle());
    const Pixel l = pixel(*out, uint32_t((*left)[0] * kW), uint32_t((*left)[1] * kH));
    const Pixel rt = pixel(*out, uint32_t((*right)[0] * kW), uint32_t((*right)[1] * kH));
    EXPECT_TRUE(l.g > 150 && l.r < 90 && l.b < 90) << l.r << "," << l.g << "," << l.b;
    EXPECT_TRUE(rt.b > 150 && rt.r < 90 && rt.g < 90) << rt.r << "," << rt.g << "," << rt.b;

    // Focus reaches extra devices too.
    EXPECT_TRUE(r.focusAt(2, (*left)[0], (*left)[1]));
    expect_clean(r);
}

}  // namespace point_queries_gpu_test
