// The header tools' rules: frame steps, speed words, the zoom slider and
// buttons, tool names and counts, and the add menus as data.
#include <gtest/gtest.h>

#include "../model/ModelTestKit.h"
#include "NimbaloApp/kit/MenuInputs.h"
#include "NimbaloApp/timeline/AddToolsMenus.h"
#include "NimbaloApp/timeline/ToolRules.h"
#include "NimbaloApp/timeline/TransportRules.h"
#include "NimbaloApp/timeline/ZoomRules.h"

namespace nimbalo {
namespace header_tools_test {

TEST(Transport, FrameStepsStopAtTheCardsStartAndTheEnd) {
    using transport::frameStep;
    EXPECT_DOUBLE_EQ(frameStep(-1.5, false, 2, 20), -1.5);  // a 2 s card: no earlier than −1.5
    EXPECT_DOUBLE_EQ(frameStep(0, false, 0.4, 20), 0);      // a card under 0.5 s counts as none
    EXPECT_DOUBLE_EQ(frameStep(0, false, 0, 20), 0);
    EXPECT_DOUBLE_EQ(frameStep(20, true, 0, 20), 20);
    EXPECT_NEAR(frameStep(1, true, 0, 20), 1 + 1.0 / 30, 1e-12);
}

TEST(Transport, SpeedWords) {
    EXPECT_EQ(transport::speedText(1), "1×");
    EXPECT_EQ(transport::speedText(1.5), "1.5×");
    EXPECT_EQ(transport::speedText(0.25), "0.25×");
    EXPECT_EQ(tools::clipSpeedText(4), "4×");
    EXPECT_EQ(tools::freezeText(2), "Hold 2 s");
}

TEST(Zoom, ButtonsSliderAndSpokenValue) {
    using namespace zoomrules;
    using namespace timelinezoom;
    EXPECT_FALSE(canZoomOut(1.01));
    EXPECT_TRUE(canZoomOut(1.2));
    EXPECT_TRUE(canZoomIn(10));
    EXPECT_FALSE(canZoomIn(12));
    EXPECT_EQ(knobX(1), 0);
    EXPECT_EQ(knobX(12), kSliderWidth - kKnob);
    EXPECT_EQ(dragged(-30), 1);
    EXPECT_EQ(dragged(500), 12);
    EXPECT_DOUBLE_EQ(dragged(kKnob / 2 + (kSliderWidth - kKnob) / 2), 6.5);
    EXPECT_EQ(spoken(1), "100 percent");
    EXPECT_EQ(spoken(2.5), "250 percent");
    EXPECT_EQ(stepped(10, true), 12);
    EXPECT_EQ(stepped(1.2, false), 1);
}

TEST(Tools, NamesCountsAndSwitchWords) {
    EXPECT_EQ(tools::spokenName(tools::kToolModes[0].help), "Select (V)");
    EXPECT_EQ(tools::spokenName("No colon"), "No colon");
    EXPECT_EQ(tools::selectedCount(1), "");
    EXPECT_EQ(tools::selectedCount(3), "3 selected");
    EXPECT_EQ(tools::switchTooltip("Snapping", true), "Snapping · On");
    EXPECT_EQ(tools::switchValue(false), "Off");
}

std::vector<std::string> titles(const std::vector<MenuSpec>& items) {
    std::vector<std::string> out;
    for (const auto& i : items) out.push_back(i.isSeparator() ? "-" : i.title);
    return out;
}

TEST(AddMenus, ListsAndTheDirectorOnALockedLane) {
    test::ModelRig r;
    MenuInputs in;
    in.featuresOf = [&](const AppModel&) { return &r.f(); };
    auto cards = r.m().cards();
    cards.intro = true;
    r.m().setCards(cards);
    const auto overlays = titles(addtools::overlays(in, r.f()));
    EXPECT_EQ(overlays.back(), "Outro Card");
    EXPECT_EQ(overlays[overlays.size() - 2], "Edit Intro Card");
    const auto animations = addtools::animations(in, r.f());
    const MenuSpec* moves = nullptr;
    for (const auto& i : animations)
        if (i.title == "Camera Move") moves = &i;
    ASSERT_TRUE(moves);
    EXPECT_EQ(titles(moves->submenu),
              (std::vector<std::string>{"Orbit", "Push In", "Pull Back", "Sweep", "Custom Move"}));
    EXPECT_EQ(titles(addtools::track(in, r.f())),
              (std::vector<std::string>{"Device Track…", "Face Cam…", "-", "Title at Playhead", "Music…"}));
    // A locked camera lane: the notice, and no step.
    r.m().setLocked(ostrel::TrackLane::camera, true);
    r.settle();
    const bool before = r.m().canUndo();
    int directed = 0;
    in.later.applyDirector = [&](Features&) { return ++directed > 0; };
    addtools::direct(in.later, r.f());
    EXPECT_EQ(directed, 0);
    EXPECT_TRUE(r.m().window().timelineNotice());
    EXPECT_EQ(r.m().canUndo(), before);
    EXPECT_TRUE(addtools::hasRecording(r.m()));
    test::ModelRig empty(false);
    EXPECT_FALSE(addtools::hasRecording(empty.m()));
}

}  // namespace header_tools_test
}  // namespace nimbalo
