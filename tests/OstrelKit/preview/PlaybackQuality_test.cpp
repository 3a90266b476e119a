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
        // The rung below the lightest goes by 24 pictures a second over 24
        // frames (2.5 refreshes a frame), whatever the refresh says; two
        // overruns of 30 refreshes land on the lightest at once.
        {"the lightest missing the budget a second's worth of frames goes below", join({run(2, 30), run(24, 3)}), 6},
        {"one frame short of that run stays", join({run(2, 30), run(23, 3)}), 5},
        {"the lightest keeping to the budget stays", join({run(2, 30), run(100, 2.4)}), 5},
        {"slow frames among a run within the budget stay", join({run(2, 30), run(12, 3), run(12, 1.8)}), 5},
        {"a frame within the refresh starts the run again", join({run(2, 30), run(12, 3), run(1, 1), run(12, 3)}), 5},
        // 1.4 refreshes below would be 1.87 at the lightest, under 80% of the budget's 2.5.
        {"frames below that would fit the budget one up go back up", join({run(2, 30), run(24, 3), run(30, 1.4)}), 5},
        {"frames below that would not stay", join({run(2, 30), run(24, 3), run(100, 1.6)}), 6},
        {"a step up from below that missed its first run waits twice as long",
         join({run(2, 30), run(24, 3), run(30, 1.4), run(24, 3), run(59, 1.4)}), 6},
        {"and takes it after the longer run", join({run(2, 30), run(24, 3), run(30, 1.4), run(24, 3), run(60, 1.4)}), 5},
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
    EXPECT_EQ(q.level(), PlaybackQuality::kDeepestByRefresh) << "overruns alone go no further than half size";
    EXPECT_EQ(q.current().msaa, 1u);
    EXPECT_EQ(q.current().scale, 0.5);
    q.setDeepest(PlaybackQuality::kDeepestOnFullRenderer);  // a new renderer, its lighter ones not made
    EXPECT_EQ(q.level(), PlaybackQuality::kDeepestOnFullRenderer);
    EXPECT_EQ(q.current().msaa, 4u);
}

// The rung below the lightest is made only once the lightest misses the
// budget: overruns of the refresh there ask for nothing more.
TEST(PlaybackQuality, AsksForTheRungBelowTheLightestOnlyOnceItMissesTheBudget) {
    PlaybackQuality q;
    const double period = 1.0 / 60;
    q.setDeepest(PlaybackQuality::kDeepestByRefresh);
    for (int i = 0; i < 2; ++i) q.drawn(30 * period, period);
    ASSERT_EQ(q.level(), PlaybackQuality::kDeepestByRefresh);
    for (int i = 0; i < 2 * PlaybackQuality::kBudgetRun; ++i) q.drawn(2.4 * period, period);
    EXPECT_FALSE(q.wantsDeeper()) << "overran the refresh but kept to the budget";
    for (int i = 0; i < PlaybackQuality::kBudgetRun; ++i) q.drawn(3 * period, period);
    EXPECT_TRUE(q.wantsDeeper());
    EXPECT_EQ(q.level(), PlaybackQuality::kDeepestByRefresh) << "not made yet";
    q.setDeepest(PlaybackQuality::kLevels.size() - 1);
    EXPECT_FALSE(q.wantsDeeper());
    for (int i = 0; i < PlaybackQuality::kBudgetRun; ++i) q.drawn(3 * period, period);
    EXPECT_EQ(q.level(), PlaybackQuality::kLevels.size() - 1);
    EXPECT_EQ(q.current().scale, 0.375);
    for (int i = 0; i < 100; ++i) q.drawn(30 * period, period);
    EXPECT_FALSE(q.wantsDeeper()) << "nothing lies below it";
}
