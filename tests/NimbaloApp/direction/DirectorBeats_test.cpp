// Where the director's move goes: beats from taps, screen activity or the
// fallback sweep, beats from a storyboard plan, and the measures of how close
// the camera may come.
#include <gtest/gtest.h>

#include <cmath>

#include "NimbaloApp/direction/BeatPlan.h"

namespace nimbalo {
namespace director_beats_test {

BeatSources sourcesOver(double trimEnd, double trimStart = 0) {
    BeatSources s;
    s.trimStart = trimStart;
    s.trimEnd = trimEnd;
    s.edits = ostrel::EditList::identity(30);
    s.zoom = {2, 0.5f, 0.8f};
    return s;
}

ostrel::TouchTrack dragAt(double at, float x, float y) {
    ostrel::TouchTrack track;
    for (int i = 0; i < 5; ++i) track.points.push_back({float(at + 0.1 * i), x + 0.05f * float(i), y});
    return track;
}

TEST(DirectorBeats, TapsNearTheTrimStartAreLeftOut) {
    struct Case {
        float tap;
        size_t beats;
    };
    for (const Case c : {Case{0.5f, 0}, Case{0.6f, 1}}) {
        auto s = sourcesOver(10);
        s.touches.tracks = {ostrel::TouchSet::tap(c.tap, 0.3f, 0.4f)};
        const auto beats = BeatPlan::fromRecording(s, 1.4);
        // The fallback sweep answers when no tap counts.
        if (c.beats == 0) {
            ASSERT_EQ(beats.size(), 3u);
            EXPECT_DOUBLE_EQ(beats[0].t, 2.5);
        } else {
            ASSERT_EQ(beats.size(), 1u);
            EXPECT_DOUBLE_EQ(beats[0].t, double(c.tap));
        }
    }
}

TEST(DirectorBeats, TapsCloserThanTheSpacingShareABeat) {
    struct Case {
        float second;
        size_t beats;
    };
    for (const Case c : {Case{3.39f, 1}, Case{3.4f, 2}}) {
        auto s = sourcesOver(10);
        s.touches.tracks = {ostrel::TouchSet::tap(2, 0.3f, 0.4f), ostrel::TouchSet::tap(c.second, 0.7f, 0.6f)};
        const auto beats = BeatPlan::fromRecording(s, 1.4);
        ASSERT_EQ(beats.size(), c.beats) << c.second;
        if (c.beats == 1) {
            EXPECT_EQ(beats[0].points.size(), 4u);
            EXPECT_NEAR(beats[0].center().x, 0.5, 1e-6);
            EXPECT_NEAR(beats[0].spread().width, 0.4, 1e-6);
            EXPECT_NEAR(beats[0].end, 3.49, 1e-5);
        }
    }
}

TEST(DirectorBeats, OnlyATapGetsTheControlItHit) {
    auto s = sourcesOver(10);
    const ostrel::Rect button{0.2, 0.3, 0.2, 0.1};
    s.tapTargets = {{2, {0.3, 0.4}, button, "Buy"}, {5, {0.3, 0.4}, button, "Buy"}};
    s.touches.tracks = {ostrel::TouchSet::tap(2.1, 0.32f, 0.4f), dragAt(5, 0.3f, 0.4f)};
    const auto beats = BeatPlan::fromRecording(s, 1.4);
    ASSERT_EQ(beats.size(), 2u);
    EXPECT_EQ(beats[0].target, button);
    EXPECT_FALSE(beats[1].target);
}

TEST(DirectorBeats, WithoutTapsOrActivityASweepOfThreeOverLongerThanThreeSeconds) {
    EXPECT_TRUE(BeatPlan::fromRecording(sourcesOver(4, 1), 1.4).empty());
    const auto beats = BeatPlan::fromRecording(sourcesOver(4.1, 1), 1.4);
    ASSERT_EQ(beats.size(), 3u);
    const double ys[3] = {0.22, 0.5, 0.78};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(beats[i].t, 1 + 3.1 * 0.25 * double(i + 1), 1e-9);
        ASSERT_EQ(beats[i].points.size(), 1u);
        EXPECT_EQ(beats[i].points[0], (ostrel::Point{0.5, ys[i]}));
        EXPECT_FALSE(beats[i].target);
    }
}

TEST(DirectorBeats, ScreenChangesGiveBeatsWhenNoTapDoes) {
    auto s = sourcesOver(10);
    ScreenActivity big{3, 4, {0.1f, 0.2f, 0.5f, 0.3f}, ScreenActivity::Kind::spot};
    ScreenActivity small{6, 7, {0.6f, 0.6f, 0.1f, 0.05f}, ScreenActivity::Kind::screen};
    s.activities = {small, big};
    const auto beats = BeatPlan::fromRecording(s, 1.4);
    ASSERT_EQ(beats.size(), 2u);
    EXPECT_DOUBLE_EQ(beats[0].t, 3);
    EXPECT_TRUE(beats[0].target);
    EXPECT_DOUBLE_EQ(beats[1].t, 6);
    EXPECT_FALSE(beats[1].target);
}

TEST(DirectorBeats, APlanSkipsWhatIsCutOutAndBeatsTooClose) {
    auto s = sourcesOver(20);
    s.edits.cut(2, 4);  // recording 2 s to 4 s is gone
    const auto gone = BeatPlan::fromPlan({PlannedBeat{2.5, 3.5, 3, std::nullopt, std::nullopt, false, false, false}}, s);
    EXPECT_TRUE(gone.beats.empty());

    const auto plan = [](double second) {
        return std::vector<PlannedBeat>{{5, 6, 5, std::nullopt, std::nullopt, false, false, false},
                                        {second, second + 1, second, std::nullopt, std::nullopt, false, false, false}};
    };
    EXPECT_EQ(BeatPlan::fromPlan(plan(5.25), s).beats.size(), 1u);
    EXPECT_EQ(BeatPlan::fromPlan(plan(5.35), s).beats.size(), 2u);
}

TEST(DirectorBeats, AWidePlannedBeatKeepsNoTargetAreaOrResult) {
    auto s = sourcesOver(20);
    const ostrel::Rect rect{0.1, 0.1, 0.4, 0.2};
    const auto planned = BeatPlan::fromPlan(
        {{3, 6, 3, rect, std::nullopt, false, true, true}, {8, 10, 8, rect, std::nullopt, true, true, true}}, s);
    ASSERT_EQ(planned.beats.size(), 2u);
    EXPECT_EQ(planned.wide, (std::set<size_t>{1}));
    EXPECT_EQ(planned.beats[0].target, rect);
    EXPECT_TRUE(planned.beats[0].area);
    EXPECT_TRUE(planned.beats[0].result);
    EXPECT_NEAR(planned.beats[0].points[0].x, 0.3, 1e-9);
    EXPECT_NEAR(planned.beats[0].points[0].y, 0.2, 1e-9);
    EXPECT_DOUBLE_EQ(planned.beats[0].end, 3.4);  // a result pulls back soon
    EXPECT_FALSE(planned.beats[1].target);
    EXPECT_FALSE(planned.beats[1].area);
    EXPECT_FALSE(planned.beats[1].result);
}

TEST(DirectorBeats, SharpestAndTheDeviceScreenShareStayInBounds) {
    EXPECT_TRUE(std::isinf(BeatPlan::sharpest({1920, 1080}, 1920, 0)));
    EXPECT_FLOAT_EQ(BeatPlan::sharpest({1920, 1080}, 1920, 0.5), 6);
    EXPECT_FLOAT_EQ(BeatPlan::sharpest({1080, 1920}, 1920, 0.5), 1080 * 1.1 / 960);

    const auto share = [](double screenHeight) {
        return BeatPlan::screenShare(
            ostrel::DeviceSample(0, ostrel::Rect{0.4, 0.1, 0.2, screenHeight}, ostrel::Rect{0.38, 0.08, 0.24, 0.8}));
    };
    EXPECT_FLOAT_EQ(*share(0.1), 0.5f);
    EXPECT_FLOAT_EQ(*share(0.6), 0.75f);
    EXPECT_FLOAT_EQ(*share(2.0), 1.0f);
    EXPECT_FALSE(BeatPlan::screenShare(ostrel::DeviceSample{}));
}

TEST(DirectorBeats, TheZoomStopsWhereTheScreenWouldOverfillTheFrame) {
    // A phone recording in a wide frame, its screen 0.8 of the frame high.
    const auto phone = BeatPlan::directorZoom({1080, 2340}, 9.0 / 16, 1920, std::nullopt, std::nullopt);
    EXPECT_FLOAT_EQ(phone.h, 0.8f);
    EXPECT_NEAR(phone.w, 1080.0 / 2340 * 9 / 16 * 0.8, 1e-6);
    EXPECT_FLOAT_EQ(phone.close, 2.1f);
    // A wide recording filling the frame: r = 0.92 / w below the strongest zoom.
    const auto wide = BeatPlan::directorZoom({1920, 1080}, 9.0 / 16, 1920, ostrel::Point{0.5, 0}, ostrel::Point{0.5, 1});
    EXPECT_NEAR(wide.close, std::max(0.92 / wide.w * 1.8, 1.25), 1e-5);
}

}  // namespace director_beats_test
}  // namespace nimbalo
