// The director run over a fake preview on virtual time: the plan a touch
// each, the quarter-second match of a tap target, which keyframes are
// pictured and the run's lines and snapshots.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "RunRig.h"
#include "NimbaloApp/shell/scripted/DirectorRun.h"

namespace nimbalo::ShotScript {
namespace director_run_test {
namespace {

using test::RunRig;

ostrel::TouchSet tapsAt(const std::vector<double>& times) {
    ostrel::TouchSet touches;
    for (const double t : times) touches.tracks.push_back(ostrel::TouchSet::tap(t, 0.5f, 0.4f));
    return touches;
}

TEST(DirectorRun, PlanSpansEachTouchFromTheOneBeforeToTheOneAfter) {
    // Recorded out of order: the plan follows the begin times.
    const auto plan = touchPlan(tapsAt({5, 2, 9}), {}, 1, 12);
    ASSERT_EQ(plan.size(), 3u);
    const std::vector<std::pair<double, double>> spans{{1, 5.5}, {2.5, 9.5}, {5.5, 12}};
    const std::vector<double> at{2, 5, 9};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_DOUBLE_EQ(plan[k].from, spans[k].first) << k;
        EXPECT_DOUBLE_EQ(plan[k].to, spans[k].second) << k;
        EXPECT_DOUBLE_EQ(plan[k].at, at[k]) << k;
        EXPECT_EQ(plan[k].point, (ostrel::Point{0.5f, 0.4f}));
        EXPECT_FALSE(plan[k].wide);
        EXPECT_FALSE(plan[k].area);
        EXPECT_TRUE(plan[k].result);
        EXPECT_FALSE(plan[k].target);
    }
}

TEST(DirectorRun, ATapTargetMatchesOnlyWithinAQuarterSecond) {
    const ostrel::Rect rect{0.1, 0.2, 0.3, 0.05};
    for (auto [away, matches] : {std::pair{0.24, true}, std::pair{0.25, false}, std::pair{-0.24, true}}) {
        const auto plan = touchPlan(tapsAt({3}), {{3 + away, {0.5, 0.4}, rect, std::nullopt}}, 0, 10);
        ASSERT_EQ(plan.size(), 1u);
        EXPECT_EQ(plan[0].target.has_value(), matches) << away;
        if (matches) {
            EXPECT_EQ(*plan[0].target, rect);
        }
    }
}

TEST(DirectorRun, InnerKeyframesUpToFiveArePictured) {
    EXPECT_EQ(pictured(2), std::vector<size_t>{});
    EXPECT_EQ(pictured(4), (std::vector<size_t>{1, 2}));
    EXPECT_EQ(pictured(9), (std::vector<size_t>{1, 2, 3, 4, 5}));
}

struct DirectorRunRig : RunRig {
    DirectorRunRig() {
        rig.preview->videoSizeValue = {1080, 2340};
        rig.f().director.ports.sweep = [this](ostrel::OutputAspect) {
            std::vector<ostrel::DeviceSample> out;
            for (double t = 0; t <= rig.preview->trimEndValue; t += 0.25)
                out.push_back(ostrel::DeviceSample(t, ostrel::Rect{0.4, 0.1, 0.2077, 0.8}, ostrel::Rect{0.35, 0.05, 0.3, 0.9}));
            return out;
        };
        m().setTouches(tapsAt({3, 8, 14}));
    }
};

TEST(DirectorRun, PlannedMoveIsPrintedAndPicturedAroundEveryTap) {
    DirectorRunRig r;
    r.run({{"NIMBALO_DIRECT", "/clips/d.mov"}, {"NIMBALO_PLAN", ""}, {"NIMBALO_AROUND_TAPS", ""},
           {"NIMBALO_ASPECT", "landscape"}});
    EXPECT_EQ(r.m().aspect(), ostrel::OutputAspect::landscape);
    EXPECT_EQ(r.m().motion(), ostrel::MotionPreset::static_);
    ASSERT_GE(r.out.size(), 4u) << testing::PrintToString(r.out);
    EXPECT_EQ(r.out[0], "video (1080.0, 2340.0)");
    EXPECT_EQ(r.out[1].rfind("director: taps 3, keys ", 0), 0u) << r.out[1];
    EXPECT_EQ(r.out[2], "taps at [\"3.00\", \"8.00\", \"14.00\"], blank (recording s) []");
    EXPECT_EQ(r.out[3].rfind("keys 0.00:z", 0), 0u) << r.out[3];
    // The keyframe pictures, then four a tap, t1-minus0.6 first and t3-minus0.0 last.
    ASSERT_GE(r.surface->saved.size(), 12u);
    const auto& saved = r.surface->saved;
    EXPECT_EQ(saved[saved.size() - 12], "t1-minus0.6.png");
    EXPECT_EQ(saved.back(), "t3-minus0.0.png");
    for (size_t i = 0; i + 12 < saved.size(); ++i) EXPECT_EQ(saved[i].rfind("d-" + std::to_string(i + 1) + "-zoom", 0), 0u);
    EXPECT_EQ(r.out.size(), 4 + saved.size());
    EXPECT_EQ(r.surface->appearances, std::vector<bool>{true});
    EXPECT_EQ(r.quits, 1);
}

TEST(DirectorRun, OwnMoveIsPicturedAtFiveInnerKeyframesAtMost) {
    RunRig r;
    r.rig.preview->videoSizeValue = {1080, 2340};
    r.run({{"NIMBALO_DIRECT", "/clips/d.mov"}, {"NIMBALO_AROUND_TAPS", ""}, {"NIMBALO_ASPECT", "portrait"},
           {"NIMBALO_SCALE", "0.5"}});
    EXPECT_EQ(r.m().aspect(), ostrel::OutputAspect::portrait);
    EXPECT_FLOAT_EQ(r.m().style().deviceScale, 0.5f);
    EXPECT_FLOAT_EQ(r.m().style().deviceX, 0);
    ASSERT_GE(r.out.size(), 4u) << testing::PrintToString(r.out);
    EXPECT_EQ(r.out[0], "video (1080.0, 2340.0)");
    EXPECT_EQ(r.out[2], "taps at [], blank (recording s) []");
    const auto shots = r.m().shots();
    ASSERT_FALSE(shots.empty());
    const auto& move = shots.front();
    ASSERT_GT(move.keys.size(), 6u);
    EXPECT_EQ(r.out[1], "director: taps 0, keys " + std::to_string(move.keys.size()) + ", length 30.0");
    // No touch: no picture around one.
    ASSERT_EQ(r.surface->saved.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        const auto& key = move.keys[i + 1];
        char name[96];
        std::snprintf(name, sizeof name, "d-%zu-zoom%.1f-pan%.2f,%.2f.png", i + 1, double(key.zoom), double(key.panX),
                      double(key.panY));
        EXPECT_EQ(r.surface->saved[i], name);
        EXPECT_NEAR(r.rig.preview->seeks[r.rig.preview->seeks.size() - 5 + i], move.start + key.at * move.duration, 1e-9);
    }
    EXPECT_EQ(r.quits, 1);
}

}  // namespace
}  // namespace director_run_test
}  // namespace nimbalo::ShotScript
