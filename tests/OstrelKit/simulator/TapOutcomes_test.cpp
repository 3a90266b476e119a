// Where a screen changed after a tap, on the 36 x 54 grid of luminance.
#include <gtest/gtest.h>

#include <QImage>

#include "OstrelKit/simulator/TapOutcomes.h"

using namespace ostrel;

namespace tap_outcomes_test {

// Three pixels a cell, so each cell's 3 x 3 sample is its own pixels.
QImage grey() {
    QImage image(TapOutcomes::columns * 3, TapOutcomes::rows * 3, QImage::Format_ARGB32);
    image.fill(QColor(128, 128, 128));
    return image;
}

QImage withCells(const std::vector<std::pair<int, int>>& cells) {
    QImage image = grey();
    for (const auto& [c, r] : cells)
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) image.setPixelColor(c * 3 + x, r * 3 + y, Qt::white);
    return image;
}

std::vector<std::pair<int, int>> block(int c, int r, int w, int h) {
    std::vector<std::pair<int, int>> out;
    for (int y = r; y < r + h; ++y)
        for (int x = c; x < c + w; ++x) out.emplace_back(x, y);
    return out;
}

}  // namespace tap_outcomes_test

using namespace tap_outcomes_test;

TEST(TapOutcomes, FindsTheBoxOfTheChange) {
    EXPECT_EQ(TapOutcomes::changed(grey(), {grey()}), std::nullopt);
    EXPECT_EQ(TapOutcomes::changed(grey(), {withCells(block(3, 7, 19, 1))}), std::nullopt);

    const auto found = TapOutcomes::changed(grey(), {withCells(block(10, 20, 5, 4))});
    EXPECT_EQ(found, (TapOutcomes::Changed{{10.0 / 36, 20.0 / 54, 5.0 / 36, 4.0 / 54}, 20.0 / 1944}));

    std::vector<std::pair<int, int>> diagonal;
    for (int i = 0; i < 20; ++i) diagonal.emplace_back(i, i);
    EXPECT_EQ(TapOutcomes::changed(grey(), {withCells(diagonal)}), std::nullopt);

    auto both = block(2, 1, 5, 4);
    const auto low = block(2, 45, 5, 4);
    both.insert(both.end(), low.begin(), low.end());
    EXPECT_EQ(TapOutcomes::changed(grey(), {withCells(both)})->rect, (Rect{2.0 / 36, 1.0 / 54, 5.0 / 36, 48.0 / 54}));
}

TEST(TapOutcomes, MarksAddUpOverPicturesAndUnreadableOnesAreLeftOut) {
    const auto found = TapOutcomes::changed(grey(), {withCells(block(10, 20, 5, 2)), QImage(), withCells(block(10, 22, 5, 2))});
    EXPECT_EQ(found, (TapOutcomes::Changed{{10.0 / 36, 20.0 / 54, 5.0 / 36, 4.0 / 54}, 20.0 / 1944}));
    EXPECT_EQ(TapOutcomes::changed(QImage(), {withCells(block(0, 0, 10, 10))}), std::nullopt);
    EXPECT_EQ(TapOutcomes::changed(grey(), {QImage()}), std::nullopt);
}

TEST(TapOutcomes, LeavingTheView) {
    const Rect view{1, 0, 10, 1};
    EXPECT_FALSE(TapOutcomes::leavesOut({2, 0, 3, 1}, view));
    EXPECT_TRUE(TapOutcomes::leavesOut({0, 0, 3, 1}, view));   // exactly a third outside
    EXPECT_FALSE(TapOutcomes::leavesOut({0, 0, 4, 1}, view));  // a quarter outside
    EXPECT_FALSE(TapOutcomes::leavesOut({0.5, 0, 0, 1}, view));
    EXPECT_TRUE(TapOutcomes::leavesOut({20, 5, 1, 1}, view));
}
