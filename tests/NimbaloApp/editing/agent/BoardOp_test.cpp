// The agent's storyboard on a window: the cut, titles, end card and camera it
// makes as one step, the titles placed beside a device moved aside, and the
// refusals that leave the window as it was.
#include <gtest/gtest.h>

#include "../../model/ModelTestKit.h"
#include "AgentOpsKit.h"
#include "NimbaloApp/editing/agent/BoardOp.h"
#include "NimbaloApp/model/Template.h"
#include "support/FixedTitleMeasure.h"

namespace nimbalo {
namespace board_op_test {

using nlohmann::json;
using ostrel::OutputAspect;
using ostrel::TrackLane;
using test::refusalText;

// A ten-second phone recording whose titles measure as one fixed box.
struct BoardRig : test::ModelRig {
    BoardRig() {
        m().setSourceDuration(10);
        preview->videoSizeValue = {1080, 2340};
        f().review.measures = ostrel::Review::Measures{std::make_shared<fakes::FixedTitleMeasure>(), {}, {}};
        settle();
        m().resetHistory();
    }
    json board(json args) {
        const auto answer = test::started(&BoardOp::run, f(), std::move(args));
        clock.advance(1);
        return answer->get();
    }
    std::vector<ostrel::Title> textTitles() const {
        std::vector<ostrel::Title> out;
        for (const auto& t : model->titles())
            if (!t.isPicture()) out.push_back(t);
        return out;
    }
};

json shotOf(double from, double to, std::string words = "") {
    json s = {{"from", from}, {"to", to}};
    if (!words.empty()) s["words"] = std::move(words);
    return s;
}

TEST(BoardOp, TitlesGoBesideADeviceMovedAsideInALandscapeVideo) {
    struct Case {
        float deviceX;
        float x;
        bool beside;
    } cases[] = {{0.2f, 0.27f, true}, {-0.2f, 0.73f, true}, {0.05f, 0.5f, false}};
    for (const Case& c : cases) {
        BoardRig rig;
        ostrel::Style style = rig.m().style();
        style.deviceX = c.deviceX;
        rig.m().setStyle(style);
        rig.m().setOff(TrackLane::titles, true);  // no repair, so the placement shows as made
        rig.board({{"shots", {shotOf(0, 3, "Plan a trip"), shotOf(3, 6, "Book it")}}});
        const auto titles = rig.textTitles();
        ASSERT_EQ(titles.size(), 2u) << c.deviceX;
        for (const auto& t : titles) {
            EXPECT_FLOAT_EQ(t.x, c.x) << c.deviceX;
            EXPECT_EQ(t.align == ostrel::TitleAlign::left, c.beside) << c.deviceX;
            EXPECT_FLOAT_EQ(t.y, c.beside ? 0.5f : ostrel::Title().y) << c.deviceX;
        }
    }
}

TEST(BoardOp, TitlesBesideAWideDeviceGrowAndBreakIntoTwoLines) {
    for (const float deviceX : {0.2f, -0.2f}) {
        BoardRig rig;
        rig.preview->videoSizeValue = {2880, 1800};
        ostrel::Style style = rig.m().style();
        style.deviceX = deviceX;
        style.deviceSize = ostrel::DeviceSize::laptop;
        rig.m().setStyle(style);
        rig.m().setOff(TrackLane::titles, true);
        rig.board({{"shots", {shotOf(0, 3, "Plan your whole trip")}}});
        const auto titles = rig.textTitles();
        ASSERT_EQ(titles.size(), 1u);
        // The fixed measure lays every title out 0.2 of the frame wide.
        EXPECT_FLOAT_EQ(titles[0].x, deviceX > 0 ? 0.1f + 0.08f : 0.92f - 0.1f);
        EXPECT_FLOAT_EQ(titles[0].size, 0.102f);
        EXPECT_EQ(titles[0].text, Template::twoLines("Plan your whole trip"));
        EXPECT_NE(titles[0].text.find('\n'), std::string::npos);
    }
}

TEST(BoardOp, WordsBecomeOneTitlePerRunOfShots) {
    BoardRig rig;
    rig.board({{"shots", {shotOf(0, 2, "A"), shotOf(2, 4, "B"), shotOf(4, 6, "A")}}});
    EXPECT_EQ(rig.textTitles().size(), 3u);

    const json reply = rig.board({{"shots", {shotOf(1, 3, "Plan a trip"), shotOf(5, 9, "Plan a trip"), shotOf(0, 1)}}});
    const auto titles = rig.textTitles();
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_DOUBLE_EQ(titles[0].start, 0.15);
    EXPECT_DOUBLE_EQ(titles[0].start + titles[0].duration, 6 - 0.15);
    EXPECT_EQ(reply["shots"][1]["words"], "Plan a trip");
    EXPECT_FALSE(reply["shots"][2].contains("words"));
    EXPECT_DOUBLE_EQ(reply["shots"][1]["start"].get<double>(), 2);
    EXPECT_DOUBLE_EQ(reply["shots"][1]["end"].get<double>(), 6);
    EXPECT_EQ(reply["clips"].size(), 3u);
    EXPECT_EQ(reply["clips"][1]["source_start"], 5);
}

TEST(BoardOp, ShotsPlayAtTheirSpeedAndTheEndingIsTold) {
    BoardRig rig;
    json fast = shotOf(0, 2), slow = shotOf(2, 3);
    fast["speed"] = 1.0005;
    slow["speed"] = 0.5;
    json reply = rig.board({{"shots", {fast, slow}}});
    ASSERT_TRUE(rig.m().edits());
    EXPECT_EQ(rig.m().edits()->segments[0].speed, 1);
    EXPECT_EQ(rig.m().edits()->segments[1].speed, 0.5);
    EXPECT_DOUBLE_EQ(reply["shots"][1]["end"].get<double>(), 4);
    EXPECT_EQ(reply["clips"][1]["speed"], 0.5);
    EXPECT_EQ(reply["ending"], nullptr);  // landscape
    EXPECT_EQ(reply["note"].get<std::string>().rfind("The camera is the director's, made from your board", 0), 0u);

    rig.m().setAspect(OutputAspect::portrait);
    EXPECT_EQ(rig.board({{"shots", {fast}}, {"app_name", " "}})["ending"],
              "No ending yet: pass app_name for an end card (the app's name, your first words, where to get it).");
    ostrel::CardSettings cards = rig.m().cards();
    cards.outro = true;
    rig.m().setCards(cards);
    EXPECT_EQ(rig.board({{"shots", {fast}}})["ending"], nullptr);
}

TEST(BoardOp, OneUndoTakesBackTheWholeStoryboard) {
    BoardRig rig;
    rig.m().setAspect(OutputAspect::portrait);
    ostrel::Title old;
    old.text = "Old headline";
    rig.m().setTitles({old});
    rig.m().setShots({ostrel::CameraShot::make(ostrel::CameraMoveKind::orbit, 1, 3)});
    rig.m().setTouches(ostrel::TouchSet{{ostrel::TouchSet::tap(4.2, 0.3f, 0.4f)}, 0, {}, {}});
    rig.f().director.setFound({{4.2, {0.3, 0.4}, {0.2, 0.35, 0.2, 0.1}, std::string("Save")}}, {}, {});
    rig.settle();
    rig.m().resetHistory();
    const auto before = rig.m().snapshot();

    const json reply = rig.board({{"shots", {shotOf(4, 6, "Save in one tap"), shotOf(0, 2.5)}}, {"app_name", "Tally"}});
    EXPECT_EQ(rig.m().history().size(), 2u);
    EXPECT_EQ(rig.m().autoSteps().back().name, "Claude: Storyboard");
    EXPECT_EQ(reply["ending"], "It ends on Tally's end card.");
    EXPECT_EQ(reply["shots"][0]["framed"], "close on “Save”");
    EXPECT_TRUE(rig.m().cards().outro);
    ASSERT_TRUE(rig.m().edits());
    EXPECT_EQ(rig.m().edits()->segments.size(), 2u);
    EXPECT_EQ(rig.textTitles().size(), 1u);
    EXPECT_NE(rig.m().shots(), *before.shots);

    rig.m().undo();
    rig.settle();
    EXPECT_EQ(rig.m().edits(), *before.edits);
    EXPECT_EQ(rig.m().titles(), *before.titles);
    EXPECT_EQ(rig.m().shots(), *before.shots);
    EXPECT_EQ(rig.m().cards(), *before.cards);
}

TEST(BoardOp, ASmallRecordingPlaysItsCloseShotsWide) {
    BoardRig rig;
    rig.preview->videoSizeValue = {300.7, 650};
    const json reply = rig.board({{"shots", {shotOf(0, 2), {{"from", 2}, {"to", 4}, {"frame", "close"}}}}});
    EXPECT_EQ(reply["shots"][0]["framed"], "wide (nothing happens to close in on)");
    EXPECT_EQ(reply["shots"][1]["framed"],
              "wide: the recording is 300 px across, too few to close in without blurring");
    EXPECT_EQ(reply["close_ups"],
              "None: the recording is 300 px across, so every shot plays wide. A recording at the Mac's full (Retina) "
              "size closes in; a zoom added with edit_camera magnifies the recording's pixels.");
    rig.preview->videoSizeValue = {1080, 2340};
    EXPECT_EQ(rig.board({{"shots", {shotOf(2, 4)}}})["close_ups"], nullptr);
}

TEST(BoardOp, RefusalsComeBeforeAnyChange) {
    BoardRig rig;
    const test::Untouched before(rig.m());
    EXPECT_EQ(refusalText([&] {
                  rig.board({{"shots", {shotOf(0, 2, "A"), {{"from", 2}, {"to", 3}, {"frame", "Wide"}}}}});
              }),
              "BAD_REQUEST Shot 2: frame is \"auto\", \"wide\", \"close\", {\"control\": \"words on screen\"} or "
              "{\"area\": [x, y, w, h]}.");
    // The board replaces the cut and the camera moves whatever its words.
    for (const TrackLane lane : {TrackLane::video, TrackLane::camera}) {
        rig.m().setLocked(lane, true);
        EXPECT_EQ(refusalText([&] { rig.board({{"shots", {shotOf(0, 2)}}}); }),
                  "LOCKED The " + std::string(ostrel::title(lane)) +
                      " row is locked on the timeline; the user has to unlock it first.");
        rig.m().setLocked(lane, false);
    }
    rig.m().setLocked(TrackLane::titles, true);
    EXPECT_EQ(refusalText([&] {
                  rig.board({{"shots", {shotOf(0, 2, "A")}}});
              }),
              "LOCKED The Titles row is locked on the timeline; the user has to unlock it first.");
    EXPECT_EQ(test::Untouched(rig.m()), before);
    EXPECT_EQ(rig.m().edits(), std::nullopt);
    // Words of only spaces need no titles row.
    rig.board({{"shots", {shotOf(0, 2, "   ")}}});
    EXPECT_EQ(rig.m().edits()->segments.size(), 1u);
}

}  // namespace board_op_test
}  // namespace nimbalo
