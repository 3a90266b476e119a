// The Shadow and Glow sections' rules: the switches' start values, which
// tint chip a colour selects, what chips write, and what a hover previews.
#include <gtest/gtest.h>

#include "../../model/ModelTestKit.h"
#include "NimbaloApp/inspector/scene/DeviceShadowSectionRules.h"

namespace nimbalo {
namespace {

using ostrel::Style;
using ShadowRules = DeviceShadowSectionRules;

struct ShadowRig : test::ModelRig {
    ShadowRules rules{m(), f()};
    void look(const std::function<void(Style&)>& change) { m().updateStyle(change); }
};

TEST(DeviceShadow, TheSwitchStartsAtTheRestingOpacity) {
    ShadowRig r;
    r.look([](Style& s) { s.shadowOpacity = 0; });
    EXPECT_FALSE(r.rules.shadowSwitch().get());
    r.rules.shadowSwitch().set(true);
    EXPECT_FLOAT_EQ(r.m().style().shadowOpacity, 0.75f);
    r.rules.shadowSwitch().set(false);
    EXPECT_EQ(r.m().style().shadowOpacity, 0);
}

TEST(DeviceShadow, ATintSelectsTheChipWithinThreeHundredths) {
    struct Case {
        bool tinted;
        ostrel::Rgb tint;
        int chip;
    };
    const Case cases[] = {
        {false, {1.0f, 0.35f, 0.65f}, ShadowRules::kBackgroundChip},
        {true, {0.99f, 0.36f, 0.65f}, 3},  // 0.02 off Pink Glow
        {true, {0.98f, 0.37f, 0.65f}, ShadowRules::kNoChip},  // 0.04 off
        {true, {1, 1, 1}, 5},
        {true, {0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        ShadowRig r;
        r.look([&](Style& s) {
            s.shadowTinted = c.tinted;
            s.shadowTint = c.tint;
        });
        EXPECT_EQ(r.rules.selectedTint(), c.chip) << c.tint.r << " " << c.tint.g;
    }
}

TEST(DeviceShadow, ChipsAndTheWellWriteTheTintThenTintedInThatOrder) {
    ShadowRig r;
    std::vector<Style> writes;
    r.m().onFieldWritten([&](ModelField field, const void*) {
        if (field == ModelField::style) writes.push_back(r.m().style());
    });
    r.rules.chooseTint(1);
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].shadowTint, (ostrel::Rgb{0.2f, 0.55f, 1.0f}));
    EXPECT_FALSE(writes[0].shadowTinted);
    EXPECT_TRUE(writes[1].shadowTinted);
    r.rules.tintWell().set(QColor::fromRgbF(1, 1, 1));
    EXPECT_EQ(r.rules.selectedTint(), 5);
    EXPECT_EQ(r.rules.backgroundChip(), QColor::fromRgbF(0.1f, 0.1f, 0.12f));
    r.rules.chooseBackgroundTint();
    EXPECT_EQ(r.rules.selectedTint(), ShadowRules::kBackgroundChip);
    EXPECT_NEAR(r.rules.backgroundChip().blueF(), r.m().color2().blue, 0.01);
}

TEST(DeviceShadow, HoveredChipsPreviewUnderTheirNames) {
    ShadowRig r;
    const Style committed = r.m().style();
    r.rules.previewTint(ShadowRules::kBackgroundChip);
    EXPECT_EQ(r.f().hover.livePreviewName(), "Shadow From the Background");
    r.rules.previewTint(3);
    EXPECT_EQ(r.f().hover.livePreviewName(), "Pink Glow");
    EXPECT_TRUE(r.preview->style.shadowTinted);
    EXPECT_EQ(r.preview->style.shadowTint, (ostrel::Rgb{1.0f, 0.35f, 0.65f}));
    EXPECT_EQ(r.m().style(), committed);
    r.rules.previewTint(std::nullopt);
    EXPECT_EQ(r.preview->style, committed);
}

TEST(DeviceGlow, TurningOnTakesTheRecordingsAccentOnlyWhenThereIsOne) {
    const ostrel::Rgb accent{0.1f, 0.8f, 0.3f};
    for (const bool withAccent : {true, false}) {
        test::ModelRig r;
        ShadowRules rules(r.m(), r.f(), [&] { return withAccent ? std::optional(accent) : std::nullopt; });
        const ostrel::Rgb before = r.m().style().glowColor;
        rules.glowSwitch().set(true);
        EXPECT_FLOAT_EQ(r.m().style().glow, 0.6f);
        EXPECT_EQ(r.m().style().glowColor, withAccent ? accent : before);
        rules.glowSwitch().set(false);
        EXPECT_EQ(r.m().style().glow, 0);
    }
}

}  // namespace
}  // namespace nimbalo
