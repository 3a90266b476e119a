#include "OstrelKit/analysis/TouchDetection.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/MediaFixtures.h"
#include "support/SoundFixtures.h"
#include "support/TouchFrames.h"

using namespace ostrel;

namespace {

using DecodeSize = TouchDetection::Size;

TEST(TouchDetection, DecodesAtMost240AcrossTheDisplayedWidth) {
    struct Case {
        double w, h;
        uint32_t turns;
        DecodeSize size;
    } const cases[] = {
        {1170, 2532, 0, {240, 520}},
        {2532, 1170, 1, {520, 240}},  // stored turned: the displayed width is its height
        {2532, 1170, 3, {520, 240}},
        {2532, 1170, 2, {240, 110}},
        {100, 60, 0, {100, 60}},     // never enlarged
        {101, 51, 0, {102, 52}},     // even, halves away from zero
        {10, 6, 0, {16, 16}},        // at least 16
    };
    for (const Case& c : cases)
        EXPECT_EQ(TouchDetection::decodeSize(c.w, c.h, c.turns), c.size) << c.w << "x" << c.h << " " << c.turns;
}

TEST(TouchDetection, FeedsAboutThirtyFramesASecond) {
    double last = -1;
    std::vector<int> fed;
    for (int i = 0; i < 4; ++i)
        if (TouchDetection::isFed(i / 60.0, last)) {
            fed.push_back(i);
            last = i / 60.0;
        }
    EXPECT_EQ(fed, (std::vector<int>{0, 2}));
}

TEST(TouchDetection, ASmallerFrameClearsWhatItDoesNotCover) {
    const DecodeSize size{4, 3};
    std::vector<uint8_t> buffer(4 * 3 * 4, 0);
    const std::vector<uint8_t> white(4 * 3 * 4, 255);
    TouchDetection::fillFrame(buffer, size, white.data(), 4, 3, 16);
    EXPECT_EQ(buffer, white);
    // Two by two, with rows of 12 bytes (padding after the picture).
    std::vector<uint8_t> small(2 * 12, 7);
    TouchDetection::fillFrame(buffer, size, small.data(), 2, 2, 12);
    for (size_t y = 0; y < 3; ++y)
        for (size_t x = 0; x < 4; ++x)
            EXPECT_EQ(buffer[(y * 4 + x) * 4], x < 2 && y < 2 ? 7 : 0) << x << "," << y;
}

TEST(TouchDetection, TurnsPointsAndRadiusIntoTheDisplayedOrientation) {
    DetectedTouches found;
    found.tracks = {TouchTrack{{{0.5f, 0.2f, 0.1f}}}};
    found.radius = 0.04f;
    const struct {
        uint32_t turns;
        float x, y, radius;
    } cases[] = {{0, 0.2f, 0.1f, 0.04f}, {1, 0.9f, 0.2f, 0.02f}, {2, 0.8f, 0.9f, 0.04f}, {3, 0.1f, 0.8f, 0.02f}};
    for (const auto& c : cases) {
        const TouchSet set = TouchDetection::displayed(found, c.turns, {240, 120});
        ASSERT_EQ(set.tracks.size(), 1u);
        EXPECT_FLOAT_EQ(set.tracks[0].points[0].x, c.x) << c.turns;
        EXPECT_FLOAT_EQ(set.tracks[0].points[0].y, c.y) << c.turns;
        EXPECT_FLOAT_EQ(set.tracks[0].points[0].t, 0.5f);
        EXPECT_FLOAT_EQ(set.indicatorRadius, c.radius) << c.turns;
        EXPECT_EQ(set.source, TouchSource::detected);
    }
    EXPECT_EQ(TouchDetection::displayed({}, 0, {16, 16}).source, TouchSource::none);
}

// A finger's dot moving in a straight line over some frames, in displayed
// fractions.
struct Swipe {
    int first, last;
    float x0, y0, x1, y1;
};
constexpr Swipe kSwipes[] = {{3, 12, 0.3f, 0.4f, 0.5f, 0.5f}, {18, 27, 0.7f, 0.75f, 0.6f, 0.3f}};

// Writes a 30 fps recording of a light app screen with the swipes' dots,
// displayed 160 x 240; stored turned a quarter when `turned`.
std::string writeSwipes(const std::filesystem::path& file, bool turned) {
    fixtures::MovieSpec spec;
    spec.width = turned ? 240 : 160;
    spec.height = turned ? 160 : 240;
    spec.fps = 30;
    spec.frames = 30;
    spec.bFrames = 0;
    if (turned) spec.transform = fixtures::matrix(0, 1, -1, 0);
    spec.paint = [turned, w = spec.width, h = spec.height](int i, uint8_t* rgb, int stride) {
        touchframes::Frame f = touchframes::screen(160, 240);
        for (const Swipe& s : kSwipes) {
            if (i < s.first || i > s.last) continue;
            const float k = float(i - s.first) / float(s.last - s.first);
            touchframes::dot(f, (s.x0 + (s.x1 - s.x0) * k) * 160, (s.y0 + (s.y1 - s.y0) * k) * 240, 8);
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Stored pixel (x, y) shows at displayed (159 - y, x) when turned.
                const int dx = turned ? 159 - y : x, dy = turned ? x : y;
                const uint8_t* p = f.bgra.data() + (size_t(dy) * 160 + size_t(dx)) * 4;
                uint8_t* q = rgb + y * stride + x * 3;
                q[0] = p[2], q[1] = p[1], q[2] = p[0];
            }
    };
    return fixtures::writeMovie(file, spec);
}

TEST(TouchDetection, FindsTheDotsOfARecordingWhereAndWhenTheyShow) {
    fixtures::MediaFolder dir;
    for (bool turned : {false, true}) {
        const auto movie = dir / (turned ? "turned.mov" : "upright.mov");
        ASSERT_EQ(writeSwipes(movie, turned), "");
        std::vector<double> progress;
        auto found = TouchDetection::detect(movie, [&](double p) { progress.push_back(p); });
        ASSERT_TRUE(found.ok()) << found.error().description();
        EXPECT_EQ(found->source, TouchSource::detected);
        ASSERT_EQ(found->tracks.size(), 2u) << turned;
        for (size_t i = 0; i < 2; ++i) {
            const Swipe& s = kSwipes[i];
            const auto& points = found->tracks[i].points;
            ASSERT_FALSE(points.empty());
            EXPECT_NEAR(points.front().t, s.first / 30.0, 0.04) << turned << i;
            EXPECT_NEAR(points.back().t, s.last / 30.0, 0.04) << turned << i;
            EXPECT_NEAR(points.front().x, s.x0, 0.03) << turned << i;
            EXPECT_NEAR(points.front().y, s.y0, 0.03) << turned << i;
            EXPECT_NEAR(points.back().x, s.x1, 0.03) << turned << i;
            EXPECT_NEAR(points.back().y, s.y1, 0.03) << turned << i;
        }
        EXPECT_NEAR(found->indicatorRadius, 8.0f / 240, 2.0f / 240) << turned;
        ASSERT_EQ(progress.size(), 30u);
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
        EXPECT_LE(progress.back(), 1.0);
        EXPECT_GT(progress.back(), 0.9);
    }
}

TEST(TouchDetection, ARecordingWithoutDotsGivesAnEmptySet) {
    fixtures::MediaFolder dir;
    const auto movie = dir / "plain.mov";
    ASSERT_EQ(fixtures::writeMovie(movie, {.width = 64, .height = 128, .fps = 30, .frames = 6}), "");
    auto found = TouchDetection::detect(movie);
    ASSERT_TRUE(found.ok());
    EXPECT_TRUE(found->tracks.empty());
    EXPECT_EQ(found->source, TouchSource::none);
}

TEST(TouchDetection, FailsWithoutPicturesAndWhenCancelled) {
    fixtures::MediaFolder dir;
    const auto sound = dir / "voice.wav";
    ASSERT_EQ(fixtures::writeSound(sound, {}), "");
    auto none = TouchDetection::detect(sound);
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.error().description(), "input has no video track");

    const auto movie = dir / "long.mov";
    ASSERT_EQ(fixtures::writeMovie(movie, {.fps = 30, .frames = 30}), "");
    std::atomic<bool> cancel{false};
    int calls = 0;
    auto stopped = TouchDetection::detect(movie, [&](double) { cancel = ++calls == 3; }, &cancel);
    ASSERT_FALSE(stopped.ok());
    EXPECT_EQ(stopped.error(), ExportError::cancelled());
    EXPECT_EQ(calls, 3);
}

}  // namespace
