// The recording ranges an edited range of the cut shows.
#include <gtest/gtest.h>

#include "OstrelKit/timeline/EditList.h"

using namespace ostrel;

TEST(EditListRanges, SourceRangesOfAnEditedSpan) {
    // Edited 0..2 plays 0..2 s, 2..4 plays 4..8 s at double speed, 4..5 holds
    // the frame at 9 s, 5..6 plays 10..11 s.
    EditList list;
    list.segments = {EditSegment::make(0, 2), EditSegment::make(4, 8, 2), EditSegment::make(9, 9, 1, true, 1),
                     EditSegment::make(10, 11)};
    struct Case {
        double from, to;
        std::vector<SourceSpan> ranges;
    };
    const Case cases[] = {
        {2.5, 3.5, {{5, 7}}},              // one edited second at speed 2: two recorded
        {4, 5, {}},                        // only the held frame
        {1, 3, {{1, 2}, {4, 6}}},          // across a cut
        {1.995, 3, {{4, 6}}},              // 0.005 s of a piece is nothing
        {3.5, 5.5, {{7, 8}, {10, 10.5}}},  // across the hold
        {-1, 10, {{0, 2}, {4, 8}, {10, 11}}},
    };
    for (const Case& c : cases) {
        const auto got = list.sourceRanges(c.from, c.to);
        ASSERT_EQ(got.size(), c.ranges.size()) << c.from;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].start, c.ranges[i].start, 1e-9) << c.from;
            EXPECT_NEAR(got[i].end, c.ranges[i].end, 1e-9) << c.from;
        }
    }
    // Cutting what they name takes that edited span out.
    EditList cut = list;
    cut.removeSource(list.sourceRanges(2.5, 3.5));
    EXPECT_NEAR(cut.duration(), list.duration() - 1, 1e-9);
}
