// When an inspector section shows its rows: the user's collapsed flag per
// kind of section, the pages' defaults, the feature switch, and the flag
// heard by every window.
#include <gtest/gtest.h>

#include <QVariant>

#include <string>

#include "BlocksRig.h"
#include "NimbaloApp/inspector/SectionState.h"

namespace nimbalo {
namespace {

using blocks::SettingsFile;

struct SectionDefaultCase {
    std::string id;
    bool markers;
    bool collapsed;
};

TEST(SectionState, AnAbsentKeyTakesThePagesDefault) {
    const SectionDefaultCase cases[] = {
        {"Background", false, false},     {"title.transform", false, false}, {"brandKit", false, true},
        {"Crop Edges", false, true},      {"extra.crop", false, true},       {"extra.rotations", false, true},
        {"extra.rotations", true, false}, {"brandkit", false, false},
    };
    SettingsFile s("defaults");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id + (c.markers ? " with markers" : ""));
        SectionState state(s.get(), c.id, collapsedByDefault(c.id, c.markers));
        EXPECT_EQ(state.collapsed(), c.collapsed);
        EXPECT_EQ(state.open(), !c.collapsed);
        EXPECT_FALSE(s.defaults->object(SectionState::key(c.id)));  // reading writes nothing
    }
}

TEST(SectionState, TheRotationsDefaultFollowsTheTrackOnlyUntilItsKeyIsWritten) {
    SettingsFile s("rotations");
    SectionState withMarkers(s.get(), "extra.rotations", collapsedByDefault("extra.rotations", true));
    SectionState without(s.get(), "extra.rotations", collapsedByDefault("extra.rotations", false));
    EXPECT_TRUE(withMarkers.open());
    EXPECT_FALSE(without.open());

    without.toggleOpen();  // the user opens it on a track without markers
    EXPECT_EQ(s.defaults->object("inspector.collapsed.extra.rotations"), QVariant(false));
    withMarkers.toggleOpen();  // and closes it on one with markers
    SectionState another(s.get(), "extra.rotations", collapsedByDefault("extra.rotations", true));
    EXPECT_FALSE(another.open()) << "the stored flag rules every track from now on";
}

TEST(SectionState, TwoHeaderClicksRestoreTheStateAndLeaveTheKeyHoldingIt) {
    for (bool startsCollapsed : {false, true}) {
        SettingsFile s("twice");
        SectionState state(s.get(), "Background", startsCollapsed);
        state.toggleOpen();
        EXPECT_EQ(state.collapsed(), !startsCollapsed);
        state.toggleOpen();
        EXPECT_EQ(state.collapsed(), startsCollapsed);
        EXPECT_EQ(s.defaults->object("inspector.collapsed.Background"), QVariant(startsCollapsed));
    }
}

TEST(SectionState, AHeaderClickOnASwitchedOffSectionSwitchesItOnAndOpensIt) {
    SettingsFile s("switched-off");
    bool on = false;
    SectionState state(s.get(), "Background", false, Binding<bool>::variable(on));
    state.setCollapsed(true);
    EXPECT_FALSE(state.open());
    EXPECT_EQ(state.chevronName("Background"), "Show Background settings");

    state.toggleOpen();
    EXPECT_TRUE(on);
    EXPECT_FALSE(state.collapsed());
    EXPECT_TRUE(state.open());
    EXPECT_EQ(state.chevronName("Background"), "Hide Background settings");
}

TEST(SectionState, SwitchingOnClearsTheFlagAndSwitchingOffLeavesIt) {
    SettingsFile s("switch");
    bool on = true;
    SectionState state(s.get(), "Shadow", false, Binding<bool>::variable(on));
    state.setCollapsed(true);
    state.setOn(false);
    EXPECT_FALSE(on);
    EXPECT_TRUE(state.collapsed()) << "switching off leaves the flag as it was";
    state.setCollapsed(false);
    state.setOn(false);
    EXPECT_FALSE(state.open()) << "a switched-off section shows nothing whatever its flag";
    EXPECT_EQ(state.chevronName("Shadow"), "Show Shadow settings");

    state.setCollapsed(true);
    state.setOn(true);
    EXPECT_TRUE(on);
    EXPECT_EQ(s.defaults->object("inspector.collapsed.Shadow"), QVariant(false));
    EXPECT_TRUE(state.open());
}

TEST(SectionState, AStoredValueThatIsNoBooleanCountsAsAbsent) {
    SettingsFile s("odd");
    s.defaults->set("inspector.collapsed.brandKit", QVariant(QStringLiteral("yes")));
    EXPECT_TRUE(SectionState(s.get(), "brandKit", true).collapsed());
    EXPECT_FALSE(SectionState(s.get(), "brandKit", false).collapsed());
}

TEST(SectionState, AFlagChangedThroughOneWindowIsHeardByTheOthersOfThatIdOnly) {
    SettingsFile s("windows");
    SectionState first(s.get(), "Background", false);
    SectionState second(s.get(), "Background", false);
    SectionState other(s.get(), "Camera", false);
    int heard = 0, otherHeard = 0;
    const auto watch = second.watch([&] { ++heard; });
    const auto otherWatch = other.watch([&] { ++otherHeard; });

    first.toggleOpen();
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(second.open());
    EXPECT_EQ(otherHeard, 0);

    first.setCollapsed(true);  // no change, no news
    EXPECT_EQ(heard, 1);
}

TEST(SectionState, WithoutASettingsStoreTheFlagIsTheSectionsOwn) {
    SectionState state(nullptr, "brandKit", true);
    EXPECT_FALSE(state.open());
    state.toggleOpen();
    EXPECT_TRUE(state.open());
    EXPECT_EQ(SectionState(nullptr, "brandKit", true).collapsed(), true);
}

}  // namespace
}  // namespace nimbalo
