// The arrow keys of tile grids and segment strips, and which choice takes Tab.
#include <gtest/gtest.h>

#include <Qt>

#include "NimbaloApp/kit/ChoiceKeys.h"

namespace nimbalo {
namespace {

using ChoiceKeys::Arrow;

TEST(ChoiceKeys, ArrowsMoveInReadingOrderAndByRowsAndStopAtTheEdges) {
    struct Case {
        size_t from;
        size_t count;
        int columns;
        Arrow arrow;
        std::optional<size_t> to;
    };
    const Case cases[] = {
        // 12 gradient tiles, 6 wide
        {0, 12, 6, Arrow::right, 1},
        {5, 12, 6, Arrow::right, 6},  // on to the next row
        {6, 12, 6, Arrow::left, 5},
        {0, 12, 6, Arrow::left, std::nullopt},
        {11, 12, 6, Arrow::right, std::nullopt},
        {2, 12, 6, Arrow::down, 8},
        {8, 12, 6, Arrow::up, 2},
        {2, 12, 6, Arrow::up, std::nullopt},
        // 7 desks, 3 wide: the last row holds one
        {4, 7, 3, Arrow::down, std::nullopt},
        {3, 7, 3, Arrow::down, 6},
        // a strip of four segments is one row
        {1, 4, 4, Arrow::down, std::nullopt},
        {3, 4, 4, Arrow::left, 2},
        // nothing to move in
        {0, 0, 3, Arrow::right, std::nullopt},
        {0, 1, 0, Arrow::down, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChoiceKeys::step(c.from, c.count, c.columns, c.arrow), c.to)
            << c.from << " of " << c.count << " by " << c.columns << " arrow " << int(c.arrow);
}

TEST(ChoiceKeys, OnlyTheArrowsMove) {
    EXPECT_EQ(ChoiceKeys::arrowOf(Qt::Key_Left), Arrow::left);
    EXPECT_EQ(ChoiceKeys::arrowOf(Qt::Key_Down), Arrow::down);
    EXPECT_EQ(ChoiceKeys::arrowOf(Qt::Key_Space), std::nullopt);
    EXPECT_EQ(ChoiceKeys::arrowOf(Qt::Key_Tab), std::nullopt);
}

TEST(ChoiceKeys, TabEntersAtTheMarkedChoiceElseTheLastFocusedElseTheFirst) {
    EXPECT_EQ(ChoiceKeys::tabStop({false, false, true}, 0), 2u);
    EXPECT_EQ(ChoiceKeys::tabStop({false, false, false}, 1), 1u);
    EXPECT_EQ(ChoiceKeys::tabStop({false, false}, 5), 0u);  // a stale index
    EXPECT_EQ(ChoiceKeys::tabStop({}, std::nullopt), 0u);
}

}  // namespace
}  // namespace nimbalo
