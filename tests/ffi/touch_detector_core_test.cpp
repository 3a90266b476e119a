#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "ffi/TouchDetectorCore.h"

namespace touch_detector_core_test {

namespace {

// Records what reaches it and answers with one track per frame pushed.
struct FakeDetector {
    struct Point {
        float t, x, y;
    };
    struct Track {
        std::vector<Point> points;
    };
    struct Found {
        std::vector<Track> tracks;
        float radius = 0;
    };

    FakeDetector(uint32_t w, uint32_t h) : width(w), height(h) {}
    void push_frame(float t, std::span<const uint8_t> pixels) {
        frames.push_back({{{t, float(pixels.size()), float(width * 100 + height)}}});
    }
    Found finish() && { return {frames, 0.25f}; }

    uint32_t width, height;
    std::vector<Track> frames;
};

using Core = ffi::TouchDetectorCore<FakeDetector>;

}  // namespace

TEST(TouchDetectorCore, ShortFramesAreSkippedAndLongOnesUsed) {
    Core core(4, 2);
    core.push_frame(0.5f, std::vector<uint8_t>(31));
    core.push_frame(1.0f, std::vector<uint8_t>(32));
    core.push_frame(1.5f, std::vector<uint8_t>(40));
    const ostrel::DetectedTouches found = core.finish();
    ASSERT_EQ(found.tracks.size(), 2u);
    EXPECT_EQ(found.tracks[0].points[0], (ostrel::TouchPoint{1.0f, 32, 402}));
    EXPECT_EQ(found.tracks[1].points[0], (ostrel::TouchPoint{1.5f, 40, 402}));
    EXPECT_EQ(found.radius, 0.25f);
}

TEST(TouchDetectorCore, FinishedDetectorAnswersEmptyAndIgnoresFrames) {
    Core core(1, 1);
    core.push_frame(0, std::vector<uint8_t>(4));
    EXPECT_EQ(core.finish().tracks.size(), 1u);
    core.push_frame(1, std::vector<uint8_t>(4));
    const ostrel::DetectedTouches again = core.finish();
    EXPECT_TRUE(again.tracks.empty());
    EXPECT_EQ(again.radius, 0.0f);
}

TEST(TouchDetectorCore, ZeroSizedDetectorRefusesEveryFrame) {
    for (auto [w, h] : {std::pair{0u, 720u}, std::pair{1280u, 0u}, std::pair{0u, 0u}}) {
        Core core(w, h);
        core.push_frame(0, std::vector<uint8_t>(16));
        core.push_frame(1, {});
        EXPECT_EQ(core.finish(), ostrel::DetectedTouches{});
    }
}

TEST(TouchDetectorCore, SizeTestDoesNotWrapIn32Bits) {
    // 65536 x 16384 x 4 is 2^32: a 32-bit product of 0 would let an empty frame in.
    Core core(65536, 16384);
    core.push_frame(0, std::vector<uint8_t>(8));
    EXPECT_TRUE(core.finish().tracks.empty());
}

}  // namespace touch_detector_core_test
