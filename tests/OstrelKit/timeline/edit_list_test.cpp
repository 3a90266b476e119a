// Mapping between source time and edited time, the identity test, moving a
// time through an edit, touches into edited time, and the stored form.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/timeline/EditList.h"
#include "OstrelKit/timeline/TouchSet.h"
#include "support/EditSegments.h"

using namespace ostrel;

namespace {

constexpr double kTol = 1e-9;

}  // namespace

TEST(EditList, EmptyListAnswersNothing) {
    EditList list;
    EXPECT_EQ(list.duration(), 0);
    EXPECT_TRUE(list.starts().empty());
    for (double t : {-1.0, 0.0, 3.0}) {
        EXPECT_EQ(list.segmentIndex(t), std::nullopt) << t;
        EXPECT_EQ(list.sourceTime(t), 0) << t;
        EXPECT_EQ(list.editedTime(t), std::nullopt) << t;
        EXPECT_TRUE(list.editedTimes(t).empty()) << t;
        EXPECT_EQ(list.moved(t, list), t);
    }
}

TEST(EditList, IdentityListOfTenSeconds) {
    EditList list = EditList::identity(10);
    ASSERT_EQ(list.segments.size(), 1u);
    EXPECT_EQ(list.segments[0].sourceStart, 0);
    EXPECT_EQ(list.segments[0].sourceEnd, 10);
    EXPECT_EQ(list.exit, std::nullopt);
    EXPECT_EQ(list.sourceTime(4), 4);
    EXPECT_EQ(list.editedTime(10), std::nullopt);  // the end is exclusive, without tolerance
    EXPECT_EQ(list.editedTime(9.9999995), 9.9999995);
    EXPECT_NE(EditList::identity(10).segments[0].id, list.segments[0].id);
}

TEST(EditList, IdentityTest) {
    struct Case {
        const char* name;
        EditList list;
        double length;
        bool identity;
    };
    EditList withTransition = EditList::identity(10);
    withTransition.segments[0].transition = TransitionKind::flip;
    EditList withExit = EditList::identity(10);
    withExit.exit = TransitionKind::drop;
    const std::vector<Case> cases = {
        {"length within 0.01", EditList::identity(10), 10.005, true},
        {"length off by 0.02", EditList::identity(10), 10.02, false},
        {"start 0.001", listOf({piece(0.001, 10)}), 10, true},
        {"start 0.002", listOf({piece(0.002, 10)}), 10, false},
        {"speed not exactly 1", listOf({piece(0, 10, 1.0000001)}), 10, false},
        {"transition", withTransition, 10, false},
        {"exit", withExit, 10, false},
        {"frozen", listOf({EditSegment::make(0, 10, 1, true, 10)}), 10, false},
        {"two segments", listOf({piece(0, 5), piece(5, 10)}), 10, false},
        {"empty", EditList{}, 0, false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.list.isIdentity(c.length), c.identity) << c.name;
}

TEST(EditList, SegmentLookupAndTimes) {
    // [0, 4] at speed 2 plays 2 s, then [6, 8] plays 2 s.
    EditList list = listOf({piece(0, 4, 2), piece(6, 8)});
    EXPECT_EQ(list.starts(), (std::vector<double>{0, 2}));
    EXPECT_EQ(list.duration(), 4);

    struct At {
        double edited;
        std::optional<int> index;
        double source;
    };
    const std::vector<At> at = {
        {-1, std::nullopt, 0},  // before the list: the first segment's start
        {-5e-7, 0, -1e-6},      // within the tolerance before 0: no lower clamp
        {0, 0, 0},
        {1, 0, 2},
        {1.9999995, 1, 5.9999995},  // just before the cut already plays the later piece
        {2, 1, 6},
        {3, 1, 7},
        {50, 1, 8},  // past the end: the last segment, clamped to its end
    };
    for (const auto& c : at) {
        EXPECT_EQ(list.segmentIndex(c.edited), c.index) << c.edited;
        EXPECT_NEAR(list.sourceTime(c.edited), c.source, kTol) << c.edited;
    }

    struct Source {
        double source;
        std::optional<double> edited;
    };
    const std::vector<Source> source = {
        {5, std::nullopt}, {7, 3}, {0, 0}, {-5e-7, -2.5e-7}, {4, std::nullopt}, {8, std::nullopt}, {3.9, 1.95},
    };
    for (const auto& c : source) {
        auto got = list.editedTime(c.source);
        ASSERT_EQ(got.has_value(), c.edited.has_value()) << c.source;
        if (got) {
            EXPECT_NEAR(*got, *c.edited, kTol) << c.source;
        }
    }
}

TEST(EditList, SourceTimeBeforeTheListIsTheFirstStartEvenWhenFrozen) {
    EditList list = listOf({still(3, 2), piece(5, 9)});
    EXPECT_EQ(list.sourceTime(-1), 3);
    EXPECT_EQ(list.sourceTime(1), 3);
    EXPECT_EQ(list.sourceTime(3), 6);
}

TEST(EditList, FrozenSegmentsNeverAnswerASourceTime) {
    EditList list = listOf({piece(0, 3), still(3, 2), piece(3, 6)});
    EXPECT_EQ(list.editedTime(3), 5);
    EXPECT_EQ(list.editedTimes(3), (std::vector<double>{5}));
    EXPECT_EQ(list.sourceTime(4), 3);
    EXPECT_EQ(list.duration(), 8);
}

TEST(EditList, RepeatedSourceHasEveryShowing) {
    EditList list = listOf({piece(4, 6), piece(0, 10)});
    EXPECT_EQ(list.editedTimes(5), (std::vector<double>{1, 7}));
    EXPECT_EQ(list.editedTime(5), 1);
    EXPECT_EQ(list.editedTime(5, 0.5), 1);
    EXPECT_EQ(list.editedTime(5, 1 + 5e-7), 1);  // within the tolerance
    EXPECT_EQ(list.editedTime(5, 3), 7);
    EXPECT_EQ(list.editedTime(5, 20), 1);  // after both: the first
    EXPECT_EQ(list.editedTime(11, 0), std::nullopt);
}

TEST(EditList, MovedThroughAnEdit) {
    EditSegment a = piece(0, 4), b = piece(4, 8), c = piece(8, 10);
    EditList before = listOf({a, b, c});
    struct Case {
        const char* name;
        EditList after;
        double t;
        double expected;
    };
    EditSegment aLonger = a;
    aLonger.sourceEnd = 6;
    EditSegment bLater = b;
    bLater.sourceStart = 5;  // b trimmed at its head
    EditSegment split1 = a, split2 = piece(2, 4);
    split1.sourceEnd = 2;
    EditSegment bSlow = b;
    bSlow.speed = 0.5;
    const std::vector<Case> cases = {
        {"reordered", listOf({c, b, a}), 1, 7},
        {"slowed down", listOf({a, bSlow, c}), 5, 6},
        {"piece split off", listOf({split1, split2, b, c}), 3, 3},
        {"moment trimmed away, shown by a longer neighbour", listOf({aLonger, bLater, c}), 4.5, 4.5},
        {"deleted, shown nowhere: next survivor", listOf({a, c}), 5, 4},
        {"deleted with everything after it: the new length", listOf({a}), 5, 4},
        {"before the list", listOf({c}), -1, -1},
    };
    for (const auto& k : cases) EXPECT_NEAR(before.moved(k.t, k.after), k.expected, kTol) << k.name;
}

TEST(EditList, MovedThroughAFrozenPiece) {
    EditSegment a = piece(0, 5), f = still(5, 2), b = piece(5, 10);
    EditList before = listOf({a, f, b});
    EditSegment shorter = f;
    shorter.hold = 0.5;
    EditList after = listOf({a, shorter, b});
    EXPECT_DOUBLE_EQ(before.moved(6, after), 5.5);     // 1 s in, now held only 0.5 s
    EXPECT_DOUBLE_EQ(before.moved(5.25, after), 5.25);
    EXPECT_DOUBLE_EQ(before.moved(8, after), 6.5);     // b follows by its identity
}

TEST(EditList, TouchesIntoEditedTime) {
    EditList list = listOf({piece(0, 2), still(2, 1), piece(5, 7, 2)});
    TouchSet touches;
    touches.indicatorRadius = 0.04f;
    touches.source = TouchSource::imported;
    touches.tracks = {
        TouchTrack{{{1, 0.1f, 0.2f}, {3, 0.3f, 0.4f}, {6, 0.5f, 0.6f}}},
        TouchTrack{{{3, 0.1f, 0.1f}, {4, 0.2f, 0.2f}}},  // all in the cut-out part
        TouchTrack{{{2, 0.7f, 0.7f}}},                    // only the frozen frame shows it
    };
    touches.pointer = PointerPath{TouchTrack{{{8, 0.5f, 0.5f}}}, 900, 2};

    TouchSet out = list.remap(touches);
    ASSERT_EQ(out.tracks.size(), 1u);
    EXPECT_EQ(out.tracks[0].points, (std::vector<TouchPoint>{{1, 0.1f, 0.2f}, {3.5f, 0.5f, 0.6f}}));
    EXPECT_EQ(out.indicatorRadius, 0.04f);
    EXPECT_EQ(out.source, TouchSource::imported);
    EXPECT_EQ(out.pointer, std::nullopt);

    touches.pointer = PointerPath{TouchTrack{{{0.5f, 0.5f, 0.5f}, {9, 0, 0}}}, 900, 2};
    out = list.remap(touches);
    ASSERT_TRUE(out.pointer);
    EXPECT_EQ(out.pointer->path.points, (std::vector<TouchPoint>{{0.5f, 0.5f, 0.5f}}));
    EXPECT_EQ(out.pointer->height, 900);
    EXPECT_EQ(out.pointer->scale, 2);
}

// ---------------------------------------------------------------- stored form

TEST(EditListJson, RoundTripWritesOptionalKeysOnlyWhenPresent) {
    EditList list = listOf({piece(0, 4, 2), still(4, 1.5)});
    list.segments[1].transition = TransitionKind::tumble;
    list.segments[1].transitionDuration = 0.6;
    list.exit = TransitionKind::push;

    json::Value v = json::write(list);
    EXPECT_EQ(v["exit"], "push");
    EXPECT_FALSE(v["segments"][0].contains("transition"));
    EXPECT_FALSE(v["segments"][0].contains("transitionDuration"));
    EXPECT_EQ(v["segments"][1]["transition"], "tumble");
    EXPECT_EQ(v["segments"][0]["id"], list.segments[0].id.string());

    auto text = json::encode(list);
    ASSERT_TRUE(text);
    auto back = json::decode<EditList>(*text);
    ASSERT_TRUE(back) << back.error().what();
    EXPECT_EQ(*back, list);

    EXPECT_FALSE(json::write(EditList::identity(3)).contains("exit"));
}

TEST(EditListJson, RefusesMissingKeysAndUnknownNames) {
    const json::Value good = json::write(listOf({piece(1, 2)}));
    for (const char* key : {"id", "sourceStart", "sourceEnd", "speed", "freeze", "hold"}) {
        json::Value v = good;
        v["segments"][0].erase(key);
        auto r = json::decode<EditList>(v.dump());
        ASSERT_FALSE(r) << key;
        EXPECT_EQ(r.error().path(), std::string("segments[0].") + key);
    }
    json::Value noSegments = good;
    noSegments.erase("segments");
    EXPECT_FALSE(json::decode<EditList>(noSegments.dump()));

    json::Value unknown = good;
    unknown["segments"][0]["transition"] = "wipe";
    auto r = json::decode<EditList>(unknown.dump());
    ASSERT_FALSE(r);
    EXPECT_STREQ(r.error().what(), "segments[0].transition: unknown value wipe");

    json::Value wrongType = good;
    wrongType["segments"][0]["freeze"] = 1;
    EXPECT_FALSE(json::decode<EditList>(wrongType.dump()));
}

TEST(EditListJson, RefusesPiecesThatCannotBePlayed) {
    struct Case {
        const char* key;
        json::Value value;
        const char* path;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"speed", 0, "segments[0].speed", "The speed of a piece must be above 0, but it is 0.0."},
        {"speed", -2, "segments[0].speed", "The speed of a piece must be above 0, but it is -2.0."},
        {"speed", 1e-320, "segments[0].speed", "The piece is too long to play at speed 1e-320."},
        {"hold", -0.5, "segments[0].hold", "The hold of a piece must not be negative, but it is -0.5."},
        {"sourceEnd", 0.5, "segments[0].sourceEnd", "A piece must not end (0.5) before it starts (1.0)."},
    };
    const json::Value good = json::write(listOf({piece(1, 2)}));
    for (const auto& c : cases) {
        json::Value v = good;
        v["segments"][0][c.key] = c.value;
        auto r = json::decode<EditList>(v.dump());
        ASSERT_FALSE(r) << c.message;
        EXPECT_EQ(r.error().path(), c.path);
        EXPECT_EQ(r.error().description(), c.message);
    }
    // A number too large for a double never reaches the checks as infinity.
    std::string huge = good.dump();
    huge.replace(huge.find("\"speed\":1.0"), 11, "\"speed\":1e400");
    EXPECT_FALSE(json::decode<EditList>(huge));

    // Zero-length and still pieces are fine.
    json::Value ok = json::write(listOf({piece(2, 2), still(3, 0)}));
    EXPECT_TRUE(json::decode<EditList>(ok.dump()));
}
