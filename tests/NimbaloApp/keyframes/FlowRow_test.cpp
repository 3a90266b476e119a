#include <gtest/gtest.h>

#include "NimbaloApp/keyframes/FlowRow.h"

namespace nimbalo {
namespace flow_row_test {

TEST(FlowRow, WrapsItemsThatCrossTheWidth) {
    const std::vector<QSizeF> chips{{40, 18}, {40, 20}, {40, 18}};
    const auto lines = FlowRow::arrange(chips, 90, 5);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].items, (std::vector<std::pair<size_t, double>>{{0, 0}, {1, 45}}));
    EXPECT_DOUBLE_EQ(lines[0].width, 85);
    EXPECT_DOUBLE_EQ(lines[0].height, 20);
    EXPECT_DOUBLE_EQ(lines[1].y, 25);
    EXPECT_EQ(lines[1].items, (std::vector<std::pair<size_t, double>>{{2, 0}}));
    EXPECT_EQ(FlowRow::size(chips, 90, 5), QSizeF(90, 43));
    EXPECT_EQ(FlowRow::size(chips, std::nullopt, 5), QSizeF(130, 20));
}

TEST(FlowRow, AnItemWiderThanTheRowStaysAloneAndNothingIsEmpty) {
    const auto lines = FlowRow::arrange({{120, 10}, {20, 10}}, 90, 5);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].items.size(), 1u);
    EXPECT_DOUBLE_EQ(lines[0].width, 120);
    EXPECT_TRUE(FlowRow::arrange({}, 90, 5).empty());
    EXPECT_EQ(FlowRow::size({}, std::nullopt, 5), QSizeF(0, 0));
    EXPECT_EQ(FlowRow::size({}, 90, 5), QSizeF(90, 0));
}

}  // namespace flow_row_test
}  // namespace nimbalo
