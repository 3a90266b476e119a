// Which choice a segmented control, a menu, a tile grid or a swatch row
// marks, what a choice writes, and the colour rows' own rules.
#include <gtest/gtest.h>

#include <QColor>

#include <string>
#include <vector>

#include "NimbaloApp/inspector/MarkedValues.h"
#include "NimbaloApp/inspector/SwatchColors.h"
#include "support/VirtualScheduler.h"

namespace nimbalo {
namespace {

using ostrel::Rgb;

TEST(BlockChoices, AValueAmongNoChoicesMarksNoneAndEqualValuesAreMarkedTogether) {
    EXPECT_EQ(markedChoices<std::string>({"top", "middle", "bottom"}, "left"),
              (std::vector<bool>{false, false, false}));
    EXPECT_EQ(markedChoices<int>({1, 2, 1}, 1), (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(markedChoices<int>({}, 1).empty());
}

TEST(BlockChoices, ChoosingWritesTheValueEvenWhenItIsTheBoundOne) {
    int value = 7, writes = 0;
    Binding<int> counted([&] { return value; },
                         [&](const int& v) {
                             value = v;
                             ++writes;
                         });
    const ChoiceBinding choice = choiceBinding(counted, std::vector<int>{3, 7, 9});
    EXPECT_EQ(choice.marked(), (std::vector<bool>{false, true, false}));
    choice.choose(1);
    EXPECT_EQ(writes, 1);
    choice.choose(2);
    EXPECT_EQ(value, 9);
    choice.choose(5);  // past the end: nothing
    EXPECT_EQ(writes, 2);
}

TEST(BlockChoices, AHoverWithoutAnOwnerMakesNoReporter) {
    fakes::VirtualScheduler scheduler;
    EXPECT_FALSE(choiceHover<int>({1, 2}, {}, scheduler));
    std::vector<std::optional<int>> heard;
    ChoiceHover hover = choiceHover<int>(
        {1, 2}, [&](const std::optional<int>& v) { heard.push_back(v); }, scheduler);
    ASSERT_TRUE(hover);
    hover.changed(1, true);
    hover.changed(1, false);
    scheduler.advance(0.12);
    EXPECT_EQ(heard, (std::vector<std::optional<int>>{2, std::nullopt}));
}

TEST(SwatchColors, ARowOffersWhiteBlackThenThePreviewsColours) {
    EXPECT_EQ(SwatchColors::rowPalette({}), (std::vector<Rgb>{{1, 1, 1}, {0, 0, 0}}));
    EXPECT_EQ(SwatchColors::rowPalette({{0.2f, 0.4f, 0.6f}}),
              (std::vector<Rgb>{{1, 1, 1}, {0, 0, 0}, {0.2f, 0.4f, 0.6f}}));
    EXPECT_EQ(SwatchColors::chipName("Text colour", 0), "Text colour: white");
    EXPECT_EQ(SwatchColors::chipName("Text colour", 1), "Text colour: black");
    EXPECT_EQ(SwatchColors::chipName("Text colour", 4), "Text colour: from the video");
}

TEST(SwatchColors, AChipIsChosenStrictlyBelowASummedDifferenceOf0_03) {
    const Rgb chip{0.5f, 0.5f, 0.5f};
    EXPECT_TRUE(SwatchColors::matches(chip, chip));
    EXPECT_TRUE(SwatchColors::matches(chip, {0.51f, 0.49f, 0.505f}));   // 0.025
    EXPECT_FALSE(SwatchColors::matches(chip, {0.52f, 0.49f, 0.505f}));  // 0.035
    EXPECT_FALSE(SwatchColors::matches(chip, {0.5f, 0.5f, 0.54f}));
    EXPECT_FALSE(SwatchColors::matches({0, 0, 0}, {0.03f, 0, 0})) << "0.03 itself is not below 0.03";
    EXPECT_TRUE(SwatchColors::matches({0, 0, 0}, {0.0299f, 0, 0}));
}

TEST(SwatchColors, ScreenColoursGiveTheirSrgbChannelsAndWhiteWhenTheyHaveNone) {
    const Rgb back = SwatchColors::rgb(SwatchColors::color({0.25f, 0.5f, 0.75f}));
    EXPECT_NEAR(back.r, 0.25f, 1e-4);
    EXPECT_NEAR(back.g, 0.5f, 1e-4);
    EXPECT_NEAR(back.b, 0.75f, 1e-4);
    EXPECT_EQ(SwatchColors::rgb(QColor()), (Rgb{1, 1, 1}));
    EXPECT_EQ(SwatchColors::rgb(QColor::fromRgbF(1.5f, 0.2f, 0.2f)), (Rgb{1, 1, 1}));
    const Rgb hsv = SwatchColors::rgb(QColor::fromHsvF(0, 1, 1));
    EXPECT_NEAR(hsv.r, 1, 1e-4);
    EXPECT_NEAR(hsv.g, 0, 1e-4);
    EXPECT_EQ(SwatchColors::color({1, 0, 0}).alphaF(), 1.0f);
}

TEST(SwatchColors, ThePickedColoursStripShowsADashCirclesAndACapsuleForTwo) {
    using S = SwatchColors::Strip;
    EXPECT_EQ(SwatchColors::strip(0), (S{true, 0, false}));
    EXPECT_EQ(SwatchColors::strip(1), (S{false, 1, false}));
    EXPECT_EQ(SwatchColors::strip(2), (S{false, 2, true}));
    EXPECT_EQ(SwatchColors::strip(3), (S{false, 3, false}));
}

}  // namespace
}  // namespace nimbalo
