#include <gtest/gtest.h>

#include <vector>

#include "OstrelKit/preview/PlaybackQuality.h"

using ostrel::PlaybackQuality;

namespace {

struct QualityCase {
    const char* name;
    std::vector<double> frames;  // draw times, in refreshes
    uint32_t samples;            // the limit after them
};

}  // namespace

TEST(PlaybackQuality, StepsDownAfterOverrunsAndBackUpOnlyWithRoomToSpare) {
    auto run = [](int n, double refreshes) { return std::vector<double>(size_t(n), refreshes); };
    auto join = [](std::vector<double> a, const std::vector<double>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<QualityCase> cases{
        {"frames that keep up", run(100, 0.9), 6},
        {"one overrun alone", join(join(run(1, 3), run(1, 0.5)), run(1, 3)), 6},
        // Three refreshes a frame fit at a sixth of the cost: one sub-frame at once.
        {"two overruns in a row step as far as the frame's cost needs", run(2, 3), 1},
        {"two small overruns a step", run(2, 1.55), 3},
        {"overruns go down to one", run(20, 30), 1},
        {"frames that would overrun one step up stay", join(run(20, 30), run(100, 0.7)), 1},
        {"a run of light frames goes one step up", join(run(20, 30), run(30, 0.3)), 2},
        {"a run cut short by an overrun goes nowhere", join(join(run(20, 30), run(29, 0.3)), run(1, 3)), 1},
    };
    const double period = 1.0 / 60;
    for (const QualityCase& c : cases) {
        PlaybackQuality q;
        for (double f : c.frames) q.drawn(f * period, period);
        EXPECT_EQ(q.samples(), c.samples) << c.name;
        EXPECT_EQ(q.reduced(), c.samples < PlaybackQuality::kFullSamples) << c.name;
    }
}

namespace playback_quality_test {

struct LevelCase {
    const char* name;
    std::vector<double> frames;  // draw times, in refreshes
    size_t level;                // the level after them
};

std::vector<double> run(int n, double refreshes) { return std::vector<double>(size_t(n), refreshes); }
std::vector<double> join(std::initializer_list<std::vector<double>> runs) {
    std::vector<double> all;
    for (const auto& r : runs) all.insert(all.end(), r.begin(), r.end());
    return all;
}

}  // namespace playback_quality_test

TEST(PlaybackQuality, WithTheLighterRenderersStepsThroughMsaaThenScaleWithoutFlapping) {
    using namespace playback_quality_test;
    const std::vector<LevelCase> cases{
        {"overruns go down to half size", run(20, 30), 5},
        // From level 0 to the sixth of its cost, then to the deepest there is.
        {"two overruns as far as their cost needs", run(2, 3), 3},
        {"and two more of the same past the full renderer", run(4, 3), 5},
        {"two overruns of just over the refresh a step", run(2, 1.55), 1},
        {"a hitch in the run goes as far as the lighter frame needs", join({run(1, 1.55), run(1, 20)}), 1},
        {"a frame that keeps up holds its level", join({run(10, 3), run(100, 0.9)}), 5},
        // At half size a frame of 0.3 refreshes would take 0.72 at full size, msaa 1.
        {"light frames at half size go back to full size", join({run(20, 30), run(30, 0.3)}), 4},
        {"frames that would overrun the size step up stay small", join({run(20, 30), run(100, 0.4)}), 5},
        {"from msaa 1 back to msaa 4 with one sub-frame", join({run(20, 30), run(30, 0.1), run(30, 0.2)}), 3},
        {"a run cut short by an overrun goes nowhere", join({run(20, 30), run(29, 0.3), run(1, 3)}), 5},
        // Stepped up, overran at once and back down: the next try waits 60 frames, not 30.
        {"a step up that overran at once waits twice as long",
         join({run(20, 30), run(30, 0.3), run(2, 3), run(59, 0.3)}), 5},
        {"and takes it after the longer run", join({run(20, 30), run(30, 0.3), run(2, 3), run(60, 0.3)}), 4},
        {"a step up that held waits the usual run next time",
         join({run(20, 30), run(30, 0.3), run(20, 0.5), run(2, 3), run(30, 0.3)}), 4},
    };
    const double period = 1.0 / 60;
    for (const LevelCase& c : cases) {
        PlaybackQuality q;
        q.setDeepest(PlaybackQuality::kLevels.size() - 1);
        for (double f : c.frames) q.drawn(f * period, period);
        EXPECT_EQ(q.level(), c.level) << c.name;
    }
}

TEST(PlaybackQuality, NeverGoesBelowTheDeepestLevelThereIs) {
    PlaybackQuality q;
    const double period = 1.0 / 60;
    for (int i = 0; i < 2; ++i) q.drawn(30 * period, period);
    EXPECT_EQ(q.level(), PlaybackQuality::kDeepestOnFullRenderer);
    EXPECT_FALSE(q.wantsDeeper()) << "one sub-frame not tried yet";
    q.drawn(0.9 * period, period);
    q.drawn(30 * period, period);
    EXPECT_FALSE(q.wantsDeeper()) << "one overrun alone";
    q.drawn(30 * period, period);
    EXPECT_TRUE(q.wantsDeeper());
    for (int i = 0; i < 20; ++i) q.drawn(30 * period, period);
    EXPECT_EQ(q.level(), PlaybackQuality::kDeepestOnFullRenderer) << "no lighter renderers yet";
    q.setDeepest(PlaybackQuality::kLevels.size() - 1);
    EXPECT_FALSE(q.wantsDeeper());
    for (int i = 0; i < 20; ++i) q.drawn(30 * period, period);
    EXPECT_EQ(q.level(), PlaybackQuality::kLevels.size() - 1);
    EXPECT_EQ(q.current().msaa, 1u);
    EXPECT_EQ(q.current().scale, 0.5);
    q.setDeepest(PlaybackQuality::kDeepestOnFullRenderer);  // a new renderer, its lighter ones not made
    EXPECT_EQ(q.level(), PlaybackQuality::kDeepestOnFullRenderer);
    EXPECT_EQ(q.current().msaa, 4u);
}
