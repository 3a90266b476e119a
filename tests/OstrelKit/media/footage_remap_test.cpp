// Moving the cut, the touches and the blurred regions across a change of the
// footage's clips: reordered, removed, added and shortened clips.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/media/FootageRemap.h"
#include "support/EditSegments.h"

using namespace ostrel;

namespace {

// Footage of clips with these lengths.
Footage clips(std::vector<double> lengths) {
    Footage f;
    for (size_t i = 0; i < lengths.size(); ++i)
        f.clips.push_back({"clip" + std::to_string(i) + ".mov", lengths[i], 0});
    return f;
}

FootageRemap remap(std::vector<double> old, std::vector<double> now, std::vector<std::optional<int>> sources) {
    return FootageRemap(clips(std::move(old)), clips(std::move(now)), sources);
}

// Clip A is 5 s long, clip B 3 s.
FootageRemap swapped() { return remap({5, 3}, {3, 5}, {1, 0}); }
FootageRemap withoutB() { return remap({5, 3}, {5}, {0}); }

Censor region(double start, double end, bool whole = false) {
    Censor c;
    c.rect = {0.1f, 0.2f, 0.3f, 0.4f};
    c.start = start;
    c.end = end;
    c.label = "card";
    c.wholeVideo = whole;
    return c;
}

}  // namespace

TEST(FootageRemap, Construction) {
    FootageRemap r = remap({5, 3, 2}, {3, 5, 4, 1}, {1, 0, std::nullopt, 7});
    EXPECT_EQ(r.oldStarts, (std::vector<double>{0, 5, 8}));
    EXPECT_EQ(r.newStarts, (std::vector<double>{0, 3, 8, 12}));
    EXPECT_EQ(r.target, (std::vector<std::optional<int>>{1, 0, std::nullopt}));
    EXPECT_EQ(r.fresh, (std::vector<int>{2}));

    FootageRemap twice = remap({5}, {5, 5}, {0, 0});  // the last one wins
    EXPECT_EQ(twice.target, (std::vector<std::optional<int>>{1}));
    FootageRemap negative = remap({5}, {5}, {-1});
    EXPECT_EQ(negative.target, (std::vector<std::optional<int>>{std::nullopt}));
    EXPECT_TRUE(negative.fresh.empty());
}

TEST(FootageRemap, MapTimes) {
    struct Case {
        const char* name;
        FootageRemap remap;
        double t;
        std::optional<double> mapped;
    };
    FootageRemap shorterA = remap({5, 3}, {3, 3}, {0, 1});
    const std::vector<Case> cases = {
        {"in A, now second", swapped(), 1, 4},
        {"in B, now first", swapped(), 6, 1},
        {"the very end of the last clip", swapped(), 8, 3},
        {"the end within 1e-6", swapped(), 8 + 5e-7, 3 + 5e-7},
        {"past the end", swapped(), 8.1, std::nullopt},
        {"before the start", swapped(), -0.5, std::nullopt},
        {"in a removed clip", withoutB(), 6, std::nullopt},
        {"past a shortened clip", shorterA, 4, std::nullopt},
        {"at a shortened clip's new end", shorterA, 3, 3},
        {"after a shortened clip", shorterA, 6, 4},
    };
    for (const auto& c : cases) {
        auto got = c.remap.map(c.t);
        ASSERT_EQ(got.has_value(), c.mapped.has_value()) << c.name;
        if (got) {
            EXPECT_NEAR(*got, *c.mapped, 1e-12) << c.name;
        }
    }
}

TEST(FootageRemap, ReorderedClipsCutTheSegmentAndSortIt) {
    EditList list = listOf({piece(1, 7, 2)});
    list.segments[0].transition = TransitionKind::flip;
    list.exit = TransitionKind::slide;
    const Uuid id = list.segments[0].id;

    EditList out = swapped().edits(list);
    ASSERT_EQ(out.segments.size(), 2u);
    EXPECT_EQ(out.segments[0].sourceStart, 0);  // from B, sorted first
    EXPECT_EQ(out.segments[0].sourceEnd, 2);
    EXPECT_NE(out.segments[0].id, id);
    EXPECT_EQ(out.segments[0].transition, std::nullopt);
    EXPECT_EQ(out.segments[0].speed, 2);
    EXPECT_EQ(out.segments[1].sourceStart, 4);  // from A, keeps the identity
    EXPECT_EQ(out.segments[1].sourceEnd, 8);
    EXPECT_EQ(out.segments[1].id, id);
    EXPECT_EQ(out.segments[1].transition, TransitionKind::flip);
    EXPECT_EQ(out.exit, TransitionKind::slide);
}

TEST(FootageRemap, RemovedAddedAndShortenedClips) {
    struct Case {
        const char* name;
        FootageRemap remap;
        std::vector<EditSegment> segments;
        std::vector<std::pair<double, double>> ranges;
    };
    const std::vector<Case> cases = {
        {"removed: a segment across the boundary keeps its A part", withoutB(), {piece(1, 7), piece(6, 7)}, {{1, 5}}},
        {"added at the end: a whole new segment", remap({5, 3}, {5, 3, 4}, {0, 1, std::nullopt}),
         {piece(2, 3)}, {{2, 3}, {8, 12}}},
        {"shortened: cut at the new length, 0.01 s pieces dropped", remap({5, 3}, {3, 3}, {0, 1}),
         {piece(1, 4), piece(2.995, 5), piece(6, 7)}, {{1, 3}, {4, 5}}},
        {"frozen pieces follow their frame and sort first", swapped(), {piece(5, 7), still(1, 2), still(5, 1)},
         {{0, 0}, {0, 2}, {4, 4}}},
        {"a frozen frame in a removed clip goes", withoutB(), {piece(0, 2), still(6, 1)}, {{0, 2}}},
        {"nothing left and nothing added: the first clip whole", withoutB(), {piece(5.5, 7), still(6, 1)}, {{0, 5}}},
    };
    for (const auto& c : cases) {
        EditList out = c.remap.edits(listOf(c.segments));
        ASSERT_EQ(out.segments.size(), c.ranges.size()) << c.name;
        for (size_t i = 0; i < c.ranges.size(); ++i) {
            EXPECT_NEAR(out.segments[i].sourceStart, c.ranges[i].first, 1e-12) << c.name << " #" << i;
            EXPECT_NEAR(out.segments[i].sourceEnd, c.ranges[i].second, 1e-12) << c.name << " #" << i;
        }
    }
    EditList none = remap({5}, {}, {}).edits(listOf({piece(0, 5)}));
    ASSERT_EQ(none.segments.size(), 1u);
    EXPECT_EQ(none.segments[0].sourceEnd, 0.1);
}

TEST(FootageRemap, Touches) {
    TouchSet touches;
    touches.indicatorRadius = 0.05f;
    touches.source = TouchSource::detected;
    touches.tracks = {
        TouchTrack{{{1, 0.1f, 0.1f}, {4.5f, 0.2f, 0.2f}, {6, 0.3f, 0.3f}}},
        TouchTrack{{{6, 0.4f, 0.4f}, {7, 0.5f, 0.5f}}},  // only in B
    };
    touches.pointer = PointerPath{TouchTrack{{{7.5f, 0.5f, 0.5f}}}, 800, 1.5f};

    TouchSet out = withoutB().touches(touches);
    ASSERT_EQ(out.tracks.size(), 1u);
    EXPECT_EQ(out.tracks[0].points, (std::vector<TouchPoint>{{1, 0.1f, 0.1f}, {4.5f, 0.2f, 0.2f}}));
    EXPECT_EQ(out.pointer, std::nullopt);
    EXPECT_EQ(out.indicatorRadius, 0.05f);
    EXPECT_EQ(out.source, TouchSource::detected);

    // A shorter A drops the touch beyond its new length.
    out = remap({5, 3}, {3, 3}, {0, 1}).touches(touches);
    ASSERT_EQ(out.tracks.size(), 2u);
    EXPECT_EQ(out.tracks[0].points, (std::vector<TouchPoint>{{1, 0.1f, 0.1f}, {4, 0.3f, 0.3f}}));
    ASSERT_TRUE(out.pointer);
    EXPECT_EQ(out.pointer->path.points, (std::vector<TouchPoint>{{5.5f, 0.5f, 0.5f}}));
    EXPECT_EQ(out.pointer->height, 800);
    EXPECT_EQ(out.pointer->scale, 1.5f);
}

TEST(FootageRemap, BlurredRegions) {
    const std::vector<Censor> regions = {
        region(1, 2),        // inside A
        region(4, 6.5),      // ends in the removed clip: keeps its length
        region(4.99, 5.0),   // never shorter than 0.05 s
        region(6, 7),        // only in B: dropped
        region(6, 7, true),  // the whole video: unchanged
    };
    std::vector<Censor> out = withoutB().censors(regions);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].start, 1);
    EXPECT_NEAR(out[0].end, 1.9999, 1e-12);  // found from a probe just inside the end
    EXPECT_EQ(out[1].start, 4);
    EXPECT_EQ(out[1].end, 6.5);
    EXPECT_EQ(out[2].start, 4.99);
    EXPECT_NEAR(out[2].end, 5.04, 1e-12);
    EXPECT_EQ(out[3], regions[4]);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(out[i].id, regions[i].id);
        EXPECT_EQ(out[i].rect, regions[i].rect);
        EXPECT_EQ(out[i].label, "card");
    }

    // Across reordered clips the end follows its own clip.
    std::vector<Censor> moved = swapped().censors({region(4, 6)});
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].start, 7);
    EXPECT_NEAR(moved[0].end, 7.05, 1e-12);  // the probe lands in B, now before A
}
