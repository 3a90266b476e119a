// Sections as the user meets them: the header opens and closes, the switch
// turns the feature on and off, and the flag shows alike in every window.
#include <gtest/gtest.h>

#include "../WidgetApp.h"

#include <QVariant>

#include "BlocksEvents.h"
#include "BlocksRig.h"
#include "NimbaloApp/inspector/widgets/InspectorGroupHeader.h"
#include "NimbaloApp/inspector/widgets/InspectorRow.h"
#include "NimbaloApp/inspector/widgets/InspectorSection.h"
#include "NimbaloApp/inspector/widgets/InspectorSwitchSection.h"
#include "NimbaloApp/inspector/widgets/InspectorToggle.h"
#include "support/EventPump.h"

namespace nimbalo {
namespace {

using blocks::clickAt;
using blocks::SettingsFile;

class SectionWidget : public ::testing::Test {
protected:
    void SetUp() override { ensureWidgetApplication(); }

    // A section with one row, laid out at the panel's width.
    static std::unique_ptr<InspectorSection> section(Defaults* d, InspectorSection::Options o,
                                                     const QString& title = QStringLiteral("Background")) {
        auto s = std::make_unique<InspectorSection>(title, d, std::move(o));
        s->addRow(new InspectorRow(QStringLiteral("Blur"), nullptr));
        s->resize(340, s->sizeHint().height());
        return s;
    }
    // A click on the header's title, away from its buttons.
    static void clickTitle(InspectorSection& s) { clickAt(s.header(), QPoint(10, s.header()->height() / 2)); }

    blocks::SetReduceMotion still{true};
};

TEST_F(SectionWidget, TwoHeaderClicksRestoreTheStateAndWriteTheKey) {
    SettingsFile s("header");
    auto sec = section(s.get(), InspectorSection::Options().withMotion(&still));
    EXPECT_TRUE(sec->isOpen());
    EXPECT_FALSE(sec->content()->isHidden());
    EXPECT_EQ(sec->chevron()->accessibleName(), "Hide Background settings");

    clickTitle(*sec);
    EXPECT_FALSE(sec->isOpen());
    EXPECT_TRUE(sec->content()->isHidden());
    EXPECT_EQ(sec->chevron()->accessibleName(), "Show Background settings");
    EXPECT_EQ(sec->chevron()->angle(), 0);

    sec->chevron()->click();  // the chevron is part of the header: one toggle
    EXPECT_TRUE(sec->isOpen());
    EXPECT_EQ(sec->chevron()->angle(), 90) << "with less motion the chevron turns at once";
    EXPECT_EQ(s.defaults->object("inspector.collapsed.Background"), QVariant(false));
}

TEST_F(SectionWidget, AHeaderClickOnASwitchedOffSectionSwitchesItOnAndExpandsIt) {
    SettingsFile s("off");
    s.defaults->set("inspector.collapsed.Background", true);
    bool on = false;
    auto sec = section(s.get(), InspectorSection::Options().withSwitch(Binding<bool>::variable(on)).withMotion(&still));
    ASSERT_NE(sec->sectionSwitch(), nullptr);
    EXPECT_FALSE(sec->sectionSwitch()->isChecked());
    EXPECT_TRUE(sec->content()->isHidden());

    clickTitle(*sec);
    EXPECT_TRUE(on);
    EXPECT_TRUE(sec->sectionSwitch()->isChecked());
    EXPECT_TRUE(sec->isOpen());
    EXPECT_EQ(s.defaults->object("inspector.collapsed.Background"), QVariant(false));
}

TEST_F(SectionWidget, TheSwitchChangesOnlyTheSwitchAndSwitchingOnClearsTheFlag) {
    SettingsFile s("switch");
    bool on = true;
    auto sec = section(s.get(), InspectorSection::Options().withSwitch(Binding<bool>::variable(on)).withMotion(&still));
    clickTitle(*sec);  // collapse
    EXPECT_FALSE(sec->isOpen());

    sec->sectionSwitch()->click();  // off: the flag stays
    EXPECT_FALSE(on);
    EXPECT_EQ(s.defaults->object("inspector.collapsed.Background"), QVariant(true));
    sec->sectionSwitch()->click();  // on: the flag is cleared
    EXPECT_TRUE(on);
    EXPECT_TRUE(sec->isOpen());
    EXPECT_EQ(s.defaults->object("inspector.collapsed.Background"), QVariant(false));
}

TEST_F(SectionWidget, AFlagChangedInOneWindowShowsInASecond) {
    SettingsFile s("windows");
    auto first = section(s.get(), InspectorSection::Options().withMotion(&still));
    auto second = section(s.get(), InspectorSection::Options().withMotion(&still));
    auto camera = section(s.get(), InspectorSection::Options().withMotion(&still), QStringLiteral("Camera"));
    clickTitle(*first);
    EXPECT_FALSE(second->isOpen());
    EXPECT_TRUE(second->content()->isHidden());
    EXPECT_EQ(second->chevron()->accessibleName(), "Show Background settings");
    EXPECT_FALSE(camera->content()->isHidden());
}

TEST_F(SectionWidget, PagesChooseTheIdAndTheDefault) {
    SettingsFile s("ids");
    auto kit = section(s.get(), InspectorSection::Options().withId("brandKit").startingCollapsed(true),
                       QStringLiteral("Brand Kit"));
    EXPECT_FALSE(kit->isOpen());
    EXPECT_EQ(kit->chevron()->accessibleName(), "Show Brand Kit settings");
    auto rotations = section(s.get(), InspectorSection::Options().withId("extra.rotations").startingCollapsed(true));
    rotations->setStartsCollapsed(false);  // the page shows a track with markers
    EXPECT_TRUE(rotations->isOpen());
    EXPECT_FALSE(s.defaults->object("inspector.collapsed.extra.rotations"));
}

TEST_F(SectionWidget, WithMotionTheChevronTurnsOverTime) {
    SettingsFile s("motion");
    blocks::SetReduceMotion moving(false);
    auto sec = section(s.get(), InspectorSection::Options().withMotion(&moving));
    clickTitle(*sec);
    EXPECT_FALSE(sec->isOpen());
    EXPECT_GT(sec->chevron()->angle(), 0) << "still turning";
    EXPECT_TRUE(fakes::pumpUntil([&] { return sec->chevron()->angle() == 0; }));
}

TEST(SwitchSectionWidget, ItsSwitchWritesItsBindingAndFollowsIt) {
    ensureWidgetApplication();
    bool on = false;
    InspectorSwitchSection sec(QStringLiteral("Hide Recorded Touch Dots"), Binding<bool>::variable(on));
    sec.sectionSwitch()->click();
    EXPECT_TRUE(on);
    EXPECT_TRUE(sec.sectionSwitch()->isChecked());
    EXPECT_EQ(sec.sectionSwitch()->accessibleName(), "Hide Recorded Touch Dots");
}

TEST(GroupHeaderWidget, ShowsItsTitleInUpperCase) {
    ensureWidgetApplication();
    InspectorGroupHeader header(QStringLiteral("Appearance"));
    EXPECT_EQ(header.shownText(), "APPEARANCE");
    EXPECT_EQ(header.contentsMargins(), QMargins(16, 16, 16, 0));
}

}  // namespace
}  // namespace nimbalo
