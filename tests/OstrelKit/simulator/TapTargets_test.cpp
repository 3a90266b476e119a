// What a tap hit: the control round a point among text lines, known
// controls, callout names and finding a text.
#include <gtest/gtest.h>

#include "OstrelKit/simulator/TapTargets.h"

using namespace ostrel;
using TapTargets::TextLine;

namespace tap_targets_test {

void expectRect(const std::optional<Rect>& got, const Rect& want) {
    ASSERT_TRUE(got);
    EXPECT_NEAR(got->x, want.x, 1e-12);
    EXPECT_NEAR(got->y, want.y, 1e-12);
    EXPECT_NEAR(got->width, want.width, 1e-12);
    EXPECT_NEAR(got->height, want.height, 1e-12);
}

}  // namespace tap_targets_test

using namespace tap_targets_test;

TEST(TapTargets, ATabBarGivesTheCellRoundTheTappedLabel) {
    // Four equal labels, their middles 0.25 apart.
    std::vector<TextLine> bar;
    for (int i = 0; i < 4; ++i) bar.push_back({{0.075 + 0.25 * i, 0.93, 0.1, 0.02}, "Tab " + std::to_string(i)});
    const auto got = TapTargets::control({0.63, 0.94}, bar, 0.5);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->text, "Tab 2");
    const double half = 0.125, pad = 0.8 * 0.02;
    expectRect(got->rect, {0.625 - half + 0.08 * half, 0.93 - pad, 2 * half - 0.16 * half, 0.02 + 2 * pad});
}

TEST(TapTargets, APointAwayFromEveryLineOnItsRowGivesAStrip) {
    const std::vector<TextLine> row = {{{0.05, 0.5, 0.2, 0.02}, "Left"}, {{0.7, 0.5, 0.2, 0.02}, "Right"}};
    const auto got = TapTargets::control({0.5, 0.51}, row, 2.0);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->text, "Left Right");
    const double side = 0.04 / 2.0, pad = 0.8 * 0.02;
    expectRect(got->rect, {0.03 - side, 0.5 - pad, 0.94 + 2 * side, 0.02 + 2 * pad});
    // Upright, the widened strip is clipped to the picture.
    expectRect(TapTargets::control({0.5, 0.51}, row, 0.5)->rect, {0.0, 0.5 - pad, 1.0, 0.02 + 2 * pad});
}

TEST(TapTargets, ATitleAndSubtitleAreOneBlock) {
    const std::vector<TextLine> stacked = {{{0.1, 0.3, 0.3, 0.03}, "Morning run"}, {{0.1, 0.335, 0.4, 0.02}, "5 km"}};
    const auto got = TapTargets::control({0.2, 0.31}, stacked, 1.0);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->text, "Morning run 5 km");
    const double pad = 0.8 * 0.03;
    expectRect(got->rect, {0.1 - 0.04, 0.3 - pad, 0.4 + 0.08, 0.055 + 2 * pad});

    const std::vector<TextLine> longer = {{{0.1, 0.3, 0.3, 0.03}, "Morning run by the river"},
                                          {{0.1, 0.335, 0.4, 0.02}, "5 km today"}};
    EXPECT_EQ(TapTargets::control({0.2, 0.31}, longer, 1.0)->text, "Morning run by the river");
    EXPECT_EQ(TapTargets::control({0.5, 0.9}, longer, 1.0), std::nullopt);
    EXPECT_EQ(TapTargets::control({0.5, 0.5}, {}, 1.0), std::nullopt);
}

TEST(TapTargets, CalloutNames) {
    const std::pair<std::optional<std::string>, std::optional<std::string>> cases[] = {
        {"Settings: Wi-Fi", "Settings"},
        {"userName", std::nullopt},
        {"FAQ", "FAQ"},
        {"Start", "Start"},
        {"snake_case", std::nullopt},
        {"one two three four five", std::nullopt},
        {"Add to list", "Add to list"},
        {std::string(27, 'a') + ", more", std::nullopt},
        {std::string(26, 'a') + ", more", std::string(26, 'a')},
        {";  Done \t,x", "Done"},
        {"42", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [text, name] : cases) EXPECT_EQ(TapTargets::calloutName(text), name) << text.value_or("(none)");
}

TEST(TapTargets, KnownControlsWithinAHundredth) {
    const std::vector<KnownControl> among = {{{0.01, 0.5}, {0, 0, 1, 1}, "Edge"},
                                             {{0.509, 0.5}, {0, 0, 1, 1}, "Far"},
                                             {{0.505, 0.5}, {0, 0, 1, 1}, "Near"}};
    EXPECT_EQ(TapTargets::known({0, 0.5}, among), std::nullopt);
    EXPECT_EQ(TapTargets::known({0.5, 0.5}, among)->label, "Near");
    EXPECT_EQ(TapTargets::known({0.5, 0.51}, among), std::nullopt);
}

TEST(TapTargets, FindsTextWhateverItsCaseAccentsAndLines) {
    EXPECT_EQ(TapTargets::comparable("  Wi-Fi, Café!  "), "wi fi cafe");
    const std::vector<TextLine> lines = {{{0.1, 0.2, 0.3, 0.02}, "Network: WI-FI"},
                                         {{0.1, 0.5, 0.3, 0.02}, "Résumé your"},
                                         {{0.1, 0.525, 0.3, 0.02}, "morning"},
                                         {{0.1, 0.55, 0.3, 0.02}, "run"}};
    expectRect(TapTargets::find("wi fi", lines, 1.0), {0.06, 0.2 - 0.016, 0.38, 0.02 + 0.032});
    expectRect(TapTargets::find("resume your morning run", lines, 1.0), {0.06, 0.5 - 0.04, 0.38, 0.07 + 0.08});
    EXPECT_EQ(TapTargets::find("nowhere", lines, 1.0), std::nullopt);
    EXPECT_EQ(TapTargets::find("--", lines, 1.0), std::nullopt);
}
