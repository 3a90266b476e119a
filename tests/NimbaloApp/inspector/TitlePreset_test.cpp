// Title presets: which role a title reads as, and what applying one changes.
#include <gtest/gtest.h>

#include "NimbaloApp/inspector/TitlePreset.h"

namespace nimbalo {
namespace {

using ostrel::Title;
using ostrel::TitleBackground;
using ostrel::TitleWeight;

Title presetStyled(TitleWeight weight, float size, TitleBackground background) {
    Title t;
    t.weight = weight;
    t.size = size;
    t.background = background;
    return t;
}

TEST(TitlePreset, FiveRolesInTheirOrder) {
    std::vector<std::string> names;
    for (const auto& p : TitlePreset::all()) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Headline", "Big Statement", "Subtitle", "Caption", "Label"}));
}

TEST(TitlePreset, ATitleReadsAsTheFirstRoleThatAcceptsIt) {
    EXPECT_EQ(TitlePreset::shownName(Title{}), "Headline");
    struct Case {
        TitleWeight weight;
        float size;
        TitleBackground background;
        std::string shown;
    };
    const std::vector<Case> cases{
        {TitleWeight::bold, 0.0765f, TitleBackground::none, "Headline"},
        {TitleWeight::bold, 0.078f, TitleBackground::none, "Custom"},
        {TitleWeight::heavy, 0.121f, TitleBackground::none, "Big Statement"},
        {TitleWeight::regular, 0.045f, TitleBackground::none, "Subtitle"},
        {TitleWeight::regular, 0.035f, TitleBackground::pill, "Caption"},
        {TitleWeight::heavy, 0.035f, TitleBackground::pill, "Caption"},
        {TitleWeight::regular, 0.04f, TitleBackground::box, "Label"},
        {TitleWeight::bold, 0.035f, TitleBackground::box, "Custom"},
        {TitleWeight::bold, 0.075f, TitleBackground::pill, "Custom"},
        {TitleWeight::medium, 0.075f, TitleBackground::none, "Custom"},
        {TitleWeight::medium, 0.045f, TitleBackground::none, "Custom"},
        {TitleWeight::medium, 0.12f, TitleBackground::none, "Custom"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TitlePreset::shownName(presetStyled(c.weight, c.size, c.background)), c.shown)
            << int(c.weight) << " " << c.size << " " << int(c.background);
    EXPECT_EQ(TitlePreset::matching(presetStyled(TitleWeight::medium, 0.075f, TitleBackground::none)), nullptr);
}

TEST(TitlePreset, EachRoleMatchesWhatItMadeAndTouchesOnlyItsFourFields) {
    Title before;
    before.text = "Launch day";
    before.font = "Avenir";
    before.weight = TitleWeight::medium;
    before.size = 0.09f;
    before.background = TitleBackground::box;
    before.x = 0.3f;
    before.color = {1, 0, 0};
    before.start = 4;
    for (const auto& preset : TitlePreset::all()) {
        Title t = before;
        preset.apply(t);
        ASSERT_NE(TitlePreset::matching(t), nullptr) << preset.name;
        EXPECT_EQ(TitlePreset::matching(t)->name, preset.name);
        Title rest = t;
        rest.weight = before.weight;
        rest.size = before.size;
        rest.background = before.background;
        rest.shadow = before.shadow;
        EXPECT_EQ(rest, before) << preset.name;
        Title again = t;
        preset.apply(again);
        EXPECT_EQ(again, t) << preset.name;
    }
}

TEST(TitlePreset, CaptionDropsTheShadowAndHeadlineBringsItBackWithoutThePill) {
    Title t;
    ASSERT_TRUE(t.shadow);
    TitlePreset::all()[3].apply(t);
    EXPECT_FALSE(t.shadow);
    EXPECT_EQ(t.background, TitleBackground::pill);
    EXPECT_EQ(t.weight, TitleWeight::semibold);
    TitlePreset::all()[0].apply(t);
    EXPECT_TRUE(t.shadow);
    EXPECT_EQ(t.background, TitleBackground::none);
    EXPECT_EQ(t.weight, TitleWeight::bold);
    EXPECT_FLOAT_EQ(t.size, 0.075f);
}

}  // namespace
}  // namespace nimbalo
