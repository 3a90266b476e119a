#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZeroTouchRig.h"

namespace zero_touch_play_test {

using namespace zerotouch_rig;
using Lines = std::vector<std::string>;

// "home" holds Start and a field; "detail" only a back button to home.
Rig& withScreens(Rig& rig, const std::string& current = "home") {
    rig.hands.graph["home"].tree =
        screen(Rig::app, {element("Start", 0.2, 0.4, kButton, 0.2, 0.1), element("Name", 0.1, 0.6, 1u << 18, 0.8, 0.1),
                          element("Welcome to Foo", 0.1, 0.2, 64)});
    auto& detail = rig.hands.graph["detail"];
    detail.tree = screen(Rig::app, {element("Back", 0.0, 0.05, kButton, 0.2, 0.1), element("Details", 0.3, 0.3, 64)});
    detail.leadsTo["Back"] = "home";
    rig.hands.current = current;
    return rig;
}

Lines looks(int n) {
    Lines out;
    for (int i = 0; i < n; ++i) out.insert(out.end(), {"tree", "wait 0.5"});
    return out;
}

Lines plus(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(ZeroTouchPlay, ATapWaitsForItsTarget) {
    Rig rig;
    withScreens(rig);
    const SimulatorTree empty = screen(Rig::app, {element("Welcome to Foo", 0.1, 0.2, 64)});
    rig.hands.before = {empty, empty};
    const auto ended = rig.run(rig.take->play(TakePlanner::TapStep{"Start", 0}, false));
    EXPECT_EQ(ended.value, true) << ended.error;
    EXPECT_EQ(rig.log, plus(looks(2), {"tree", "tap 0.3 0.45"}));
    EXPECT_TRUE(rig.take->state.knownControls.empty());
}

TEST(ZeroTouchPlay, AMissingTargetGivesUpAfter8Looks) {
    Rig rig;
    withScreens(rig, "detail");
    for (const TakePlanner::Step& step : {TakePlanner::Step(TakePlanner::TapStep{"Start", 0}),
                                          TakePlanner::Step(TakePlanner::TypeStep{"Name", 0, "x", true})}) {
        rig.log.clear();
        const auto ended = rig.run(rig.take->play(step, false));
        EXPECT_EQ(ended.value, false) << ended.error;
        EXPECT_EQ(rig.log, looks(8));
    }
    EXPECT_TRUE(rig.take->state.log.empty());
}

TEST(ZeroTouchPlay, WhileRecordingAMissingTargetGetsTheBackButton) {
    Rig rig;
    withScreens(rig, "detail");
    rig.recording = true;
    const auto ended = rig.run(rig.take->play(TakePlanner::TapStep{"Start", 0}, true));
    EXPECT_EQ(ended.value, true) << ended.error;
    EXPECT_EQ(rig.log, plus(looks(8), {"tree", "tap 0.1 0.1", "wait 1", "tree", "tap 0.3 0.45"}));
    ASSERT_EQ(rig.take->state.knownControls.size(), 2u);
    EXPECT_EQ(rig.take->state.knownControls[0].label, "Back");
    EXPECT_EQ(rig.notes.size(), 2u);

    Rig still;
    withScreens(still, "detail").hands.graph["detail"].leadsTo.clear();
    EXPECT_EQ(still.run(still.take->play(TakePlanner::TapStep{"Start", 0}, true)).value, false);
    EXPECT_EQ(still.count("tap"), 1u);
}

TEST(ZeroTouchPlay, TypingTapsWaitsTypesAndSubmits) {
    const struct {
        bool noted, submit;
        Lines tail;
    } cases[] = {
        {true, true, {"type Morning run 0.09", "wait 0.4", "press return"}},
        {false, true, {"type Morning run 0.03", "wait 0.1", "press return"}},
        {true, false, {"type Morning run 0.09"}},
    };
    for (const auto& c : cases) {
        Rig rig;
        withScreens(rig);
        const auto ended = rig.run(rig.take->play(TakePlanner::TypeStep{"Name", 0, "Morning run", c.submit}, c.noted));
        EXPECT_EQ(ended.value, true) << ended.error;
        EXPECT_EQ(rig.log, plus({"tree", "tap 0.5 0.65", "wait 0.7"}, c.tail)) << c.noted << c.submit;
    }
}

TEST(ZeroTouchPlay, AFreePointTapIsCheckedOnAPictureFirst) {
    const TakePlanner::TapAtStep photo{0.37, 0.61, "Photo"};
    {
        Rig rig;
        withScreens(rig);
        rig.take->state.lastRefusal = "older";
        const auto ended = rig.run(rig.take->play(photo, true));
        EXPECT_EQ(ended.value, false) << ended.error;
        const std::string why = "the screen couldn't be pictured to check that spot.";
        EXPECT_EQ(rig.take->state.lastRefusal, why);
        EXPECT_EQ(rig.take->state.log, Lines{"refused to tap \u201CPhoto\u201D where it's drawn: " + why});
        EXPECT_EQ(rig.log, (Lines{"look 1100", "tree"}));
        EXPECT_TRUE(rig.spotAsked.empty());
    }
    {
        Rig rig;
        withScreens(rig);
        rig.recording = true;
        rig.hands.picture = QByteArray("png");
        rig.take->state.lastRefusal = "older";
        const auto ended = rig.run(rig.take->play(photo, true));
        EXPECT_EQ(ended.value, true) << ended.error;
        EXPECT_EQ(rig.log, (Lines{"look 1100", "tree", "tap 0.37 0.61"}));
        EXPECT_EQ(rig.spotAsked, Lines{"0.37 0.61 drawn"}) << "a screen of few words is judged on its picture";
        EXPECT_FALSE(rig.take->state.lastRefusal);
        EXPECT_TRUE(rig.take->state.knownControls.empty());
        EXPECT_EQ(rig.notes.size(), 1u);
    }
    {
        Rig rig;
        withScreens(rig);
        rig.hands.picture = QByteArray("png");
        rig.hands.treeError = "iPhone 15's screen couldn't be read any more.";
        rig.spot = "it's a banner ad.";
        const auto ended = rig.run(rig.take->play(photo, false));
        EXPECT_EQ(ended.value, false) << ended.error;
        EXPECT_EQ(rig.spotAsked, Lines{"0.37 0.61"}) << "an unread screen is not judged as drawn";
        EXPECT_EQ(rig.take->state.lastRefusal, "it's a banner ad.");
    }
}

TEST(ZeroTouchPlay, BackAndScrollAreFixedStrokes) {
    const struct {
        const char* what;
        TakePlanner::Step step;
        std::string current;
        Lines log;
    } cases[] = {
        {"back by its button", TakePlanner::BackStep{}, "detail", {"tree", "tap 0.1 0.1"}},
        {"back from the edge", TakePlanner::BackStep{}, "home", {"tree", "swipe 0.01 0.5 0.7 0.5 0.35"}},
        {"scroll", TakePlanner::ScrollStep{}, "home", {"swipe 0.5 0.72 0.5 0.36 0.7"}},
    };
    for (const auto& c : cases) {
        Rig rig;
        withScreens(rig, c.current);
        const auto ended = rig.run(rig.take->play(c.step, false));
        EXPECT_EQ(ended.value, true) << c.what << ": " << ended.error;
        EXPECT_EQ(rig.log, c.log) << c.what;
    }
}

}  // namespace zero_touch_play_test
