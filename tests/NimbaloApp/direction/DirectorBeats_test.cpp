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

TEST(DirectorBeats, TheLimitsHoldForTapsWhereverTheyWereRecorded) {
    // Touch times are floats: 2.6 s is stored a little below 2.6.
    for (const double trimStart : {0.1, 1.2, 2.0, 2.5, 7.7}) {
        for (const auto& [after, counts] : std::vector<std::pair<double, bool>>{{0.5, false}, {0.6, true}}) {
            auto s = sourcesOver(trimStart + 10, trimStart);
            s.touches.tracks = {ostrel::TouchSet::tap(trimStart + after, 0.3f, 0.4f)};
            const auto beats = BeatPlan::fromRecording(s, 1.4);
            ASSERT_EQ(beats.size(), counts ? 1u : 3u) << trimStart << " + " << after;
            EXPECT_EQ(beats[0].points.front().x == 0.3f, counts) << trimStart << " + " << after;
        }
    }
    for (const double first : {0.7, 1.1, 2.2, 5.5}) {
        for (const auto& [apart, beats] : std::vector<std::pair<double, size_t>>{{1.39, 1}, {1.4, 2}}) {
            auto s = sourcesOver(20);
            s.touches.tracks = {ostrel::TouchSet::tap(first, 0.3f, 0.4f), ostrel::TouchSet::tap(first + apart, 0.7f, 0.6f)};
            EXPECT_EQ(BeatPlan::fromRecording(s, 1.4).size(), beats) << first << " + " << apart;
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

ostrel::Review::DetailMap mapOf(bool busy) {
    ostrel::Review::DetailMap map;
    map.busy.assign(size_t(ostrel::Review::DetailMap::columns * ostrel::Review::DetailMap::rows), busy);
    return map;
}

TEST(DirectorBeats, AScrollThatSettledOnAFullScreenFramesItUntilTheScreenMovesOn) {
    auto s = sourcesOver(10);
    const ScreenActivity scroll{3, 4, {0.1f, 0.2f, 0.8f, 0.6f}, ScreenActivity::Kind::scroll};
    const ScreenActivity later{6, 6.5, {0.6f, 0.6f, 0.1f, 0.05f}, ScreenActivity::Kind::spot};
    s.activities = {later, scroll};
    s.sections = {ScreenSection{3, 4, mapOf(true)}};
    auto beats = BeatPlan::fromRecording(s, 1.4);
    ASSERT_EQ(beats.size(), 2u);
    // Settled at 4 s: 0.35 s before the earlier of settled + 0.3 and end + 0.2.
    EXPECT_NEAR(beats[0].t, 3.85, 1e-9);
    EXPECT_DOUBLE_EQ(beats[0].end, beats[0].t);
    EXPECT_TRUE(beats[0].area);
    ASSERT_TRUE(beats[0].target);
    EXPECT_NEAR(beats[0].target->width, 0.75, 1e-6);  // 0.75 / (close x w)
    EXPECT_EQ(beats[0].leave, std::optional<double>(6));
    EXPECT_FALSE(beats[1].area);

    // A settled screen with nothing on it: the scroll counts as any change, after its end.
    s.sections = {ScreenSection{3, 4, mapOf(false)}};
    beats = BeatPlan::fromRecording(s, 1.4);
    ASSERT_EQ(beats.size(), 2u);
    EXPECT_NEAR(beats[0].t, 4.2, 1e-9);
    EXPECT_FALSE(beats[0].area);
    EXPECT_FALSE(beats[0].leave);
    EXPECT_EQ(beats[0].target, (ostrel::Rect{0.1f, 0.2f, 0.8f, 0.6f}));

    // One too near the end to be framed adds nothing at all: the sweep answers.
    s.sections = {ScreenSection{3, 4, mapOf(true)}};
    s.trimEnd = 6.3;
    beats = BeatPlan::fromRecording(s, 1.4);
    ASSERT_EQ(beats.size(), 3u);
    EXPECT_EQ(beats[0].points.front(), (ostrel::Point{0.5, 0.22}));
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
