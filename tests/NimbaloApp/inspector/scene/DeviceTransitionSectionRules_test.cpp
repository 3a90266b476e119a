// The Transition and Motion sections' rules: the tiles, what the edit list
// selects, choosing a tile (a step, and an edit list when there is none),
// the hover preview and its end, the lid toggle and the preset summary.
#include <gtest/gtest.h>

#include "../../model/ModelTestKit.h"
#include "NimbaloApp/inspector/scene/DeviceTransitionSectionRules.h"
#include "OstrelKit/records/MotionPresetInfo.h"

namespace nimbalo {
namespace {

using TransitionK = ostrel::TransitionKind;

struct TransitionRig : test::ModelRig {
    DeviceTransitionSectionRules rules{m(), f()};
    TransitionRig() { m().setSourceDuration(10); }
};

TEST(DeviceTransition, TilesNameNoTransitionByTheEdge) {
    const auto tiles = TransitionTilesTable::tiles(TransitionTilesTable::noneTitle(false));
    ASSERT_EQ(tiles.size(), 6u);
    EXPECT_EQ(tiles[0].title, "With Motion");
    EXPECT_EQ(tiles[0].enteringName, "With the Motion");
    EXPECT_EQ(tiles[5].value, TransitionK::push);
    EXPECT_EQ(tiles[5].title, "Push Through");
    EXPECT_EQ(TransitionTilesTable::tiles(TransitionTilesTable::noneTitle(true))[0].title, "Stay");
}

TEST(DeviceTransition, WithoutAnEditListNoTransitionIsSelectedAndChoosingMakesOne) {
    TransitionRig r;
    ASSERT_FALSE(r.m().edits());
    EXPECT_EQ(r.rules.selection(false).get(), std::nullopt);
    EXPECT_EQ(r.rules.selection(true).get(), std::nullopt);
    const auto steps = r.m().history().size();
    r.rules.selection(false).set(TransitionK::slide);
    ASSERT_TRUE(r.m().edits());
    EXPECT_EQ(r.m().edits()->segments.front().transition, TransitionK::slide);
    EXPECT_EQ(r.rules.selection(false).get(), TransitionK::slide);
    EXPECT_EQ(r.rules.selection(true).get(), std::nullopt);
    r.rules.selection(true).set(TransitionK::drop);
    EXPECT_EQ(r.m().edits()->exit, TransitionK::drop);
    EXPECT_EQ(r.rules.selection(true).get(), TransitionK::drop);
    r.settle();
    EXPECT_GT(r.m().history().size(), steps);
}

TEST(DeviceTransition, LeavingTheTilesRestoresTheCommittedListAndThePlayhead) {
    TransitionRig r;
    r.rules.selection(false).set(TransitionK::slide);
    const auto committed = r.m().edits();
    r.preview->timeValue = 4.5;
    r.rules.preview(std::optional<TransitionChoice>(TransitionK::flip), false);
    EXPECT_EQ(r.f().hover.livePreviewName(), "Flip");
    ASSERT_TRUE(r.preview->edits);
    EXPECT_EQ(r.preview->edits->segments.front().transition, TransitionK::flip);
    r.rules.preview(std::optional<TransitionChoice>(std::in_place, std::nullopt), true);
    EXPECT_EQ(r.f().hover.livePreviewName(), "Stay");
    r.rules.preview(std::nullopt, false);
    EXPECT_EQ(r.preview->edits, committed);
    EXPECT_EQ(r.preview->timeValue, 4.5);
    EXPECT_EQ(r.f().hover.livePreviewName(), std::nullopt);
    EXPECT_EQ(r.m().edits(), committed);
}

TEST(DeviceMotion, TheLidToggleNeedsABuiltInLaptopAndTheSummaryFollowsThePreset) {
    test::ModelRig r;
    DeviceTransitionSectionRules rules(r.m(), r.f());
    EXPECT_FALSE(rules.showsLid());
    r.m().updateStyle([](ostrel::Style& s) { s.deviceSize = ostrel::DeviceSize::laptop; });
    EXPECT_TRUE(rules.showsLid());
    for (auto change : std::vector<std::function<void(ostrel::Style&)>>{
             [](ostrel::Style& s) { s.flat = true; }, [](ostrel::Style& s) { s.screenOnly = true; },
             [](ostrel::Style& s) { s.deviceModel = "/models/laptop.glb"; }}) {
        const ostrel::Style before = r.m().style();
        r.m().updateStyle(change);
        EXPECT_FALSE(rules.showsLid());
        r.m().setStyle(before);
    }
    r.m().setMotion(ostrel::MotionPreset::orbitGlide);
    EXPECT_EQ(rules.motionSummary(), ostrel::motionPresetInfo(ostrel::MotionPreset::orbitGlide).summary);
    EXPECT_FALSE(rules.motionSummary().empty());
}

}  // namespace
}  // namespace nimbalo
