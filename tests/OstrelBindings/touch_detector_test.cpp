#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "OstrelBindings/RenderSettings.h"
#include "OstrelBindings/TouchDetector.h"
#include "ffi/TouchDetector.h"

using namespace ostrel;

namespace {

constexpr uint32_t kW = 160;
constexpr uint32_t kH = 120;

// A white BGRA frame with a grey touch dot of radius 8 at (cx, cy), if any.
std::vector<uint8_t> frame(int cx = -100, int cy = -100) {
    std::vector<uint8_t> px(size_t(kW) * kH * 4, 255);
    for (int y = 0; y < int(kH); ++y) {
        for (int x = 0; x < int(kW); ++x) {
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > 64) continue;
            uint8_t* p = &px[(size_t(y) * kW + x) * 4];
            p[0] = p[1] = p[2] = 128;
        }
    }
    return px;
}

}  // namespace

TEST(TouchDetector, MovingDotGivesOneTrackInFrameFractions) {
    TouchDetector detector(kW, kH);
    detector.pushFrame(0.0f, frame());
    for (int i = 0; i < 8; ++i) detector.pushFrame(0.1f * (i + 1), frame(40 + 6 * i, 40));
    for (int i = 0; i < 6; ++i) detector.pushFrame(0.9f + 0.1f * i, frame());
    const DetectedTouches found = detector.finish();
    ASSERT_EQ(found.tracks.size(), 1u);
    const std::vector<TouchPoint>& points = found.tracks[0].points;
    ASSERT_GE(points.size(), 2u);
    EXPECT_FLOAT_EQ(points[0].t, 0.1f);
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].y, 40.0f / kH, 0.02f);  // y grows down from the top row
        EXPECT_GE(points[i].x, 0.0f);
        EXPECT_LE(points[i].x, 1.0f);
        if (i) {
            EXPECT_GT(points[i].x, points[i - 1].x);
        }
    }
    EXPECT_NEAR(found.radius, 8.0f / kH, 2.0f / kH);
}

TEST(TouchDetector, FinishWithoutFramesAndFinishingTwiceGiveNothing) {
    TouchDetector empty(kW, kH);
    EXPECT_EQ(empty.finish(), DetectedTouches{});

    TouchDetector detector(kW, kH);
    detector.pushFrame(0.0f, frame());
    for (int i = 0; i < 8; ++i) detector.pushFrame(0.1f * (i + 1), frame(40 + 6 * i, 60));
    EXPECT_EQ(detector.finish().tracks.size(), 1u);
    EXPECT_EQ(detector.finish(), DetectedTouches{});
    for (int i = 0; i < 8; ++i) detector.pushFrame(2 + 0.1f * i, frame(40 + 6 * i, 60));
    EXPECT_EQ(detector.finish(), DetectedTouches{});
}

TEST(TouchDetector, ZeroSizedDetectorSkipsEveryFrame) {
    TouchDetector detector(0, kH);
    detector.pushFrame(0.0f, frame());
    detector.pushFrame(0.1f, {});
    EXPECT_EQ(detector.finish(), DetectedTouches{});
}

TEST(TouchDetector, ObjectReleasedDuringACallLivesUntilTheCallReturns) {
    auto detector = std::make_unique<TouchDetector>(kW, kH);
    const uint64_t handle = detector->cloneHandle();  // the reference a call in flight holds
    std::thread call([handle] {
        ffi::touch_detector_push_frame(handle, 0.0f, frame(50, 50));
    });
    detector.reset();  // the owner goes; the call's reference keeps the object
    call.join();
}

TEST(TouchDetector, NoHandleObjectHasNoEngineSide) {
    TouchDetector none(TouchDetector::NoHandle{});
    EXPECT_EQ(none.handle(), 0u);
}

TEST(AutoBackgroundColors, FixedPairWhenNothingColouredStandsOut) {
    const std::vector<Rgb> fixed = {{0.36f, 0.42f, 0.98f}, {0.09f, 0.07f, 0.25f}};
    const std::vector<uint8_t> grey = {90, 90, 90, 255, 200, 200, 200, 255};
    EXPECT_EQ(autoBackgroundColors({}), fixed);
    EXPECT_EQ(autoBackgroundColors(std::vector<uint8_t>{255, 0, 0}), fixed);  // no whole pixel
    EXPECT_EQ(autoBackgroundColors(grey), fixed);
}

TEST(AutoBackgroundColors, ColouredPictureGivesALightAndADarkColour) {
    std::vector<uint8_t> red(64 * 4);
    for (size_t i = 0; i < red.size(); i += 4) {
        red[i] = 220;
        red[i + 1] = 40;
        red[i + 2] = 30;
        red[i + 3] = 255;
    }
    const std::vector<Rgb> colours = autoBackgroundColors(red);
    ASSERT_EQ(colours.size(), 2u);
    auto lightness = [](Rgb c) {
        return (std::fmax(c.r, std::fmax(c.g, c.b)) + std::fmin(c.r, std::fmin(c.g, c.b))) / 2;
    };
    EXPECT_NEAR(lightness(colours[0]), 0.62f, 1e-4f);
    EXPECT_NEAR(lightness(colours[1]), 0.16f, 1e-4f);
    EXPECT_GT(colours[0].r, colours[0].b);
}
