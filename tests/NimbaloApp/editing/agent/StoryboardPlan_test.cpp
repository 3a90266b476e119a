// A storyboard read and planned without a window: the shot readers and their
// refusals, the beats and framing texts each frame gives, the wide shots'
// hints and the end card.
#include <gtest/gtest.h>

#include "AgentOpsKit.h"
#include "NimbaloApp/editing/agent/StoryboardPlan.h"
#include "OstrelKit/timeline/TouchSet.h"

namespace nimbalo {
namespace storyboard_plan_test {

using nlohmann::json;
using StoryboardPlan::Shot;
using test::refusalText;

constexpr double kLength = 12.345;

json shotsOf(json shots) { return {{"shots", std::move(shots)}}; }

std::vector<Shot> readShots(const json& args) {
    return StoryboardPlan::readShots(AgentArgs::parse<StoryboardPlan::Board>(args), kLength);
}

std::string readRefusal(const json& args) {
    return refusalText([&] { readShots(args); });
}

ostrel::TouchTrack dragFrom(double at) {
    return ostrel::TouchTrack{{{float(at), 0.2f, 0.2f}, {float(at + 0.3), 0.6f, 0.6f}}};
}

ostrel::TapTarget named(double at, std::string text) {
    return ostrel::TapTarget{at, {0.3, 0.4}, {0.2, 0.35, 0.2, 0.1}, std::move(text)};
}

StoryboardPlan::Plan planned(json shots, const StoryboardPlan::Recording& recording) {
    return StoryboardPlan::plan(readShots(shotsOf(std::move(shots))), recording);
}

std::string planRefusal(json shots, const StoryboardPlan::Recording& recording = {}) {
    return refusalText([&] { planned(std::move(shots), recording); });
}

TEST(StoryboardPlan, ReadsTheShotsAndRefusesWhatDoesNotFit) {
    const std::string listMessage =
        "BAD_REQUEST shots is a list of 1-40 shots, in the order they play: {from, to, frame, words, speed}.";
    json forty = json::array(), fortyOne;
    for (int i = 0; i < 40; ++i) forty.push_back({{"from", 0}, {"to", 1}});
    fortyOne = forty;
    fortyOne.push_back({{"from", 0}, {"to", 1}});
    EXPECT_EQ(readShots(shotsOf(forty)).size(), 40u);
    const std::string rangeMessage =
        "BAD_REQUEST Shot 2: from and to are seconds of the recording (0 to 12.35), at least 0.3 s apart.";
    const std::string speedMessage = "BAD_REQUEST Shot 1: speed is 0.25 to 4 (1 is as recorded).";
    struct Case {
        json args;
        std::string refusal;
    } refused[] = {
        {shotsOf(json::array()), listMessage},
        {shotsOf(fortyOne), listMessage},
        {shotsOf({{"from", 0}, {"to", 1}}), listMessage},
        {shotsOf({{{"from", 0}, {"to", 1}}, 3}), listMessage},
        {json::object(), listMessage},
        {shotsOf({{{"from", 0}, {"to", 1}}, {{"from", 1}, {"to", 1.29}}}), rangeMessage},
        {shotsOf({{{"from", 0}, {"to", 1}}, {{"from", -0.1}, {"to", 1}}}), rangeMessage},
        {shotsOf({{{"from", 0}, {"to", 1}}, {{"from", 1}, {"to", kLength + 0.02}}}), rangeMessage},
        {shotsOf({{{"from", 0}, {"to", 1}}, {{"to", 1}}}), rangeMessage},
        {shotsOf({{{"from", 0}, {"to", 1}, {"speed", 0.24}}}), speedMessage},
        {shotsOf({{{"from", 0}, {"to", 1}, {"speed", 4.01}}}), speedMessage},
    };
    for (const Case& c : refused) EXPECT_EQ(readRefusal(c.args), c.refusal) << c.args.dump();

    const auto shots = readShots(shotsOf({{{"from", 2.7}, {"to", 3.0}, {"speed", 0.25}, {"words", "  Plan a trip \n"}},
                                          {{"from", "1"}, {"to", kLength + 0.01}, {"speed", 4}, {"words", "   "}},
                                          {{"from", 0}, {"to", 1}, {"speed", "2"}, {"words", 7}, {"frame", "close"}},
                                          {{"from", 0}, {"to", 1}, {"speed", "fast"}}}));
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_EQ(shots[0], (Shot{2.7, 3.0, 0.25, "Plan a trip", nullptr}));
    EXPECT_EQ(shots[1], (Shot{1, kLength, 4, std::nullopt, nullptr}));
    EXPECT_EQ(shots[2], (Shot{0, 1, 2, std::nullopt, "close"}));
    EXPECT_EQ(shots[3].speed, 1);
}

TEST(StoryboardPlan, EachFrameGivesItsBeatsAndText) {
    StoryboardPlan::Recording r;
    r.touches = {ostrel::TouchSet::tap(1.0, 0.3f, 0.4f), ostrel::TouchSet::tap(2.0, 0.5f, 0.5f),
                 ostrel::TouchSet::tap(2.6, 0.7f, 0.2f), ostrel::TouchSet::tap(6.0, 0.1f, 0.1f)};
    r.tapTargets = {named(1.05, "Save Draft"), named(2.6, "Send")};
    r.activities = {ostrel::Activity{8.2, 8.8, {0.1f, 0.2f, 0.5f, 0.3f}, ostrel::Activity::Kind::spot}};
    const auto p =
        planned({{{"from", 0.5}, {"to", 4}},
                 {{"from", 0.5}, {"to", 4}, {"frame", {{"control", "save"}}}},
                 {{"from", 0.5}, {"to", 4}, {"frame", "close"}},
                 {{"from", 5}, {"to", 7}, {"frame", {{"area", {0, 0, 1, 1}}}}},
                 {{"from", 8}, {"to", 9}, {"frame", "auto"}},
                 {{"from", 9}, {"to", 10}},
                 {{"from", 9}, {"to", 9.9}, {"frame", "close"}},
                 {{"from", 10}, {"to", 11}, {"frame", {{"control", "Share"}, {"found", {0.1, 0.1, 0.2, 0.2}}}}}},
                r);
    EXPECT_EQ(p.framing,
              (std::vector<std::string>{"close on “Save Draft”, then “Send”", "close on “Save Draft”, tapped",
                                        "close on “Save Draft”", "close on the area", "close on what happens",
                                        "wide (nothing happens to close in on)", "close on the middle of the screen",
                                        "close on “Share”"}));
    ASSERT_EQ(p.beats.size(), 9u);
    // Under auto, 2.0 is 1.0 s after the first beat and is skipped; 2.6 is 1.6 s after it.
    EXPECT_EQ(p.beats[0].at, 1.0);
    EXPECT_TRUE(p.beats[0].result);
    EXPECT_EQ(p.beats[0].target, (ostrel::Rect{0.2, 0.35, 0.2, 0.1}));
    EXPECT_NEAR(p.beats[1].at, 2.6, 1e-6);
    EXPECT_EQ(p.beats[2].point, (ostrel::Point{0.3, 0.4}));
    EXPECT_FALSE(p.beats[3].result);  // close: the first beat only
    EXPECT_TRUE(p.beats[4].area);
    EXPECT_EQ(p.beats[4].at, 6.0);
    EXPECT_NEAR(p.beats[5].at, 8.2, 1e-6);  // the screen change, framed whole
    EXPECT_EQ(p.beats[5].target, (ostrel::Rect{0.1f, 0.2f, 0.5f, 0.3f}));
    EXPECT_TRUE(p.beats[6].wide);
    EXPECT_NEAR(p.beats[6].at, 9 + 1.0 / 3, 1e-9);
    EXPECT_EQ(p.beats[7].point, (ostrel::Point{0.5, 0.45}));
    EXPECT_EQ(p.beats[8].target, (ostrel::Rect{0.1, 0.1, 0.2, 0.2}));
    EXPECT_EQ(p.close, (std::vector<bool>{true, true, true, true, true, false, true, true}));

    // A drag after a tap gives no beat; a drag first does, without a target.
    r.touches = {ostrel::TouchSet::tap(1.0, 0.3f, 0.4f), dragFrom(3.0)};
    EXPECT_EQ(planned({{{"from", 0}, {"to", 4}}}, r).beats.size(), 1u);
    const auto dragged = planned({{{"from", 2.9}, {"to", 4}}}, r);
    ASSERT_EQ(dragged.beats.size(), 1u);
    EXPECT_EQ(dragged.beats[0].target, std::nullopt);
    EXPECT_EQ(dragged.beats[0].point, (ostrel::Point{0.2f, 0.2f}));
}

TEST(StoryboardPlan, FramesItCannotPlanAreRefused) {
    StoryboardPlan::Recording r;
    r.touches = {ostrel::TouchSet::tap(1.0, 0.3f, 0.4f), ostrel::TouchSet::tap(3.0, 0.3f, 0.4f)};
    r.tapTargets = {named(1.0, "Save Draft"), named(3.0, "Edit")};
    const std::string frameMessage =
        "BAD_REQUEST Shot 2: frame is \"auto\", \"wide\", \"close\", {\"control\": \"words on screen\"} or "
        "{\"area\": [x, y, w, h]}.";
    const std::string areaMessage =
        "BAD_REQUEST Shot 2: area is [x, y, width, height], 0...1 of the screen from its top left.";
    const json first = {{"from", 0}, {"to", 1}};
    struct Case {
        json frame;
        std::string refusal;
    } cases[] = {
        {"Wide", frameMessage},
        {2, frameMessage},
        {{{"area", {0.1, 0.1, 0.3}}}, frameMessage},
        {{{"control", 3}}, frameMessage},
        {{{"area", {0.5, 0.5, 0.6, 0.1}}}, areaMessage},
        {{{"area", {0.1, 0.1, 0.04, 0.5}}}, areaMessage},
        {{{"control", "Share"}},
         "NOT_FOUND Shot 2: “Share” isn't on the screen in that stretch. Tapped there: “Save "
         "Draft”, “Edit”. analyze_recording lists each screen's words."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(planRefusal({first, {{"from", 0}, {"to", 4}, {"frame", c.frame}}}, r), c.refusal) << c.frame.dump();
    EXPECT_EQ(planRefusal({first, {{"from", 5}, {"to", 6}, {"frame", {{"control", "Share"}}}}}, r),
              "NOT_FOUND Shot 2: “Share” isn't on the screen in that stretch. analyze_recording lists each screen's "
              "words.");
}

TEST(StoryboardPlan, LongRunsOfWideShotsHintAtTheirTaps) {
    StoryboardPlan::Recording r;
    r.touches = {ostrel::TouchSet::tap(2.5, 0.3f, 0.4f), ostrel::TouchSet::tap(3.2, 0.3f, 0.4f),
                 ostrel::TouchSet::tap(5.0, 0.3f, 0.4f)};
    const auto p = planned({{{"from", 0}, {"to", 1.2}, {"frame", "wide"}},
                            {{"from", 1.2}, {"to", 2.4}, {"frame", "wide"}},
                            {{"from", 2.4}, {"to", 3.6}, {"frame", "wide"}},
                            {{"from", 4}, {"to", 6}, {"frame", "auto"}},
                            {{"from", 4.5}, {"to", 6}, {"frame", "wide"}, {"speed", 0.5}}},
                           r);
    ASSERT_EQ(p.hints.size(), 2u);
    EXPECT_EQ(p.hints.at(2),
              "2 taps in 4 s of wide shots: what's tapped is small and the camera doesn't move. frame \"auto\" closes "
              "in on each tap and pulls back to show what it did.");
    r.tapTargets = {named(5.0, "Done")};
    const std::string hint = planned({{{"from", 4.5}, {"to", 6}, {"frame", "wide"}, {"speed", 0.5}}}, r).hints.at(0);
    EXPECT_EQ(hint.rfind("A tap (“Done”) in 3 s of wide shots", 0), 0u) << hint;
    EXPECT_EQ(p.close, (std::vector<bool>{false, false, false, true, false}));
}

TEST(StoryboardPlan, OnlyAnUprightPortraitVideoWithANameEndsOnACard) {
    using ostrel::OutputAspect;
    struct Case {
        std::optional<std::string> appName;
        std::string brand;
        OutputAspect aspect;
        ostrel::Size video;
        bool locked;
        std::optional<std::string> card;
    } cases[] = {
        {" Tally\n", "Brand", OutputAspect::portrait, {1080, 2340}, false, "Tally"},
        {std::nullopt, "Brand", OutputAspect::portrait, {1080, 1188}, false, "Brand"},
        {"", "Brand", OutputAspect::portrait, {1080, 2340}, false, std::nullopt},
        {"Tally", "", OutputAspect::landscape, {1080, 2340}, false, std::nullopt},
        {"Tally", "", OutputAspect::portrait, {1920, 1080}, false, std::nullopt},
        {"Tally", "", OutputAspect::portrait, {1080, 2340}, true, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StoryboardPlan::endCardName({c.appName, c.brand, c.aspect, c.video, c.locked}), c.card)
            << c.appName.value_or("-");
}

}  // namespace storyboard_plan_test
}  // namespace nimbalo
