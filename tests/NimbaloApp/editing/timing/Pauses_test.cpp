// Pauses: which stretches a trim cuts, finding them, and the trim itself.
#include <gtest/gtest.h>

#include "../EditingRig.h"
#include "OstrelKit/analysis/IdleDetection.h"

namespace nimbalo {
namespace pauses_test {
ostrel::Task<> noteEnsured(PausesAndBeats* timing, ostrel::CancelToken token, bool* done) {
    co_await timing->ensurePauses(token);
    *done = true;
}
}  // namespace pauses_test
namespace {

using ostrel::Pause;
using test::EditingRig;

struct CutCase {
    const char* what;
    Pause pause;
    double keep;
    std::vector<Pause> cuts;
};

TEST(PauseCuts, EachPauseKeepsItsShare) {
    const double length = 30;
    const std::vector<CutCase> cases = {
        {"middle", {10, 15}, 0.6, {{10.36, 14.76}}},
        {"at the start keeps its last 1.5 s", {0, 3}, 0.6, {{0, 1.5}}},
        {"too short at the start", {0.1, 1.6}, 0.6, {}},
        {"at the end keeps 1 s for a small keep", {25, 30}, 0.5, {{26, 30}}},
        {"at the end keeps a larger keep", {25, 29.97}, 2, {{27, 29.97}}},
        {"not longer than keep + 0.1", {10, 10.8}, 0.75, {}},
    };
    for (const auto& c : cases) {
        const auto cuts = ostrel::IdleDetection::cuts({c.pause}, c.keep, length);
        ASSERT_EQ(cuts.size(), c.cuts.size()) << c.what;
        for (size_t i = 0; i < cuts.size(); ++i) {
            EXPECT_NEAR(cuts[i].start, c.cuts[i].start, 1e-9) << c.what;
            EXPECT_NEAR(cuts[i].end, c.cuts[i].end, 1e-9) << c.what;
        }
    }
}

TEST(PauseCuts, ProtectedRangesSplitCutsAndDropCrumbs) {
    const auto cuts = ostrel::IdleDetection::cuts({{10, 20}}, {{12, 14}, {19.95, 25}});
    ASSERT_EQ(cuts.size(), 2u);
    EXPECT_EQ(cuts[0], (Pause{10, 12}));
    EXPECT_EQ(cuts[1], (Pause{14, 19.95}));
    EXPECT_TRUE(ostrel::IdleDetection::cuts({{10, 10.5}}, {{10.05, 10.45}}).empty());
}

TEST(Pauses, AFoldInsideAPauseIsKeptWithItsMargins) {
    EditingRig rig;
    rig.f().timing.setPauses(std::vector<Pause>{{10, 20}});
    rig.m().setFoldMarkers({ostrel::DeviceFold::make(15, ostrel::Foldcast::open, std::nullopt, 0.75)});
    const auto cuts = rig.f().timing.pauseCuts(0.6);
    ASSERT_EQ(cuts.size(), 2u);
    EXPECT_NEAR(cuts[0].start, 10.36, 1e-9);
    EXPECT_NEAR(cuts[0].end, 14.6, 1e-9);
    EXPECT_NEAR(cuts[1].start, 16.75, 1e-9);
    EXPECT_NEAR(cuts[1].end, 19.76, 1e-9);
}

TEST(Pauses, TrimmingTwiceCutsOnlyOnceAndIsOneUndoStep) {
    EditingRig rig;
    rig.f().timing.setPauses(std::vector<Pause>{{10, 15}});
    ostrel::Title later;
    later.start = 20;
    rig.m().setTitles({later});
    rig.settle();
    const Snapshot before = rig.m().snapshot();

    EXPECT_NEAR(rig.f().timing.durationAfterTrimmingPauses(0.6), 25.6, 1e-9);
    const auto highlights = rig.f().timing.pauseHighlights(0.6);
    ASSERT_EQ(highlights.size(), 1u);
    EXPECT_NEAR(highlights[0].first, 10.36, 1e-9);
    EXPECT_NEAR(highlights[0].second, 14.759, 1e-9);

    rig.f().timing.trimPauses(0.6);
    ASSERT_EQ(rig.cut().segments.size(), 2u);
    EXPECT_NEAR(rig.cut().segments[0].sourceEnd, 10.36, 1e-9);
    EXPECT_NEAR(rig.cut().segments[1].sourceStart, 14.76, 1e-9);
    EXPECT_NEAR(rig.m().titles()[0].start, 15.6, 1e-9);
    rig.settle();
    const auto afterFirst = rig.m().snapshot();
    const auto steps = rig.m().history().size();

    EXPECT_TRUE(rig.f().timing.pauseCuts(0.6).empty());
    EXPECT_TRUE(rig.f().timing.pauseHighlights(0.6).empty());
    rig.f().timing.trimPauses(0.6);
    rig.settle();
    EXPECT_EQ(rig.m().snapshot(), afterFirst);
    EXPECT_EQ(rig.m().history().size(), steps);

    rig.m().undo();
    EXPECT_EQ(rig.m().snapshot(), before);
}

TEST(Pauses, NothingKnownMeansNothingToTrim) {
    EditingRig rig;
    rig.f().timing.trimPauses(0.6);
    rig.settle();
    EXPECT_EQ(rig.m().history().size(), 1u);
    EXPECT_EQ(rig.m().edits(), std::nullopt);
}

TEST(PauseSearch, RunsOnceAtATimeBreaksAtTouchesAndSkipsStills) {
    EditingRig rig;
    auto touches = rig.m().touches();
    touches.tracks = {ostrel::TouchSet::tap(4, 0.5f, 0.5f)};
    rig.m().setTouches(touches);
    rig.idle.hold = true;
    rig.idle.result = std::vector<Pause>{{5, 9}};
    rig.f().timing.findPauses();
    rig.f().timing.findPauses();
    EXPECT_EQ(rig.idle.searches, 1);
    EXPECT_TRUE(rig.f().timing.findingPauses());
    EXPECT_EQ(rig.idle.lastMinPause, 0.8);
    EXPECT_EQ(rig.idle.lastBreaks, (std::vector<double>{4}));
    rig.idle.answer();
    EXPECT_FALSE(rig.f().timing.findingPauses());
    EXPECT_EQ(rig.f().timing.pauses(), (std::vector<Pause>{{5, 9}}));

    EditingRig still;
    still.preview->still = true;
    still.f().timing.findPauses();
    EXPECT_EQ(still.idle.searches, 0);
}

TEST(PauseSearch, AFailedSearchGivesNoPausesAndAReplacedFootageNothing) {
    EditingRig rig;
    rig.idle.hold = true;
    rig.idle.result = std::nullopt;
    bool done = false;
    rig.m().tasks().keep(pauses_test::noteEnsured(&rig.f().timing, rig.m().tasks().token(), &done));
    rig.idle.answer();
    EXPECT_TRUE(done);
    EXPECT_EQ(rig.f().timing.pauses(), std::vector<Pause>{});

    EditingRig moved;
    moved.idle.hold = true;
    moved.idle.result = std::vector<Pause>{{5, 9}};
    moved.f().timing.findPauses();
    moved.m().setFootage(ostrel::Footage::single("/clips/Other.mov", 12));
    moved.idle.answer();
    EXPECT_EQ(moved.f().timing.pauses(), std::nullopt);
    EXPECT_FALSE(moved.f().timing.findingPauses());
}

}  // namespace
}  // namespace nimbalo
