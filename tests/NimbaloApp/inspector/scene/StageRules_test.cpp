// The Desk Stage section's rules: what choosing a desk writes, the desk's
// hover preview, the prop chips and the companion pill.
#include <gtest/gtest.h>

#include "../../model/ModelTestKit.h"
#include "NimbaloApp/inspector/scene/StageRules.h"

namespace nimbalo {
namespace {

using ostrel::Stage;
using ostrel::Studio;

struct DeskStageRig : test::ModelRig {
    int arranged = 0;
    int offered = 0;
    StageSectionRules rules{f(), StagePorts{[this] { ++arranged; }, [this] { ++offered; }}};
    void style(const std::function<void(ostrel::Style&)>& edit) {
        auto s = m().style();
        edit(s);
        m().setStyle(s);
    }
};

TEST(DeskStage, ChoosingADeskSetsItsLightAndDropsTheRenderedScene) {
    const struct {
        Studio before;
        Stage desk;
        Studio after;
    } cases[] = {
        {Studio::halo, Stage::oak, Studio::bright},    {Studio::bright, Stage::concrete, Studio::soft},
        {Studio::ring, Stage::walnut, Studio::ring},   {Studio::rim, Stage::loft, Studio::soft},
        {Studio::soft, Stage::obsidian, Studio::rim},  {Studio::strips, Stage::midnight, Studio::rim},
        {Studio::bright, Stage::none, Studio::bright},
    };
    for (const auto& c : cases) {
        DeskStageRig r;
        r.m().setScene(ostrel::SceneChoice{"loft-pack", 0.9f, std::nullopt});
        r.style([&](ostrel::Style& s) { s.studio = c.before; });
        r.rules.chooseDesk(c.desk);
        EXPECT_EQ(r.m().style().stage, c.desk);
        EXPECT_EQ(r.m().style().studio, c.after) << int(c.desk);
        EXPECT_EQ(r.m().scene().has_value(), c.desk == Stage::none) << int(c.desk);
    }
}

TEST(DeskStage, NoneKeepsMoodAndPropsForTheNextDesk) {
    DeskStageRig r;
    r.rules.chooseDesk(Stage::walnut);
    r.style([](ostrel::Style& s) {
        s.stageMood = ostrel::StageMood::night;
        s.stageProps = false;
        s.stagePropMask = 6;
    });
    r.rules.chooseDesk(Stage::none);
    EXPECT_FALSE(r.rules.showsDeskRows());
    r.rules.chooseDesk(Stage::concrete);
    EXPECT_TRUE(r.rules.showsDeskRows());
    EXPECT_EQ(r.m().style().stageMood, ostrel::StageMood::night);
    EXPECT_FALSE(r.m().style().stageProps);
    EXPECT_EQ(r.m().style().stagePropMask, 6u);
}

TEST(DeskStage, HoveringADeskPreviewsItWithTheCurrentLight) {
    DeskStageRig r;
    r.style([](ostrel::Style& s) { s.studio = Studio::halo; });
    r.rules.hoverDesk(Stage::oak);
    EXPECT_EQ(r.f().hover.livePreviewName(), std::optional<std::string>("Oak"));
    r.clock.turn();
    EXPECT_EQ(r.preview->style.stage, Stage::oak);
    EXPECT_EQ(r.preview->style.studio, Studio::halo);
    EXPECT_EQ(r.m().style().stage, Stage::none);  // the document is untouched
    r.rules.hoverDesk(std::nullopt);
    EXPECT_EQ(r.f().hover.livePreviewName(), std::nullopt);
}

TEST(DeskStage, AChipFlipsOnlyItsBitAndIsAStepOfItsOwn) {
    DeskStageRig r;
    r.style([](ostrel::Style& s) { s.stagePropMask = 5; });
    r.settle();
    const auto steps = r.m().history().size();
    r.rules.toggleProp(StageProp::plant);
    EXPECT_EQ(r.m().style().stagePropMask, 1u);
    EXPECT_FALSE(r.rules.propOn(StageProp::plant));
    EXPECT_TRUE(r.rules.propOn(StageProp::peripherals));
    r.rules.toggleProp(StageProp::plant);  // checkpoints the mask of 1 first
    EXPECT_EQ(r.m().style().stagePropMask, 5u);
    ASSERT_EQ(r.m().history().size(), steps + 1);
    EXPECT_EQ(r.m().history().back().style->stagePropMask, 1u);
}

TEST(DeskStage, EachChipPressRecordsTheMaskBeforeIt) {
    DeskStageRig r;
    r.style([](ostrel::Style& s) { s.stagePropMask = 5; });  // still waiting for the quiet time
    const auto steps = r.m().history().size();
    for (const uint32_t before : {5u, 1u}) {
        r.rules.toggleProp(StageProp::plant);
        EXPECT_EQ(r.m().history().back().style->stagePropMask, before);
    }
    EXPECT_EQ(r.m().history().size(), steps + 2);
    EXPECT_EQ(r.m().style().stagePropMask, 5u);
}

TEST(DeskStage, TheCompanionPillFollowsTheDeviceTracks) {
    DeskStageRig r;
    EXPECT_EQ(r.rules.companionTitle(), "Pair Phone on Desk\u2026");
    r.rules.pressCompanion();
    EXPECT_EQ(r.offered, 1);
    EXPECT_EQ(r.arranged, 0);

    ostrel::DeviceTrack track;
    track.name = "Phone";
    track.url = "/clips/phone.mov";
    r.m().setExtraTracks({track});
    r.settle();
    r.style([](ostrel::Style& s) { s.bloom = 0.7f; });  // waiting for the quiet time
    const auto steps = r.m().history().size();
    EXPECT_EQ(r.rules.companionTitle(), "Arrange Ecosystem Desk");
    r.rules.pressCompanion();
    EXPECT_EQ(r.arranged, 1);
    EXPECT_EQ(r.m().history().size(), steps + 1);  // a step before the layout
}

}  // namespace
}  // namespace nimbalo
