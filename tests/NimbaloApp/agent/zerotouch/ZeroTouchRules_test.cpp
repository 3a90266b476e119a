#include <gtest/gtest.h>

#include <QByteArray>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "NimbaloApp/agent/zerotouch/RulesExplorer.h"
#include "ZeroTouchRig.h"

namespace zero_touch_rules_test {

using namespace zerotouch_rig;
using nimbalo::RulesExplorer;
using Step = TakePlanner::Step;

// The rig with the app back on `first` at every launch.
struct World : Rig {
    std::vector<std::string> progress;
    explicit World(const std::string& first) {
        hands.current = first;
        tools.launched = [this, first](const std::string&) { hands.current = first; };
        hands.picture = QByteArray("png");
    }
    void add(const std::string& name, std::vector<Element> elements, std::map<std::string, std::string> leads = {},
             int64_t below = 0) {
        auto& s = hands.graph[name];
        s.tree = screen(Rig::app, std::move(elements));
        s.tree.below = below;
        s.leadsTo = std::move(leads);
    }
    RulesExplorer explorer() {
        return RulesExplorer(*take, {[this](const std::string& line) { progress.push_back(line); }, {}});
    }
    SimulatorTree first() { return hands.graph.at(hands.current).tree; }
    bool said(const std::string& line) const {
        for (const auto& l : take->state.log)
            if (l == line) return true;
        return false;
    }
};

Element text(std::string label, double y) { return element(std::move(label), 0.1, y, 0, 0.8, 0.04); }

std::vector<Element> tabs(const std::vector<std::string>& labels) {
    std::vector<Element> out;
    const double w = 1.0 / double(labels.size());
    for (size_t i = 0; i < labels.size(); ++i) out.push_back(element(labels[i], w * double(i), 0.93, kButton, w, 0.06));
    return out;
}

Step tapOf(const std::string& label) { return TakePlanner::TapStep{label, 0}; }

// ---- going back over the take

TEST(ZeroTouchReplay, PlaysOnlyWhatItMayAndGivesTheScreenItEndsOn) {
    World w("home");
    w.add("home", {text("Welcome", 0.2), element("Next", 0.2, 0.7, kButton, 0.6, 0.07)}, {{"Next", "second"}});
    w.add("second", {text("Second", 0.2), element("Done", 0.2, 0.7, kButton, 0.6, 0.07)});
    const struct {
        const char* what;
        std::vector<Step> steps;
        bool whole;
        const char* ends;
        size_t gestures;
    } cases[] = {
        {"empty", {}, true, "Welcome", 0},
        {"only type, scroll and back", {TakePlanner::TypeStep{"Welcome", 0, "x", false}, TakePlanner::ScrollStep{},
                                        TakePlanner::BackStep{}}, false, "Welcome", 0},
        {"a tap", {tapOf("Next")}, false, "Second", 1},
    };
    for (const auto& c : cases) {
        w.hands.current = "second";
        w.log.clear();
        const auto ended = w.run(w.take->replay(c.steps, c.whole));
        ASSERT_TRUE(ended.value) << c.what << ended.error;
        EXPECT_EQ(ended.value->elements.front().label, c.ends) << c.what;
        EXPECT_EQ(w.count("tap ") + w.count("swipe ") + w.count("type "), c.gestures) << c.what;
        EXPECT_TRUE(w.take->state.log.empty()) << c.what;
    }
}

TEST(ZeroTouchReplay, AGoneTargetIsSaidWithAtMostFourteenLabelsAndPassedOver) {
    World w("home");
    std::vector<Element> many;
    for (int i = 0; i < 16; ++i) many.push_back(text("L" + std::to_string(i), 0.05 * i));
    many.insert(many.begin() + 3, element("", 0.1, 0.9));
    w.add("home", many);
    const auto ended = w.run(w.take->replay({tapOf("Gone"), tapOf("L1")}, false));
    ASSERT_TRUE(ended.value) << ended.error;
    ASSERT_EQ(w.take->state.log.size(), 1u);
    EXPECT_EQ(w.take->state.log[0],
              "couldn't tap \u201CGone\u201D again when going back over the take; on screen: L0 | L1 | L2 | L3 | L4 | "
              "L5 | L6 | L7 | L8 | L9 | L10 | L11 | L12 | L13");
    EXPECT_EQ(w.count("tap "), 1u + 1u) << "the next step is played, and tapped again as nothing changed";
}

TEST(ZeroTouchReplay, ALostTapIsTappedAgainTwiceAtMostAndATapAtNever) {
    World w("home");
    w.add("home", {text("Welcome", 0.2), element("Next", 0.2, 0.7, kButton, 0.6, 0.07)});
    w.add("second", {text("Second", 0.2)});
    auto& s = w.take->state;
    s.steps = {tapOf("Next")};
    s.screens = {w.hands.graph["home"].tree, w.hands.graph["second"].tree};
    auto ended = w.run(w.take->replay(s.steps, false));
    ASSERT_TRUE(ended.value) << ended.error;
    EXPECT_EQ(s.log, (std::vector<std::string>(
                         2, "to tap \u201CNext\u201D didn't take when going back over the take: tapping again")));
    EXPECT_EQ(w.count("tap "), 3u);

    s.log.clear();
    w.log.clear();
    s.steps = {TakePlanner::TapAtStep{0.5, 0.75, "Next"}};
    ended = w.run(w.take->replay(s.steps, false));
    ASSERT_TRUE(ended.value) << ended.error;
    EXPECT_TRUE(s.log.empty());
    EXPECT_EQ(w.count("tap "), 1u);
}

TEST(ZeroTouchReplay, AFailingReadForTheLineKeepsGoing) {
    World w("home");
    w.add("home", {text("Welcome", 0.2), element("Next", 0.2, 0.7, kButton, 0.6, 0.07)});
    nimbalo::ZeroTouchTake::Ports ports{w.tools, w.scheduler, w.workers, w.keeper, {}, {}, wordsOf};
    // The screen stops reading once the spot was refused.
    ports.spotRefusal = [&w](double, double, QByteArray, bool) -> std::optional<std::string> {
        w.hands.treeError = "The screen couldn't be read.";
        return std::string("it's a banner ad.");
    };
    nimbalo::ZeroTouchTake take(std::move(ports), w.take->state, w.scope.token());
    const auto ended = w.run(take.replay({TakePlanner::TapAtStep{0.5, 0.75, "Next"}}, false));
    ASSERT_TRUE(ended.value) << ended.error;
    EXPECT_EQ(ended.value->elements.front().label, "Welcome");
    ASSERT_FALSE(take.state.log.empty());
    EXPECT_EQ(take.state.log.back(),
              "couldn't tap \u201CNext\u201D where it's drawn again when going back over the take; on screen: Welcome | "
              "Next");
}

// ---- exploring by rules

TEST(ZeroTouchRules, AChoiceThenAnOnwardButtonWithAScroll) {
    World w("home");
    Element daily = element("Daily", 0.1, 0.3, kButton | kSelected, 0.4, 0.06);
    const Element weekly = element("Weekly", 0.1, 0.38, kButton, 0.4, 0.06);
    const Element start = element("Start", 0.2, 0.75, kButton, 0.6, 0.07);
    Element weeklyOn = weekly;
    weeklyOn.traits |= kSelected;
    daily.traits = kButton | kSelected;
    w.add("home", {text("Plan", 0.1), daily, weekly, start}, {{"Weekly", "weekly"}});
    w.add("weekly", {text("Plan", 0.1), element("Daily", 0.1, 0.3, kButton, 0.4, 0.06), weeklyOn, start},
          {{"Start", "started"}});
    w.add("started", {text("Your week", 0.1), text("Monday", 0.3)}, {}, 4);
    auto explorer = w.explorer();
    const auto ended = w.run(explorer.search(w.first()));
    ASSERT_TRUE(ended.value) << ended.error;
    EXPECT_EQ(w.take->state.steps, (std::vector<Step>{tapOf("Weekly"), tapOf("Start"), TakePlanner::ScrollStep{}}));
    EXPECT_TRUE(w.said("will choose \u201CWeekly\u201D"));
    EXPECT_TRUE(w.said("will show \u201CStart\u201D"));
    EXPECT_EQ(w.progress, (std::vector<std::string>{"Trying \u201CStart\u201D in Foo"}));
}

TEST(ZeroTouchRules, ASignInIsLeftOutReplayedAndNeverTriedAgain) {
    World w("home");
    w.add("home",
          {text("Welcome", 0.1), element("Start", 0.2, 0.6, kButton, 0.6, 0.07),
           element("Continue", 0.2, 0.8, kButton, 0.6, 0.07)},
          {{"Continue", "signin"}, {"Start", "started"}});
    w.add("signin", {text("Sign In", 0.1), element("Email", 0.1, 0.3, 0, 0.8, 0.05),
                     element("Password", 0.1, 0.4, 0, 0.8, 0.05), element("", 0.1, 0.5), element("", 0.1, 0.6)});
    w.add("started", {text("Today", 0.1)});
    auto explorer = w.explorer();
    const auto ended = w.run(explorer.search(w.first()));
    ASSERT_TRUE(ended.value) << ended.error;
    ASSERT_GE(w.take->state.log.size(), 2u);
    EXPECT_EQ(w.take->state.log[0].rfind("left out \u201CContinue\u201D: signIn (com.foo, 5 elements: ", 0), 0u)
        << w.take->state.log[0];
    EXPECT_EQ(w.take->state.steps, (std::vector<Step>{tapOf("Start")}));
    EXPECT_EQ(w.progress, (std::vector<std::string>{"Trying \u201CContinue\u201D in Foo", "Trying \u201CStart\u201D in Foo"}));
}

TEST(ZeroTouchRules, SevenPassesOrThreeButtonsEndTheSearch) {
    for (const bool kept : {true, false}) {
        World w("s0");
        // Each screen's button leads to the next; left out when it leads to the same screen.
        for (int i = 0; i < 9; ++i) {
            const std::string label = "Go " + std::to_string(i);
            std::map<std::string, std::string> leads;
            if (kept) leads[label] = "s" + std::to_string(i + 1);
            std::vector<Element> es{text("Page " + std::to_string(i), 0.1)};
            // Every label on the screen that a pass might try.
            for (int j = 0; j <= i; ++j)
                es.push_back(element("Go " + std::to_string(j), 0.2, 0.2 + 0.07 * j, kButton, 0.6, 0.05));
            w.add("s" + std::to_string(i), es, leads);
        }
        if (!kept)
            for (int j = 1; j < 9; ++j)
                w.hands.graph["s0"].tree.elements.push_back(
                    element("Go " + std::to_string(j), 0.2, 0.2 + 0.07 * j, kButton, 0.6, 0.05));
        auto explorer = w.explorer();
        const auto ended = w.run(explorer.search(w.first()), 600);
        EXPECT_EQ(w.progress.size(), kept ? 3u : 7u) << kept;
        EXPECT_EQ(w.take->state.steps.size(), kept ? 3u : 0u) << kept << ended.error;
    }
}

TEST(ZeroTouchRules, TabsAfterTheFirstThenTheFirstAgain) {
    const struct {
        std::vector<std::string> bar;
        std::vector<std::string> take;
        const char* line;
        const char* untouched;  // the tap at the centre of the tab never visited
    } cases[] = {
        {{"Alpha", "Bravo", "Charlie", "Delta", "Echo"}, {"Bravo", "Charlie", "Delta", "Alpha"}, "will show 3 of its tabs",
         "tap 0.9 "},
        {{"Alpha", "Premium", "Bravo"}, {"Bravo", "Alpha"}, "will show 1 of its tabs", "tap 0.5 "},
    };
    for (const auto& c : cases) {
        World w(c.bar.front());
        std::map<std::string, std::string> leads;
        for (const auto& t : c.bar) leads[t] = t;
        for (const auto& t : c.bar) {
            auto es = tabs(c.bar);
            es.insert(es.begin(), text("This is " + t, 0.1));
            w.add(t, es, leads);
        }
        auto explorer = w.explorer();
        const auto ended = w.run(explorer.search(w.first()));
        ASSERT_TRUE(ended.value) << ended.error;
        std::vector<Step> want;
        for (const auto& t : c.take) want.push_back(tapOf(t));
        EXPECT_EQ(w.take->state.steps, want) << c.line;
        EXPECT_TRUE(w.said(c.line)) << c.line;
        EXPECT_EQ(w.count(c.untouched), 0u) << c.line;
    }
}

TEST(ZeroTouchRules, OnlyContentBelowScrollsAndNothingAtAllIsRefused) {
    World below("home");
    below.add("home", {text("News", 0.1)}, {}, 5);
    auto explorer = below.explorer();
    auto ended = below.run(explorer.search(below.first()));
    ASSERT_TRUE(ended.value) << ended.error;
    EXPECT_EQ(below.take->state.steps, (std::vector<Step>{TakePlanner::ScrollStep{}}));

    World none("home");
    none.add("home", {text("News", 0.1)});
    none.take->state.kept = ostrel::SimulatorApps::KeptData{{{"/sim/data/Foo", "/tmp/kept-1/0", 1, 2}}};
    none.take->staged();
    auto nothing = none.explorer();
    ended = none.run(nothing.search(none.first()));
    EXPECT_EQ(ended.error,
              "NOTHING_TO_SHOW Foo's first screen has no button or tab that leads anywhere Trevanta may go by itself "
              "(it never buys, signs in, deletes or saves). Play it with gesture and record instead.");
    none.log.clear();
    none.take.reset();
    none.clock.turn();
    EXPECT_EQ(none.count("restore com.foo"), 1u);
    EXPECT_EQ(none.count("unstage UDID-1"), 1u);
}

TEST(ZeroTouchRules, TheHeadlineAskedWinsWhenNotEmpty) {
    const struct {
        ostrel::json::Value args;
        std::optional<std::string> model;
        std::optional<std::string> want;
    } cases[] = {
        {{{"headline", "Asked"}}, "Model", "Asked"},
        {{{"headline", ""}}, "Model", "Model"},
        {{{"headline", 3}}, std::nullopt, std::nullopt},
    };
    // The last: the first screen's own headline, when it has one.
    for (const auto& c : cases) {
        World w("home");
        w.add("home", {text("Hello", 0.1)});
        w.take->state.steps = {TakePlanner::ScrollStep{}};
        bool window = false;
        RulesExplorer explorer(*w.take, {[&w](const std::string& l) { w.progress.push_back(l); },
                                         [&window] { window = true; }});
        const auto ended = w.run(explorer.run(w.first(), c.args, c.model));
        ASSERT_TRUE(ended.value) << ended.error;
        EXPECT_EQ(ended.value->headline, c.model || c.want ? c.want : TakePlanner::headline(w.first()));
        EXPECT_FALSE(ended.value->chosenByRules);
        EXPECT_TRUE(window);
        EXPECT_EQ(w.progress, (std::vector<std::string>{"Recording Foo"}));
        EXPECT_EQ(w.count("launch com.foo"), 1u) << "opened afresh for the recording";
    }
}

}  // namespace zero_touch_rules_test
