#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZeroTouchRig.h"

namespace zero_touch_screen_test {

using namespace zerotouch_rig;

constexpr const char* kBoard = "com.apple.springboard";
const std::string kSheetRefusal =
    "PURCHASE_SHEET Foo opened the App Store's sign-in or purchase sheet, so Trevanta stopped (it never buys or "
    "signs in). Start it past its paywall, or record it yourself.";

// The app's one screen, and the board another app shows.
Rig& withHome(Rig& rig, std::vector<Element> elements = {element("Start", 0.3, 0.5), element("Today", 0.1, 0.2, 64)}) {
    rig.hands.graph["home"].tree = screen(Rig::app, std::move(elements));
    rig.hands.graph["board"].tree = screen(kBoard, {element("Messages", 0.1, 0.1), element("Photos", 0.3, 0.1)});
    rig.hands.current = "home";
    return rig;
}

SimulatorTree storeSheet(std::vector<Element> buttons) {
    buttons.insert(buttons.begin(), element("Sign in with your Apple Account", 0.1, 0.3, 64));
    return screen("com.apple.AppStore", std::move(buttons));
}

SimulatorTree alert(const std::string& n) {
    return screen(kBoard, {element("Allow “Foo” to use your location? " + n, 0.1, 0.4, 64),
                           element("Don't Allow", 0.1, 0.6), element("Allow", 0.5, 0.6)});
}

TEST(ZeroTouchRead, TheAppInFrontIsReadOnceWithoutTests) {
    Rig rig;
    withHome(rig, {element("Allow", 0.5, 0.6), element("Purchase", 0.3, 0.7)});
    const auto ended = rig.run(rig.take->read());
    ASSERT_TRUE(ended.value) << ended.error;
    EXPECT_EQ(ended.value->elements.size(), 2u);
    EXPECT_EQ(rig.log, (std::vector<std::string>{"tree"}));
}

TEST(ZeroTouchRead, TheStoreSheetEndsTheTake) {
    const struct {
        const char* what;
        std::vector<Element> buttons;
        std::vector<std::string> log;
    } cases[] = {
        {"Not Now", {element("Buy", 0.1, 0.7), element("NOT NOW", 0.2, 0.8)}, {"tree", "tap 0.3 0.825"}},
        {"a disabled Cancel", {element("Cancel", 0.2, 0.8, kButton | kDisabled)}, {"tree"}},
        {"a Close with a full stop", {element("Close.", 0.2, 0.8)}, {"tree"}},
    };
    for (const auto& c : cases) {
        Rig rig;
        withHome(rig).hands.before = {storeSheet(c.buttons)};
        const auto ended = rig.run(rig.take->read());
        EXPECT_EQ(ended.error, kSheetRefusal) << c.what;
        EXPECT_EQ(rig.log, c.log) << c.what;
        EXPECT_EQ(rig.take->state.log,
                  (std::vector<std::string>{"stopped: the App Store's sign-in or purchase sheet opened"}))
            << c.what;
    }
}

TEST(ZeroTouchRead, AFailingDismissalStillEndsWithTheSheet) {
    Rig rig;
    withHome(rig).hands.before = {storeSheet({element("Cancel", 0.2, 0.8)})};
    rig.hands.failing = {0};
    EXPECT_EQ(rig.run(rig.take->read()).error, kSheetRefusal);
}

TEST(ZeroTouchRead, AnswersThreeAlertsAndReturnsTheFourth) {
    Rig rig;
    withHome(rig).hands.alerts = {alert("1"), alert("2"), alert("3"), alert("4")};
    const auto ended = rig.run(rig.take->read());
    ASSERT_TRUE(ended.value) << ended.error;
    EXPECT_EQ(*ended.value, alert("4"));
    EXPECT_EQ(rig.log, (std::vector<std::string>{"tree", "tap 0.6 0.625", "wait 1", "tree", "tap 0.6 0.625", "wait 1",
                                                 "tree", "tap 0.6 0.625", "wait 1", "tree"}));
    EXPECT_EQ(rig.take->state.log, std::vector<std::string>(3, "answered \u201CAllow\u201D to an alert"));
}

TEST(ZeroTouchRead, AnotherAppOrAFailureComesBack) {
    Rig rig;
    withHome(rig).hands.current = "board";
    const auto board = rig.run(rig.take->read());
    ASSERT_TRUE(board.value);
    EXPECT_EQ(board.value->app, kBoard);

    rig.hands.treeError = "iPhone 15's screen couldn't be read any more.";
    EXPECT_EQ(rig.run(rig.take->read()).error, "FAILED iPhone 15's screen couldn't be read any more.");
    rig.hands.treeError.reset();
    rig.hands.alerts = {alert("1")};
    rig.hands.failing = {0};
    EXPECT_EQ(rig.run(rig.take->read()).error, "FAILED The touch didn't reach iPhone 15.");
}

TEST(ZeroTouchSettled, WaitsOutLoadingForAbout8Seconds) {
    const struct {
        int loading;
        size_t reads;
    } cases[] = {{0, 1}, {3, 4}, {100, 15}};
    for (const auto& c : cases) {
        Rig rig;
        withHome(rig);
        rig.hands.loadingTree = screen(Rig::app, {element("Loading", 0.3, 0.5, 64)});
        rig.hands.graph["home"].loading = c.loading;
        const auto ended = rig.run(rig.take->settled());
        ASSERT_TRUE(ended.value) << ended.error;
        EXPECT_EQ(rig.count("tree"), c.reads) << c.loading;
        EXPECT_EQ(rig.count("wait 0.6"), c.reads - 1) << c.loading;
        EXPECT_EQ(rig.log.size(), 2 * c.reads - 1) << "only reads and waits";
        EXPECT_EQ(ostrel::TakePlanner::isLoading(*ended.value), c.loading > 14) << c.loading;
    }
}

TEST(ZeroTouchOpen, TheFirstFreshLaunchWipesAndStagesAgain) {
    Rig rig;
    withHome(rig);
    rig.take->state.fresh = true;
    rig.take->state.location = ostrel::SimulatorApps::Location{52.5, 13.4};
    ASSERT_TRUE(rig.run(rig.take->open()).value);
    ASSERT_TRUE(rig.run(rig.take->open()).value);
    EXPECT_EQ(rig.log,
              (std::vector<std::string>{
                  "launch com.foo fresh on UDID-1", "stage UDID-1 com.foo grant at 52.500000,13.400000", "wait 1.5",
                  "tree", "wait 0.6", "tree", "launch com.foo on UDID-1", "wait 1.5", "tree", "wait 0.6", "tree"}));
    EXPECT_EQ(rig.take->state.log, (std::vector<std::string>{"started Foo with its data wiped"}));
    EXPECT_FALSE(rig.take->state.fresh);
}

TEST(ZeroTouchOpen, KeptDataGoesBackBeforeEveryLaunch) {
    Rig rig;
    withHome(rig);
    rig.take->state.kept = ostrel::SimulatorApps::KeptData{{{"/sim/data/Foo", "/tmp/kept-1/0", 1, 2}}};
    for (int i = 0; i < 2; ++i) {
        rig.log.clear();
        ASSERT_TRUE(rig.run(rig.take->open()).value);
        ASSERT_GE(rig.log.size(), 2u);
        EXPECT_EQ(rig.log[0], "restore com.foo on UDID-1");
        EXPECT_EQ(rig.log[1], "launch com.foo on UDID-1");
    }
    EXPECT_TRUE(rig.take->state.kept) << "every open puts the same data back";
}

TEST(ZeroTouchOpen, BringsTheAppToTheFront) {
    const struct {
        const char* what;
        int behind;  // readings of the board before the app shows
        size_t launches, polls;
        bool saidAgain;
    } cases[] = {
        {"in front at once", 0, 1, 0, false},
        {"in front at the fourth poll", 4, 1, 4, false},
        {"never", 1000, 2, 32, true},
    };
    for (const auto& c : cases) {
        Rig rig;
        withHome(rig);
        for (int i = 0; i < c.behind; ++i) rig.hands.before.push_back(rig.hands.graph["board"].tree);
        const auto ended = rig.run(rig.take->open());
        ASSERT_TRUE(ended.value) << c.what << ": " << ended.error;
        EXPECT_EQ(rig.count("launch"), c.launches) << c.what;
        EXPECT_EQ(rig.count("wait 0.5"), c.polls) << c.what;
        EXPECT_EQ(rig.count("tree"), 1 + c.polls + 1) << c.what << ": steady at the first look";
        EXPECT_EQ(ended.value->app, c.saidAgain ? kBoard : Rig::app) << c.what;
        EXPECT_EQ(rig.take->state.log,
                  c.saidAgain ? std::vector<std::string>{"Foo didn't come to the front; opening it once more"}
                              : std::vector<std::string>{})
            << c.what;
    }
}

TEST(ZeroTouchOpen, ASteadyScreenIsAwaitedAtMost9Readings) {
    Rig rig;
    withHome(rig).hands.graph["home"].ticking = true;
    const auto ended = rig.run(rig.take->open());
    ASSERT_TRUE(ended.value) << ended.error;
    EXPECT_EQ(rig.count("tree"), 1u + 9u);
    EXPECT_EQ(rig.count("wait 0.6"), 9u);
}

TEST(ZeroTouchOpen, APhoneOnItsSideStopsTheTake) {
    const struct {
        const char* device;
        bool stops;
    } cases[] = {{"iPhone 15", true}, {"IPHONE SE", true}, {"iPad Air", false}, {"iPhone 15 Duo", false}};
    for (const auto& c : cases) {
        Rig rig;
        withHome(rig,
                 {element("Morning run", 0.1, 0.2, 64, 0.05, 0.5), element("Evening walk", 0.3, 0.2, 64, 0.05, 0.5)});
        rig.take->state.device.name = c.device;
        const auto ended = rig.run(rig.take->open());
        const std::string device = c.device;
        if (c.stops) {
            EXPECT_EQ(ended.error, "TURNED " + device +
                                       " is turned on its side, so Foo is drawn sideways. Turn it "
                                       "upright in Simulator (Device > Rotate Left or Right) and "
                                       "try again.");
            EXPECT_EQ(rig.take->state.log, (std::vector<std::string>{"stopped: " + device + " is turned on its side"}));
        } else {
            EXPECT_TRUE(ended.value) << c.device << ": " << ended.error;
            EXPECT_TRUE(rig.take->state.log.empty()) << c.device;
        }
    }
}

TEST(ZeroTouchOpen, AFailedLaunchIsAFailedRefusal) {
    Rig rig;
    withHome(rig);
    rig.tools.apps.clear();
    EXPECT_EQ(rig.run(rig.take->open()).error, "FAILED com.foo isn't installed on iPhone 15.");
}

TEST(ZeroTouchOpen, ACancelledWaitEndsTheOpen) {
    Rig rig;
    withHome(rig);
    const auto ended = rig.start(rig.take->open());
    rig.clock.advance(1);
    rig.scope.cancel();
    EXPECT_TRUE(ended->done);
    EXPECT_EQ(ended->error, ostrel::Cancelled().what());
    EXPECT_EQ(rig.count("tree"), 0u);
}

}  // namespace zero_touch_screen_test
