// Callouts of a window: taps paired with what they landed on, every tap
// labelled at once, one callout added for one tap and placed among the
// others, deletes and the binding, all held by the titles lane's lock.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "../EditingRig.h"
#include "NimbaloApp/editing/callouts/Callouts.h"
#include "support/PreviewFakes.h"

namespace nimbalo {
namespace {

using ostrel::Callout;
using ostrel::TapTarget;
using ostrel::TrackLane;
using TimedTap = Callouts::TimedTap;

const std::string kTitlesLocked = "Titles is locked. Unlock it beside its name on the timeline to change it.";

TapTarget target(double sourceTime, std::optional<std::string> text = "Save", double x = 0.4) {
    TapTarget t;
    t.sourceTime = sourceTime;
    t.point = {x + 0.05, 0.52};
    t.rect = {x, 0.5, 0.1, 0.04};
    t.text = std::move(text);
    return t;
}

// Finds the targets the test names, when asked.
class TargetDirector final : public Director {
public:
    explicit TargetDirector(Callouts& into) : into_(into) {}
    std::vector<TapTarget> targets;
    int finds = 0;
    bool hold = false;  // the finding ends when the test calls its answers
    std::vector<std::function<void()>> held;
    ostrel::Task<> findTapTargets(ostrel::CancelToken token) override {
        ++finds;
        into_.setTapTargets(targets);
        if (!hold) co_return;
        auto wait = [this](std::function<void()> answer) { held.push_back(std::move(answer)); };
        co_await ostrel::answered<void>(std::move(token), wait);
    }
    ostrel::Task<bool> direct(ostrel::CancelToken, LateShots) override { co_return false; }
    std::vector<double> zoomSuggestions() override { return {}; }
    void addTapZoom(double) override {}

private:
    Callouts& into_;
};

Callout calloutAt(double start, double duration, std::string text = "Old") {
    return Callout::make(std::move(text), {0.1, 0.1, 0.2, 0.05}, start, duration, ostrel::CalloutStyle::label);
}

struct CalloutRig : test::EditingRig {
    TargetDirector director{f().callouts};
    CalloutRig() { f().recording.ports().director = &director; }
    Callouts& callouts() { return f().callouts; }
    // Taps at these recording times, each on a control of that name.
    void tapsOn(std::vector<std::pair<double, std::optional<std::string>>> taps) {
        ostrel::TouchSet set;
        director.targets.clear();
        double x = 0.1;
        for (const auto& [t, text] : taps) {
            set.tracks.push_back(ostrel::TouchSet::tap(t, 0.5f, 0.5f));
            director.targets.push_back(target(t, text, x));
            x += 0.15;
        }
        m().setTouches(set);
    }
    std::vector<TimedTap> taps() {
        std::optional<std::vector<TimedTap>> out;
        auto run = [](Callouts* c, ostrel::CancelToken token, std::optional<std::vector<TimedTap>>* out) -> ostrel::Task<> {
            *out = co_await c->tapsWithControls(token);
        };
        m().tasks().keep(run(&callouts(), m().tasks().token(), &out));
        return out.value();
    }
    std::optional<std::string> notice() { return m().window().timelineNotice(); }
};

TEST(CalloutTaps, KeepsTheTapsInsideTheTrimOnTheContentClock) {
    CalloutRig rig;
    rig.preview->trimStartValue = 2;
    rig.preview->trimEndValue = 20;
    rig.tapsOn({{12.0, "A"}, {20.0, "B"}, {20.001, "C"}, {1.5, "D"}});
    const auto taps = rig.taps();
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_DOUBLE_EQ(taps[0].time, 10.0);
    EXPECT_EQ(taps[1].target.text, "B");  // the trim end itself is inside
    EXPECT_EQ(rig.director.finds, 1);
    (void)rig.taps();
    EXPECT_EQ(rig.director.finds, 1);  // as many targets as touches: kept
}

TEST(CalloutTaps, ACutDropsTheTapsItLeavesOut) {
    CalloutRig rig;
    rig.installCut({{0, 5}, {10, 30}});
    rig.tapsOn({{3, "kept"}, {7, "cut"}, {12, "moved"}});
    const auto taps = rig.taps();
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_EQ(taps[0].target.text, "kept");
    EXPECT_DOUBLE_EQ(taps[1].time, 7.0);  // 12 s of the recording, 5 s cut before it
}

TEST(CalloutPlacing, TheNearestTapWithinReachWins) {
    const std::vector<TimedTap> two{{4.0, target(4.0, "first")}, {4.5, target(4.5, "second")}};
    const std::vector<TimedTap> one{{3.0, target(3.0, "only")}};
    const struct {
        const std::vector<TimedTap>* taps;
        double a;
        std::optional<std::string> picked;
    } cases[] = {
        {&two, 4.25, "first"},  // a tie: the earlier entry
        {&two, 4.375, "second"},
        {&one, 3.25, "only"},
        {&one, 3.5, std::nullopt},
        {&one, 2.5, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto pick = Callouts::nearest(*c.taps, c.a);
        EXPECT_EQ(pick ? pick->target.text : std::nullopt, c.picked) << c.a;
    }
    EXPECT_FALSE(Callouts::nearest({}, 1));
}

TEST(CalloutPlacing, AddingPicksTheTapOrSaysItFoundNothing) {
    CalloutRig rig;
    rig.tapsOn({{4.0, "Save"}, {4.5, "Share"}});
    rig.callouts().startAdding(4.375);
    ASSERT_EQ(rig.m().callouts().size(), 1u);
    EXPECT_EQ(rig.m().callouts()[0].text, "Share");

    CalloutRig single;
    single.tapsOn({{3.0, "Save"}});
    single.callouts().startAdding(3.5);
    EXPECT_TRUE(single.m().callouts().empty());
    EXPECT_EQ(single.notice(), Callouts::kNotFound);
}

TEST(CalloutPlacing, ANewCalloutKeepsClearOfEarlierOnesWithinItsTapAndTheVideo) {
    const Callout made = calloutAt(2.0, 2.3, "New");  // planned for a tap at 4.0
    const struct {
        const char* name;
        std::vector<Callout> existing;
        double tap, length;
        std::optional<std::pair<double, double>> want;  // start, duration
    } cases[] = {
        {"alone", {}, 4.0, 30, std::pair{2.0, 2.3}},
        {"after an earlier one", {calloutAt(1.0, 2.0)}, 4.0, 30, std::pair{3.0, 2.3}},
        {"one starting after the tap is no matter", {calloutAt(4.5, 3.0)}, 4.0, 30, std::pair{2.0, 2.3}},
        {"held back to its tap", {calloutAt(0.0, 5.0)}, 4.0, 30, std::pair{4.0, 2.3}},
        {"cut at the video's end", {calloutAt(1.0, 2.0)}, 4.0, 4.5, std::pair{3.0, 1.5}},
        {"no room left", {calloutAt(0.0, 5.0)}, 4.0, 4.2, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = Callouts::placed(made, c.existing, c.tap, c.length);
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.name;
        if (!got) continue;
        EXPECT_DOUBLE_EQ(got->start, c.want->first) << c.name;
        EXPECT_DOUBLE_EQ(got->duration, c.want->second) << c.name;
    }
}

TEST(CalloutPlacing, OneStandingAtTheSameStartIsReplaced) {
    const Callout made = calloutAt(3.0, 2.0, "New");
    const Callout same = calloutAt(3.04, 2.0, "Same");
    const Callout later = calloutAt(9.0, 1.0, "Later");
    const Callout earlier = calloutAt(0.5, 1.0, "Earlier");
    const auto list = Callouts::withAdded({later, same, earlier}, made, 4.0);
    std::vector<std::string> texts;
    for (const auto& c : list) texts.push_back(c.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Earlier", "New", "Later"}));
    // Further than 0.05 s apart is not the same place.
    EXPECT_EQ(Callouts::withAdded({calloutAt(3.06, 2.0)}, made, 4.0).size(), 2u);
}

TEST(CalloutLabels, LabellingReplacesEveryCalloutOrSaysWhyNot) {
    CalloutRig rig;
    rig.m().setCallouts({calloutAt(1, 1), calloutAt(5, 1), calloutAt(9, 1)});
    rig.tapsOn({{4.0, "Save"}, {12.0, "Share"}, {20.0, std::nullopt}});
    rig.director.targets[2].rect = {0.1, 0.1, 0, 0};  // no words and nothing to ring: still an outline
    const int64_t made = fakes::finishedNow(rig.callouts().labelTaps(rig.m().tasks().token()));
    EXPECT_EQ(made, int64_t(rig.m().callouts().size()));
    EXPECT_GE(made, 2);
    EXPECT_EQ(rig.m().callouts()[0].text, "Save");

    CalloutRig bare;
    const std::vector<Callout> three{calloutAt(1, 1), calloutAt(5, 1), calloutAt(9, 1)};
    bare.m().setCallouts(three);
    EXPECT_EQ(fakes::finishedNow(bare.callouts().labelTaps(bare.m().tasks().token())), 0);
    EXPECT_EQ(bare.notice(), "This recording has no taps to label. Find or add taps first.");
    EXPECT_EQ(bare.m().callouts(), three);
}

TEST(CalloutLabels, LabellingIsOnUntilItEndsAndStartsNoSecondMeanwhile) {
    CalloutRig rig;
    rig.tapsOn({{4.0, "Save"}});
    rig.director.hold = true;
    rig.callouts().startLabelling();
    EXPECT_TRUE(rig.callouts().labelling());
    rig.callouts().startLabelling();
    ASSERT_EQ(rig.director.held.size(), 1u);
    rig.director.held.front()();
    EXPECT_FALSE(rig.callouts().labelling());
    EXPECT_EQ(rig.director.finds, 1);
    ASSERT_EQ(rig.m().callouts().size(), 1u);
    EXPECT_EQ(rig.m().callouts()[0].text, "Save");
}

TEST(CalloutLabels, TwoLabelledTapsOverThreeCalloutsLeaveTwo) {
    CalloutRig rig;
    rig.m().setCallouts({calloutAt(1, 1), calloutAt(5, 1), calloutAt(9, 1)});
    rig.tapsOn({{4.0, "Save"}, {12.0, "Share"}});
    rig.callouts().startLabelling();
    ASSERT_EQ(rig.m().callouts().size(), 2u);
    EXPECT_EQ(rig.m().callouts()[1].text, "Share");
    EXPECT_FALSE(rig.callouts().labelling());
}

TEST(CalloutEdits, ALockedTitlesLaneRefusesEveryChange) {
    CalloutRig rig;
    rig.tapsOn({{4.0, "Save"}});
    const std::vector<Callout> two{calloutAt(1, 1), calloutAt(5, 1)};
    rig.m().setCallouts(two);
    rig.m().setLocked(TrackLane::titles, true);
    auto bound = rig.callouts().binding(two[0].id);
    ASSERT_TRUE(bound);
    const std::vector<std::pair<const char*, std::function<void()>>> attempts{
        {"label", [&] { rig.callouts().startLabelling(); }},
        {"add", [&] { rig.callouts().startAdding(4.0); }},
        {"delete", [&] { rig.callouts().deleteCallout(two[0].id); }},
        {"remove all", [&] { rig.callouts().removeAllCallouts(); }},
        {"write", [&] {
             auto c = bound->get();
             c.text = "New";
             bound->set(c);
         }},
    };
    for (const auto& [name, attempt] : attempts) {
        rig.m().window().setTimelineNotice(std::nullopt);
        attempt();
        EXPECT_EQ(rig.notice(), kTitlesLocked) << name;
        EXPECT_EQ(rig.m().callouts(), two) << name;
    }
    rig.m().window().setTimelineNotice(std::nullopt);
    bound->set(bound->get());  // an equal write asks nothing
    EXPECT_FALSE(rig.notice());
}

TEST(CalloutEdits, DeletesAndTheBindingOfAGoneCallout) {
    CalloutRig rig;
    const std::vector<Callout> three{calloutAt(1, 1, "a"), calloutAt(5, 1, "b"), calloutAt(9, 1, "c")};
    rig.m().setCallouts(three);
    EXPECT_FALSE(rig.callouts().binding(ostrel::Uuid::random()));
    auto bound = rig.callouts().binding(three[1].id);
    auto edited = bound->get();
    edited.text = "renamed";
    bound->set(edited);
    EXPECT_EQ(rig.m().callouts()[1].text, "renamed");

    rig.callouts().deleteCallout(three[1].id);
    ASSERT_EQ(rig.m().callouts().size(), 2u);
    EXPECT_EQ(bound->get().text, "b");  // as it was when the binding was made
    edited.text = "ghost";
    bound->set(edited);
    EXPECT_EQ(rig.m().callouts().size(), 2u);

    rig.callouts().removeAllCallouts();
    EXPECT_TRUE(rig.m().callouts().empty());
    rig.settle();
    EXPECT_TRUE(rig.m().canUndo());
}

}  // namespace
}  // namespace nimbalo
