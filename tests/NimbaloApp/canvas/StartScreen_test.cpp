#include <gtest/gtest.h>

#include "NimbaloApp/canvas/StartScreen.h"

namespace nimbalo {
namespace {

using StartScreen::Banner;
using Spotted = StartScreen::SpottedApp;
using StartScreen::ZeroTouchState;

const Spotted kSpottedNotes{"com.apple.notes", "Notes", "SIM-1", "iPhone 16"};
const Spotted kSpottedMaps{"com.apple.maps", "Maps", "SIM-2", "iPad Air"};

TEST(StartScreen, TheBannerFollowsTheRunsState) {
    struct Case {
        const char* name;
        ZeroTouchState state;
        bool shown;
        bool menu;
        std::string title;      // or the menu's label
        bool buttonEnabled;
        bool spinner;
    };
    const std::vector<Case> cases = {
        {"no app", {}, false, false, "", false, false},
        {"one app", {{kSpottedNotes}, {}, false, {}, false}, true, false, "Notes is open on iPhone 16", true, false},
        {"one app, running", {{kSpottedNotes}, {}, true, "Opening Notes", false}, true, false, "Notes is open on iPhone 16",
         false, true},
        {"two apps, none chosen", {{kSpottedNotes, kSpottedMaps}, {}, false, {}, false}, true, true, "Choose which app\u2026", false,
         false},
        {"two apps, one chosen", {{kSpottedNotes, kSpottedMaps}, std::string("SIM-2"), false, {}, false}, true, true,
         "Maps on iPad Air", true, false},
        {"two apps, running", {{kSpottedNotes, kSpottedMaps}, std::string("SIM-2"), true, {}, false}, true, false,
         "Maps is open on iPad Air", false, true},
        {"two apps, running, none spotted", {{kSpottedNotes, kSpottedMaps}, {}, true, {}, false}, true, false, "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Banner b = StartScreen::banner(c.state, false);
        EXPECT_EQ(b.shown, c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(b.menu, c.menu);
        EXPECT_EQ(b.menu ? b.menuLabel : b.title, c.title);
        EXPECT_EQ(b.buttonEnabled, c.buttonEnabled);
        EXPECT_EQ(b.spinner, c.spinner);
    }
}

TEST(StartScreen, TheBannersSubtitleReportsARunOrItsFailure) {
    ZeroTouchState s{{kSpottedNotes}, {}, false, std::string("Tapping Add"), false};
    // A status left from before counts only while running or after a failure.
    EXPECT_EQ(StartScreen::banner(s, false).subtitle, "Trevanta can play it and make the videos for you");
    s.busy = true;
    EXPECT_EQ(StartScreen::banner(s, false).subtitle, "Tapping Add");
    EXPECT_FALSE(StartScreen::banner(s, false).subtitleOrange);
    s.busy = false;
    s.failed = true;
    s.status = "Notes quit";
    EXPECT_EQ(StartScreen::banner(s, false).subtitle, "Notes quit");
    EXPECT_TRUE(StartScreen::banner(s, false).subtitleOrange);

    EXPECT_EQ(StartScreen::banner(s, false).help,
              "Trevanta plays Notes by itself (it never buys, signs in, deletes or saves), records it and makes a "
              "reel, an App Store preview and a website video.");
    const ZeroTouchState none{{kSpottedNotes, kSpottedMaps}, {}, false, {}, false};
    EXPECT_EQ(StartScreen::banner(none, false).help.substr(0, 27), "Trevanta plays the app by i");
}

TEST(StartScreen, ASandboxedRunOffersNeitherRecordingNorTheBannerAndWordsItsTips) {
    const ZeroTouchState one{{kSpottedNotes}, {}, false, {}, false};
    EXPECT_FALSE(StartScreen::banner(one, true).shown);
    EXPECT_FALSE(StartScreen::card(true, true, "").recordButton);
    EXPECT_TRUE(StartScreen::card(false, true, "").recordButton);

    const auto sandboxed = StartScreen::recordingTips(true);
    const auto open = StartScreen::recordingTips(false);
    ASSERT_EQ(sandboxed.size(), 2u);
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(sandboxed[0].text,
              "Run your app in Simulator and choose File \u203A Record Screen, then drag the saved clip here.");
    EXPECT_EQ(sandboxed[1].text,
              "Start Screen Recording from Control Centre, then AirDrop the video or screenshot to this Mac.");
    EXPECT_EQ(open[0].text,
              "Boot a Simulator from Xcode, then click Record right here \u2014 Trevanta opens the clip "
              "automatically.");
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(open[i].title, sandboxed[i].title);
        EXPECT_EQ(open[i].symbol, sandboxed[i].symbol);
    }
    EXPECT_EQ(open[1].title, "iPhone or iPad");
}

TEST(StartScreen, TheCardShowsTheSampleLinkAndTheLastError) {
    EXPECT_FALSE(StartScreen::card(false, false, "").sampleLink);
    EXPECT_EQ(StartScreen::card(false, true, "").warning, std::nullopt);
    EXPECT_EQ(StartScreen::card(false, true, "iPhone 16 isn't booted any more.").warning,
              "iPhone 16 isn't booted any more.");
}

TEST(StartScreen, TheCardKeepsEveryLineOnAShortOrNarrowStage) {
    using StartScreen::CardFit;
    struct Case {
        int width, height;
        CardFit fit;
    };
    // Rows 190 high, the symbol 50: whole at 190 + 50 + 72 = 312.
    const Case cases[] = {
        {800, 400, {560, true, 36}},  // room for everything
        {800, 312, {560, true, 36}},
        {556, 266, {556, false, 36}},  // a 960 x 560 window: no symbol, narrower
        {556, 240, {556, false, 25}},  // margins shrink to what is left
        {556, 200, {556, false, 16}},  // never below 16
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_EQ(StartScreen::cardFit(c.width, c.height, 190, 50), c.fit);
    }
}

}  // namespace
}  // namespace nimbalo
