// The operations that change an edit list: split, cut, delete, trim, slip,
// roll, hold, speed, move, freeze frames and cutting pauses out, and the
// promise that slip, roll and trim never make overlapping or too short pieces.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include "OstrelKit/timeline/EditList.h"
#include "support/EditSegments.h"

using namespace ostrel;

namespace {

struct Range {
    double start;
    double end;
};

void expectRanges(const EditList& list, const std::vector<Range>& expected, double tol = 1e-9) {
    ASSERT_EQ(list.segments.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(list.segments[i].sourceStart, expected[i].start, tol) << "segment " << i;
        EXPECT_NEAR(list.segments[i].sourceEnd, expected[i].end, tol) << "segment " << i;
    }
}

}  // namespace

TEST(EditOperations, Split) {
    struct Case {
        double at;
        bool split;
    };
    for (const Case& c : std::vector<Case>{{0.05, false}, {0.051, true}, {9.95, false}, {9.949, true}, {-1, false},
                                           {5, true}, {12, false}, {NAN, false}}) {
        EditList list = EditList::identity(10);
        EXPECT_EQ(list.split(c.at), c.split) << c.at;
        EXPECT_EQ(list.segments.size(), c.split ? 2u : 1u) << c.at;
    }

    EditList list = listOf({piece(0, 10, 2)});
    list.segments[0].transition = TransitionKind::flip;
    list.segments[0].transitionDuration = 0.4;
    const EditSegment original = list.segments[0];
    ASSERT_TRUE(list.split(2));  // 2 s in at speed 2 is source 4
    expectRanges(list, {{0, 4}, {4, 10}});
    EXPECT_EQ(list.segments[0].id, original.id);
    EXPECT_EQ(list.segments[0].transition, TransitionKind::flip);
    EXPECT_NE(list.segments[1].id, original.id);
    EXPECT_EQ(list.segments[1].transition, std::nullopt);
    EXPECT_EQ(list.segments[1].transitionDuration, std::nullopt);
    EXPECT_EQ(list.segments[1].speed, 2);

    EditList frozen = listOf({piece(0, 2), still(2, 4)});
    EXPECT_FALSE(frozen.split(4));
}

TEST(EditOperations, Cut) {
    EditList list = EditList::identity(10);
    list.cut(2, 2.04);
    EXPECT_EQ(list.segments.size(), 1u);

    const Uuid id = list.segments[0].id;
    list.cut(2, 5);
    expectRanges(list, {{0, 2}, {5, 10}});
    EXPECT_EQ(list.segments[0].id, id);
    EXPECT_NE(list.segments[1].id, id);

    EditList whole = EditList::identity(10);
    whole.exit = TransitionKind::drop;
    whole.cut(0, 10);
    expectRanges(whole, {{0, 0.1}});
    EXPECT_NE(whole.segments[0].id, id);
    EXPECT_EQ(whole.exit, TransitionKind::drop);

    // A frozen piece goes whole when its middle is inside the range.
    EditList withStill = listOf({piece(0, 4), still(4, 2), piece(4, 8)});
    withStill.cut(3, 5.5);
    expectRanges(withStill, {{0, 3}, {4, 8}});
    EditList keepsStill = listOf({piece(0, 4), still(4, 2), piece(4, 8)});
    keepsStill.cut(3, 4.9);
    expectRanges(keepsStill, {{0, 3}, {4, 4}, {4, 8}});
}

TEST(EditOperations, Delete) {
    EditList one = EditList::identity(10);
    one.deleteSegment(0);
    EXPECT_EQ(one.segments.size(), 1u);

    EditList three = listOf({piece(0, 1), piece(2, 3), piece(4, 5)});
    three.deleteSegment(3);
    three.deleteSegment(-1);
    EXPECT_EQ(three.segments.size(), 3u);
    three.deleteSegment(1);
    expectRanges(three, {{0, 1}, {4, 5}});
}

TEST(EditOperations, TrimClampsToNeighboursAndTheRecording) {
    struct Case {
        const char* name;
        std::vector<EditSegment> segments;
        std::optional<double> start;
        std::optional<double> end;
        bool changed;
        Range result;  // of segment 1
    };
    auto between = [] { return std::vector<EditSegment>{piece(0, 3), piece(4, 6), piece(8, 10)}; };
    // A 10 s recording; the other piece lies past its end.
    auto alone = [](double a, double b) { return std::vector<EditSegment>{piece(20, 30), piece(a, b)}; };
    const std::vector<Case> cases = {
        {"both ends past the neighbours", between(), 1, 9, true, {3, 8}},
        {"end near the start keeps 0.1 s", between(), std::nullopt, 4.05, true, {3.95, 4.05}},
        {"within 1e-4 of the current ends", between(), 4.00005, 5.99995, false, {4, 6}},
        {"start past the end", between(), 7, std::nullopt, true, {5.9, 6}},
        // Clamping the start first would have gone to 2.95 over [0, 3].
        {"end into the lower neighbour", between(), std::nullopt, 3.05, true, {3, 3.1}},
        // Clamping the start first would have gone to -0.02.
        {"end near 0 without a neighbour", alone(0.05, 2), std::nullopt, 0.08, true, {0, 0.1}},
        {"start before 0", alone(1, 2), -3, std::nullopt, true, {0, 2}},
        {"end past the recording", alone(1, 2), std::nullopt, 50, true, {1, 10}},
        {"no room between the neighbours", {piece(0, 4), piece(4.02, 4.08), piece(4.1, 8)}, 4, 4.09, false,
         {4.02, 4.08}},
        {"frozen", {piece(0, 3), still(4, 1)}, 3.5, 5, false, {4, 4}},
        {"not a number", between(), NAN, std::nullopt, false, {4, 6}},
    };
    for (const auto& c : cases) {
        EditList list = listOf(c.segments);
        const Uuid id = list.segments[1].id;
        EXPECT_EQ(list.trim(1, c.start, c.end, 10), c.changed) << c.name;
        EXPECT_NEAR(list.segments[1].sourceStart, c.result.start, 1e-9) << c.name;
        EXPECT_NEAR(list.segments[1].sourceEnd, c.result.end, 1e-9) << c.name;
        EXPECT_EQ(list.segments[1].id, id) << c.name;
    }
    EditList list = listOf(between());
    EXPECT_FALSE(list.trim(3, 1, 2, 10));
    EXPECT_FALSE(list.trim(-1, 1, 2, 10));
}

TEST(EditOperations, SlipGoesAsFarAsItCan) {
    EditList list = listOf({piece(4, 6), piece(8, 10)});
    list.segments[0].transition = TransitionKind::slide;
    EXPECT_TRUE(list.slip(0, 3, 10));
    EXPECT_NEAR(list.segments[0].sourceEnd, 8, 2e-6);  // stops where it meets [8, 10]
    EXPECT_NEAR(list.segments[0].sourceEnd - list.segments[0].sourceStart, 2, 1e-12);
    EXPECT_EQ(list.segments[0].transition, TransitionKind::slide);

    EditList small = listOf({piece(4, 6)});
    EXPECT_FALSE(small.slip(0, 0.00005, 10));
    expectRanges(small, {{4, 6}});

    EditList left = listOf({piece(1, 3)});
    EXPECT_TRUE(left.slip(0, -5, 10));
    expectRanges(left, {{0, 2}}, 1e-8);

    EditList right = listOf({piece(1, 3)});
    EXPECT_TRUE(right.slip(0, 100, 10));
    expectRanges(right, {{8, 10}}, 1e-8);

    EditList stuck = listOf({piece(0, 4), piece(4, 8)});
    EXPECT_FALSE(stuck.slip(1, -1, 8));  // no room on either side
    EXPECT_FALSE(stuck.slip(1, 1, 8));

    // Frozen pieces neither slip nor block.
    EditList frozen = listOf({still(6, 1), piece(2, 4)});
    EXPECT_FALSE(frozen.slip(0, 1, 10));
    EXPECT_TRUE(frozen.slip(1, 3, 10));
    expectRanges(frozen, {{6, 6}, {5, 7}});
    EXPECT_FALSE(frozen.slip(2, 1, 10));
    EXPECT_FALSE(frozen.slip(1, INFINITY, 10));
}

TEST(EditOperations, RollMovesTheCut) {
    EditList list = listOf({piece(0, 5), piece(5, 10)});
    const double before = list.duration();
    EXPECT_TRUE(list.roll(0, 2, 10));
    expectRanges(list, {{0, 7}, {7, 10}});
    EXPECT_EQ(list.duration(), before);

    EXPECT_TRUE(list.roll(0, 10, 10));  // the later piece keeps about 0.1 s
    EXPECT_NEAR(list.segments[1].sourceEnd - list.segments[1].sourceStart, 0.1, 1e-6);
    EXPECT_NEAR(list.segments[0].sourceEnd, list.segments[1].sourceStart, 1e-12);

    EditList back = listOf({piece(0, 5), piece(5, 10)});
    EXPECT_TRUE(back.roll(0, -10, 10));
    EXPECT_NEAR(back.segments[0].sourceEnd, 0.1, 1e-6);

    // Each side moves by the edited offset at its own speed.
    EditList speeds = listOf({piece(0, 4, 2), piece(6, 10)});
    EXPECT_TRUE(speeds.roll(0, 0.5, 10));
    expectRanges(speeds, {{0, 5}, {6.5, 10}});

    EditList tooFew = listOf({piece(0, 5)});
    EXPECT_FALSE(tooFew.roll(0, 1, 10));
    EditList frozen = listOf({piece(0, 5), still(5, 1)});
    EXPECT_FALSE(frozen.roll(0, 1, 10));
    EXPECT_FALSE(list.roll(0, 0.00001, 10));
}

TEST(EditOperations, HoldAndSpeed) {
    EditList list = listOf({piece(0, 4), still(4, 2)});
    struct Speed {
        double asked;
        double stored;
    };
    for (const Speed& c : std::vector<Speed>{{20, 8}, {0, 0.1}, {-3, 0.1}, {0.1, 0.1}, {2.5, 2.5}, {NAN, 0.1}}) {
        list.setSpeed(c.asked, 0);
        EXPECT_EQ(list.segments[0].speed, c.stored) << c.asked;
    }
    list.setSpeed(3, 1);
    EXPECT_EQ(list.segments[1].speed, 1);
    list.setSpeed(3, 2);

    struct Hold {
        double asked;
        double stored;
    };
    for (const Hold& c : std::vector<Hold>{{0.01, 0.1}, {3, 3}, {-1, 0.1}, {NAN, 0.1}, {INFINITY, 0.1}}) {
        list.setHold(c.asked, 1);
        EXPECT_EQ(list.segments[1].hold, c.stored) << c.asked;
    }
    list.setHold(5, 0);
    EXPECT_EQ(list.segments[0].hold, 0);
}

TEST(EditOperations, MoveKeepsTheEntranceAtTheHead) {
    auto four = [] {
        EditList list = listOf({piece(0, 1), piece(1, 2), piece(2, 3), piece(3, 4)});
        list.segments[0].transition = TransitionKind::flip;
        list.segments[0].transitionDuration = 0.3;
        list.segments[2].transition = TransitionKind::push;
        return list;
    };
    auto order = [](const EditList& before, const EditList& after) {
        std::vector<int> out;
        for (const auto& s : after.segments)
            for (size_t i = 0; i < before.segments.size(); ++i)
                if (before.segments[i].id == s.id) out.push_back(int(i));
        return out;
    };
    struct Case {
        int from;
        int to;
        std::vector<int> order;
    };
    for (const Case& c : std::vector<Case>{{2, 2, {0, 1, 2, 3}},
                                           {2, 3, {0, 1, 2, 3}},
                                           {2, 5, {0, 1, 2, 3}},
                                           {4, 0, {0, 1, 2, 3}},
                                           {2, -1, {0, 1, 2, 3}},
                                           {2, 4, {0, 1, 3, 2}},
                                           {1, 3, {0, 2, 1, 3}},
                                           {2, 0, {2, 0, 1, 3}}}) {
        EditList before = four(), list = before;
        list.move(c.from, c.to);
        EXPECT_EQ(order(before, list), c.order) << c.from << " -> " << c.to;
    }

    EditList before = four(), list = before;
    list.move(2, 0);  // the moved piece takes over the entrance; the old head keeps its own
    EXPECT_EQ(list.segments[0].transition, TransitionKind::flip);
    EXPECT_EQ(list.segments[0].transitionDuration, 0.3);
    EXPECT_EQ(list.segments[1].transition, TransitionKind::flip);

    list = before;
    list.move(0, 2);  // the head leaves without it; the new head gets it
    EXPECT_EQ(order(before, list), (std::vector<int>{1, 0, 2, 3}));
    EXPECT_EQ(list.segments[0].transition, TransitionKind::flip);
    EXPECT_EQ(list.segments[0].transitionDuration, 0.3);
    EXPECT_EQ(list.segments[1].transition, std::nullopt);
    EXPECT_EQ(list.segments[1].transitionDuration, std::nullopt);
}

TEST(EditOperations, FreezeFrame) {
    struct Case {
        const char* name;
        double at;
        double seconds;
        size_t index;
        double source;
        size_t count;
    };
    const std::vector<Case> cases = {
        {"inside a piece: split and inserted between", 5, 1, 1, 5, 4},
        {"0.03 s in: after the whole piece", 10.03, 1, 2, 20.03, 3},
        {"0.07 s before a cut: no sliver is split off", 9.93, 1, 1, 9.93, 3},
        {"exactly at a cut: before the later piece", 10, 1, 1, 20, 3},
        {"at the start", 0, 1, 0, 0, 3},
        {"past the end: appended, last frame", 50, 2, 2, 30, 3},
        {"short hold", 5, 0.01, 1, 5, 4},
    };
    for (const auto& c : cases) {
        EditList list = listOf({piece(0, 10), piece(20, 30)});
        list.freeze(c.at, c.seconds);
        ASSERT_EQ(list.segments.size(), c.count) << c.name;
        const EditSegment& f = list.segments[c.index];
        EXPECT_TRUE(f.freeze) << c.name;
        EXPECT_NEAR(f.sourceStart, c.source, 1e-9) << c.name;
        EXPECT_EQ(f.sourceEnd, f.sourceStart) << c.name;
        EXPECT_EQ(f.hold, std::fmax(c.seconds, 0.1)) << c.name;
        EXPECT_EQ(f.speed, 1) << c.name;
        EXPECT_EQ(f.transition, std::nullopt) << c.name;
    }
    EditList empty;
    empty.freeze(3, 1);
    expectRanges(empty, {{0, 0}});

    EditList list = EditList::identity(10);
    list.freeze(NAN, 1);
    list.freeze(2, INFINITY);
    EXPECT_EQ(list.segments.size(), 1u);
}

TEST(EditOperations, RemoveSource) {
    EditList list = EditList::identity(10);
    list.segments[0].transition = TransitionKind::drop;
    const Uuid id = list.segments[0].id;
    list.removeSource({SourceSpan{3, 5}});
    expectRanges(list, {{0, 3}, {5, 10}});
    EXPECT_EQ(list.segments[0].id, id);
    EXPECT_EQ(list.segments[0].transition, TransitionKind::drop);
    EXPECT_NE(list.segments[1].id, id);
    EXPECT_EQ(list.segments[1].transition, std::nullopt);

    EditList all = listOf({piece(0, 4), piece(6, 10)});
    const EditList unchanged = all;
    all.removeSource({SourceSpan{0, 10}});
    EXPECT_EQ(all, unchanged);

    EditList sorted = listOf({piece(0, 10, 2), still(4, 1), piece(12, 20)});
    EditList unsorted = sorted;
    sorted.removeSource({SourceSpan{1, 2}, SourceSpan{4, 5}, SourceSpan{15, 16}});
    unsorted.removeSource({SourceSpan{15, 16}, SourceSpan{1, 2}, SourceSpan{4, 5}, SourceSpan{NAN, 3}});
    expectRanges(sorted, {{0, 1}, {2, 4}, {5, 10}, {4, 4}, {12, 15}, {16, 20}});
    ASSERT_EQ(unsorted.segments.size(), sorted.segments.size());
    for (size_t i = 0; i < sorted.segments.size(); ++i) {
        EXPECT_EQ(unsorted.segments[i].sourceStart, sorted.segments[i].sourceStart);
        EXPECT_EQ(unsorted.segments[i].sourceEnd, sorted.segments[i].sourceEnd);
        EXPECT_EQ(unsorted.segments[i].speed, sorted.segments[i].speed);
    }

    // Pieces of 0.02 s or less go, even the first, which still takes the identity with it.
    EditList tiny = EditList::identity(10);
    const Uuid tinyId = tiny.segments[0].id;
    tiny.removeSource({SourceSpan{0.02, 5}});
    expectRanges(tiny, {{5, 10}});
    EXPECT_NE(tiny.segments[0].id, tinyId);

    // Any record with a start and an end serves, as the analysis's pauses do.
    struct Pause {
        double start;
        double end;
    };
    EditList withShort = listOf({piece(0, 0.02), piece(1, 5)});
    withShort.removeSource(std::vector<Pause>{{2, 3}});
    expectRanges(withShort, {{1, 2}, {3, 5}});
}

// Whatever sequence of drags happens, the changed pieces stay inside the
// recording, at least the shortest length and off each other's source.
TEST(EditOperations, SlipRollAndTrimNeverOverlapOrShrinkTooFar) {
    constexpr double length = 30;
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> op(0, 2);
    std::uniform_real_distribution<double> offset(-6, 6);
    std::uniform_real_distribution<double> where(-2, length + 2);
    std::bernoulli_distribution coin(0.5);

    int changed = 0;
    for (int run = 0; run < 20; ++run) {
        EditList list = listOf({piece(12, 15), piece(0, 2, 2), still(13, 1), piece(20, 26, 0.5), piece(5, 9),
                                piece(26, 30)});
        std::uniform_int_distribution<int> index(0, int(list.segments.size()) - 1);
        for (int step = 0; step < 300; ++step) {
            const int i = index(rng);
            bool did = false;
            switch (op(rng)) {
                case 0: did = list.slip(i, offset(rng), length); break;
                case 1: did = list.roll(i, offset(rng), length); break;
                default:
                    did = list.trim(i, coin(rng) ? std::optional(where(rng)) : std::nullopt,
                                    coin(rng) ? std::optional(where(rng)) : std::nullopt, length);
            }
            changed += did;
            for (size_t a = 0; a < list.segments.size(); ++a) {
                const EditSegment& s = list.segments[a];
                if (s.freeze) continue;
                ASSERT_GE(s.sourceEnd - s.sourceStart, 0.1 - 1e-9) << "run " << run << " step " << step;
                ASSERT_GE(s.sourceStart, -1e-9);
                ASSERT_LE(s.sourceEnd, length + 1e-9);
                for (size_t b = a + 1; b < list.segments.size(); ++b) {
                    const EditSegment& o = list.segments[b];
                    if (o.freeze) continue;
                    ASSERT_FALSE(s.sourceStart < o.sourceEnd - 1e-6 && s.sourceEnd - 1e-6 > o.sourceStart)
                        << "run " << run << " step " << step << ": " << a << " and " << b << " overlap";
                }
            }
        }
    }
    EXPECT_GT(changed, 1000);  // the drags mostly did something
}
