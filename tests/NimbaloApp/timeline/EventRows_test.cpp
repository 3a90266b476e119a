// The event row's bars: where each kind's items land on the timeline, their
// labels, the stacking into rows, blur areas grouped into bars, and the
// keyframe lanes of the one selected custom move.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EventRig.h"

namespace nimbalo {
namespace event_rows_test {

using test::EventRig;
using ostrel::Uuid;

std::vector<int> rowsOf(const std::vector<TimelineEvent>& events, const std::vector<Uuid>& ids) {
    std::vector<int> rows;
    for (const auto& id : ids)
        for (const auto& e : events)
            if (e.modelID == id && !e.lane) rows.push_back(e.row);
    return rows;
}

TEST(EventRows, AnEmptyProjectHasNoBarsRowsOrCameraRow) {
    EventRig rig;
    const auto events = rig.events();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(EventRows::rowKinds(events).empty());
    EXPECT_FALSE(EventRows::cameraRow(events));
}

TEST(EventRows, OverlappingBarsOfAKindStackAndEachKindTakesItsOwnBand) {
    EventRig rig;
    const auto a = rig.title(1, 2);
    const auto b = rig.title(2, 2);
    const auto c = rig.title(3.005, 1.995);
    const auto co = rig.callout(0, 1);
    const auto blur = rig.censor(0, 1);
    const auto events = rig.events();
    EXPECT_EQ(rowsOf(events, {a, b, c, co, blur}), (std::vector<int>{0, 1, 0, 2, 3}));
    EXPECT_EQ(EventRows::rowKinds(events),
              (std::vector<EventKind>{EventKind::title, EventKind::title, EventKind::callout, EventKind::blur}));
    // Sorted by start.
    for (size_t i = 1; i < events.size(); ++i) EXPECT_LE(events[i - 1].start, events[i].start);
}

TEST(EventRows, ASmallOverlapStillSharesARow) {
    struct Case {
        double overlap;
        int secondRow;
    };
    for (const Case& c : {Case{0.005, 0}, Case{0.02, 1}}) {
        EventRig rig;
        rig.caption(1, 2);
        const auto second = rig.caption(2 - c.overlap, 3);
        EXPECT_EQ(rig.bar(second).row, c.secondRow) << c.overlap;
    }
}

TEST(EventRows, ContentItemsFollowTheTrimStartAndTimelineItemsDoNot) {
    EventRig rig;
    rig.trimStart(2);
    const auto t = rig.title(1, 3);
    const auto cue = rig.caption(1, 2);
    const auto r = rig.rotation(4, 0.5);
    const auto s = rig.shot(0.5, 2);
    EXPECT_EQ(rig.bar(t).start, 3);
    EXPECT_EQ(rig.bar(t).end, 6);
    EXPECT_EQ(rig.bar(cue).start, 1);
    EXPECT_EQ(rig.bar(cue).end, 2);
    EXPECT_EQ(rig.bar(r).start, 4);
    EXPECT_EQ(rig.bar(r).end, 4.5);
    EXPECT_EQ(rig.bar(s).start, 2.5);
    EXPECT_EQ(rig.bar(t).id, "t" + t.string());
    EXPECT_EQ(rig.bar(cue).id, "cap" + cue.string());
    EXPECT_EQ(rig.bar(s).id, "s" + s.string());
}

TEST(EventRows, LabelsAndSymbols) {
    EventRig rig;
    const auto blank = rig.title(0, 1, "\n");
    const auto second = rig.title(0, 1, "\n\nSecond line\nThird");
    ostrel::Title logo;
    logo.image = "/pictures/Logo.png";
    rig.m().updateTitles([&](auto& l) { l.push_back(logo); });
    const auto outline = rig.callout(0, 1, "Tap here", ostrel::CalloutStyle::outline);
    const auto emptyCue = rig.caption(0, 1, "\n");
    const auto book = rig.fold(0, 0.5, ostrel::Foldcast::book);
    const auto device = rig.keyMove(0, 2, {0, 1}, true);
    const auto push = rig.shot(3, 2);
    EXPECT_EQ(rig.bar(blank).label, "Title");
    EXPECT_FALSE(rig.bar(blank).symbol);
    EXPECT_EQ(rig.bar(second).label, "Second line");
    EXPECT_EQ(rig.bar(logo.id).label, "Logo");
    EXPECT_EQ(rig.bar(logo.id).symbol, "photo");
    EXPECT_EQ(rig.bar(outline).label, "Outline");
    EXPECT_EQ(rig.bar(emptyCue).label, "Caption");
    EXPECT_EQ(rig.bar(book).label, "Book");
    EXPECT_EQ(rig.bar(book).symbol, "book.pages");
    EXPECT_EQ(rig.bar(device).label, "Device Move");
    EXPECT_EQ(rig.bar(device).kind, EventKind::device);
    EXPECT_EQ(rig.bar(push).label, std::string(ostrel::title(ostrel::CameraMoveKind::pushIn)));
    EXPECT_TRUE(rig.bar(push).marks.empty());
}

TEST(EventRows, RotationLabelsRoundHalvesAwayFromZero) {
    struct Case {
        float deg;
        const char* label;
    };
    for (const Case& c : {Case{-89.5f, "-90°"}, Case{44.5f, "45°"}, Case{-0.4f, "0°"}, Case{180, "180°"},
                          Case{std::numeric_limits<float>::quiet_NaN(), "Rotate"},
                          Case{std::numeric_limits<float>::infinity(), "Rotate"}, Case{3e30f, "Rotate"}})
        EXPECT_EQ(EventRows::rotationLabel(c.deg), c.label) << c.deg;
}

TEST(EventRows, AKeyframedMoveMarksItsKeys) {
    EventRig rig;
    const auto id = rig.keyMove(1, 2, {0, 0.5});
    auto shots = rig.m().shots();
    shots[0].keys[1].keyed = ostrel::CameraChannels::bit(ostrel::CameraChannel::yaw);
    rig.m().setShots(shots);
    const auto bar = rig.bar(id);
    ASSERT_EQ(bar.marks.size(), 2u);
    EXPECT_EQ(bar.marks[0], (KeyMark{shots[0].keys[0].id, 0, true}));
    EXPECT_EQ(bar.marks[1], (KeyMark{shots[0].keys[1].id, 0.5, false}));
}

TEST(BlurBars, PiecesOfOneLabelAndHeightJoinWhenTheyAbutOrAreShort) {
    struct Case {
        const char* what;
        double secondStart;
        double secondEnd;
        const char* label;
        float y;
        size_t bars;
    };
    for (const Case& c : {Case{"abutting", 4.1, 6, "Face", 0.2f, 1}, Case{"gap", 4.2, 6, "Face", 0.2f, 2},
                          Case{"short inside", 3, 3.4, "Face", 0.2f, 1}, Case{"long inside", 3, 3.6, "Face", 0.2f, 2},
                          Case{"other height", 4.1, 6, "Face", 0.5f, 2}, Case{"within height", 4.1, 6, "Face", 0.44f, 1},
                          Case{"other label", 4.1, 6, "Email", 0.2f, 2}, Case{"area", 4.1, 6, "Area", 0.2f, 2}}) {
        std::vector<ostrel::Censor> censors(2);
        const char* firstLabel = std::string(c.label) == "Area" ? "Area" : "Face";
        censors[0] = {Uuid::random(), {0.1f, 0.2f, 0.2f, 0.1f}, 1, 4, firstLabel, false};
        censors[1] = {Uuid::random(), {0.1f, c.y, 0.2f, 0.1f}, c.secondStart, c.secondEnd, c.label, false};
        const auto bars = EventRows::blurBars(censors, std::nullopt, 10);
        ASSERT_EQ(bars.size(), c.bars) << c.what;
        if (c.bars == 1) {
            EXPECT_EQ(bars[0].label, "Blur · Face") << c.what;
            EXPECT_EQ(bars[0].members, (std::vector<Uuid>{censors[0].id, censors[1].id})) << c.what;
            EXPECT_FALSE(bars[0].movable) << c.what;
            EXPECT_EQ(bars[0].end, std::max(4.0, c.secondEnd)) << c.what;
            EXPECT_EQ(bars[0].id, "c" + censors[0].id.string() + "-0") << c.what;
        } else {
            EXPECT_TRUE(bars[0].movable) << c.what;
            EXPECT_TRUE(bars[1].movable) << c.what;
        }
        if (std::string(c.label) == "Area") { EXPECT_TRUE(bars[0].members.empty()); }
    }
}

TEST(BlurBars, ACutCensorGivesOnePinnedBarPerPieceAndTheWholeVideoSpansTheTimeline) {
    ostrel::EditList cut;
    cut.segments = {ostrel::EditSegment::make(0, 3), ostrel::EditSegment::make(5, 10)};
    ostrel::Censor split{Uuid::random(), {0.1f, 0.2f, 0.2f, 0.1f}, 2, 6, "Area", false};
    ostrel::Censor whole{Uuid::random(), {0.1f, 0.7f, 0.2f, 0.1f}, 0, 0, "Face", true};
    ostrel::Censor broken{Uuid::random(), {0.1f, 0.7f}, 1, 2, "Face", false};
    const auto bars = EventRows::blurBars({split, whole, broken}, cut, 8);
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[0].id, "c" + whole.id.string() + "-0");
    EXPECT_EQ(bars[0].start, 0);
    EXPECT_EQ(bars[0].end, 8);
    EXPECT_FALSE(bars[0].movable);
    EXPECT_TRUE(bars[0].members.empty());
    EXPECT_EQ(bars[1].id, "c" + split.id.string() + "-0");
    EXPECT_EQ(bars[2].id, "c" + split.id.string() + "-1");
    EXPECT_EQ(bars[1].start, 2);
    EXPECT_EQ(bars[1].end, 3);
    EXPECT_EQ(bars[2].start, 3);
    EXPECT_EQ(bars[2].end, 4);
    EXPECT_FALSE(bars[1].movable);
    EXPECT_FALSE(bars[2].movable);
}

// A title, callout, caption, a selected custom move and a rotation marker:
// rows 0 to 4 before the lanes.
struct LaneScene {
    EventRig rig;
    Uuid move;
    Uuid rotation;
    ostrel::CameraKeyframe yawZoom;

    explicit LaneScene(bool device = false) {
        rig.title(0, 2);
        rig.callout(0, 2);
        rig.caption(0, 2);
        move = rig.keyMove(1, 4, {0, 1}, device);
        rotation = rig.rotation(2);
        auto shots = rig.m().shots();
        yawZoom = ostrel::CameraKeyframe::make(0.5);
        yawZoom.keyed = ostrel::CameraChannels::bit(ostrel::CameraChannel::yaw) |
                        ostrel::CameraChannels::bit(ostrel::CameraChannel::zoom);
        shots[0].keys.push_back(yawZoom);
        rig.m().setShots(shots);
        rig.m().select(Selection::shot(move));
    }
};

TEST(KeyLanes, TheSelectedCustomMoveGetsALaneRowPerGroupOfValues) {
    LaneScene s;
    const auto events = s.rig.events();
    EXPECT_EQ(s.rig.bar(s.move).row, 3);
    EXPECT_EQ(s.rig.bar(s.rotation).row, 7);
    EXPECT_EQ(EventRows::laneTitles(events), (std::map<int, std::string>{{4, "Rotation"}, {5, "Framing"}, {6, "Lens"}}));
    std::vector<TimelineEvent> lanes;
    for (const auto& e : events)
        if (e.lane) lanes.push_back(e);
    ASSERT_EQ(lanes.size(), 3u);
    const std::vector<uint16_t> masks = {7, 56, 448};
    const auto moveBar = s.rig.bar(s.move);
    for (size_t j = 0; j < 3; ++j) {
        EXPECT_EQ(lanes[j].id, moveBar.id + "-lane" + std::to_string(j));
        EXPECT_EQ(lanes[j].row, int(4 + j));
        EXPECT_EQ(lanes[j].lane->mask, masks[j]);
        EXPECT_EQ(lanes[j].kind, EventKind::camera);
        EXPECT_EQ(lanes[j].start, moveBar.start);
        EXPECT_EQ(lanes[j].end, moveBar.end);
        EXPECT_FALSE(lanes[j].movable);
    }
    EXPECT_EQ(lanes[0].lane->color, (RowColor{1.0, 0.62, 0.2}));
    // The yaw + zoom key: part of the bar's marks, of Rotation's and of Framing's, none on Lens.
    EXPECT_EQ(moveBar.marks.back(), (KeyMark{s.yawZoom.id, 0.5, false}));
    EXPECT_EQ(lanes[0].marks.back(), (KeyMark{s.yawZoom.id, 0.5, false}));
    EXPECT_EQ(lanes[1].marks.back(), (KeyMark{s.yawZoom.id, 0.5, false}));
    EXPECT_EQ(lanes[2].marks.size(), 2u);
    EXPECT_TRUE(lanes[2].marks[0].whole);
    EXPECT_EQ(EventRows::rowKinds(events)[4], EventKind::camera);
    EXPECT_EQ(EventRows::cameraRow(events), 3);
}

TEST(KeyLanes, ADeviceMoveHasRotationPositionAndSize) {
    LaneScene s(true);
    EXPECT_EQ(EventRows::laneTitles(s.rig.events()),
              (std::map<int, std::string>{{4, "Rotation"}, {5, "Position"}, {6, "Size"}}));
    EXPECT_FALSE(EventRows::cameraRow(s.rig.events()));
}

TEST(KeyLanes, NoneWithTwoItemsSelectedLanesOffOrAPresetMove) {
    {
        LaneScene s;
        s.rig.m().setSelection({Selection::shot(s.move), Selection::rotation(s.rotation)});
        EXPECT_TRUE(EventRows::laneTitles(s.rig.events()).empty());
    }
    {
        LaneScene s;
        s.rig.m().window().setShowKeyLanes(false);
        EXPECT_TRUE(EventRows::laneTitles(s.rig.events()).empty());
        EXPECT_EQ(s.rig.bar(s.rotation).row, 4);
    }
    {
        EventRig rig;
        const auto preset = rig.shot(1, 2);
        rig.m().select(Selection::shot(preset));
        EXPECT_TRUE(EventRows::laneTitles(rig.events()).empty());
    }
}

}  // namespace event_rows_test
}  // namespace nimbalo
