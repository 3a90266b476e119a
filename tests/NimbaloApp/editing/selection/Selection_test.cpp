// The selection's rules on every assignment, its typed accessors, the
// inspector operations and the titles of Delete commands.
#include <gtest/gtest.h>

#include "SelectionRig.h"

namespace nimbalo {
namespace {

using ostrel::TrackLane;
using test::SelectionRig;

constexpr const char* kLockTail = " is locked. Unlock it beside its name on the timeline to change it.";

TEST(SelectionRules, NothingSelectedAgainStillDropsTheClipSelection) {
    SelectionRig rig;
    rig.m().setSelectedClip(0);
    ASSERT_EQ(rig.m().selection(), std::nullopt);
    rig.m().select(std::nullopt);  // equal to the current value
    EXPECT_EQ(rig.m().selectedClip(), std::nullopt);
}

TEST(SelectionRules, AnItemReplacesTheClipAndBringsTheInspectorInEditMode) {
    for (AppMode mode : {AppMode::edit, AppMode::style}) {
        SelectionRig rig;
        ostrel::Title title;
        rig.m().setTitles({title});
        rig.m().window().setMode(mode);
        rig.m().window().setShowInspector(false);
        rig.m().setSelectedClip(0);
        rig.m().select(Selection::title(title.id));
        EXPECT_EQ(rig.m().selectedClip(), std::nullopt);
        EXPECT_EQ(rig.m().window().inspectorTab(), InspectorTab::item);
        EXPECT_EQ(rig.m().window().showInspector(), mode == AppMode::edit);

        // The same item again still brings the inspector back to it.
        rig.m().window().setInspectorTab(InspectorTab::scene);
        rig.m().select(Selection::title(title.id));
        EXPECT_EQ(rig.m().window().inspectorTab(), InspectorTab::item);
    }
}

TEST(SelectionRules, LockedItemsAreRefusedWithTheirNotice) {
    SelectionRig rig;
    ostrel::Title title;
    rig.m().setTitles({title});
    auto device = ostrel::DeviceTrack::make(ostrel::Uuid::random(), "Lead", "/a/lead.mov", 5, 0);
    rig.m().setExtraTracks({device});
    rig.m().setLocked(TrackLane::titles, true);
    rig.m().setDeviceTrackLocked(device.id, true);
    rig.m().setSelectedClip(0);

    rig.m().select(Selection::title(title.id));
    EXPECT_EQ(rig.m().selection(), std::nullopt);
    EXPECT_EQ(rig.m().window().timelineNotice(), std::string("Titles") + kLockTail);
    // A refused item changes nothing else: the clip stays selected.
    EXPECT_EQ(rig.m().selectedClip(), 0);

    rig.m().select(Selection::deviceTrack(device.id));
    EXPECT_EQ(rig.m().selection(), std::nullopt);
    EXPECT_EQ(rig.m().window().timelineNotice(),
              "That device is locked. Unlock it beside its name on the timeline to change it.");
}

TEST(SelectionRules, TheExtraSelectionGoesUnlessItIsBeingExtended) {
    SelectionRig rig;
    ostrel::Title a, b;
    rig.m().setTitles({a, b});
    rig.m().setAlsoSelected({Selection::title(a.id)});
    rig.m().window().setExtendingSelection(true);
    rig.m().select(Selection::title(b.id));
    EXPECT_EQ(rig.m().alsoSelected().size(), 1u);
    rig.m().window().setExtendingSelection(false);
    rig.m().select(Selection::title(b.id));
    EXPECT_TRUE(rig.m().alsoSelected().empty());
}

TEST(TypedAccessors, WritingNoneClearsOnlyASelectionOfItsKind) {
    SelectionRig rig;
    auto shot = ostrel::CameraShot::make(ostrel::CameraMoveKind::orbit, 1, 2);
    rig.m().setShots({shot});
    rig.sel().setSelectedShot(shot.id);
    EXPECT_EQ(rig.m().selection(), Selection::shot(shot.id));
    EXPECT_EQ(rig.sel().selectedShot(), shot.id);
    EXPECT_EQ(rig.sel().selectedTitle(), std::nullopt);

    rig.sel().setSelectedTitle(std::nullopt);
    rig.sel().setSelectedCensor(std::nullopt);
    EXPECT_EQ(rig.m().selection(), Selection::shot(shot.id));
    rig.sel().setSelectedShot(std::nullopt);
    EXPECT_EQ(rig.m().selection(), std::nullopt);

    // An id naming no item is still given back.
    const auto missing = ostrel::Uuid::random();
    rig.sel().setSelectedCensor(missing);
    EXPECT_EQ(rig.sel().selectedCensor(), missing);
    rig.m().select(Selection::deviceTrack(missing));
    EXPECT_EQ(rig.sel().selectedDeviceTrack(), missing);
}

TEST(InspectClip, SelectsTheClipAtThePlayheadUnlessTheVideoIsLocked) {
    SelectionRig rig;
    rig.installCut({{0, 4}, {6, 10}, {12, 20}});
    rig.preview->timeValue = 5;  // inside the second piece
    rig.m().window().setShowInspector(false);
    rig.sel().inspectClip();
    EXPECT_EQ(rig.m().window().mode(), AppMode::edit);
    EXPECT_EQ(rig.m().selectedClip(), 1);
    EXPECT_TRUE(rig.m().window().showInspector());

    rig.m().setLocked(TrackLane::video, true);
    rig.m().setSelectedClip(0);
    rig.sel().inspectClip();
    EXPECT_EQ(rig.m().selectedClip(), std::nullopt);
}

TEST(InspectClip, AnUncutRecordingIsItsOneClip) {
    SelectionRig rig;
    ASSERT_FALSE(rig.m().edits());
    rig.sel().inspectClip();
    EXPECT_EQ(rig.m().selectedClip(), 0);
}

TEST(InspectClip, ShowingTheSelectionOpensTheItemPage) {
    SelectionRig rig;
    rig.m().window().setInspectorTab(InspectorTab::scene);
    rig.m().window().setShowInspector(false);
    rig.sel().showSelectionInInspector();
    EXPECT_EQ(rig.m().window().inspectorTab(), InspectorTab::item);
    EXPECT_TRUE(rig.m().window().showInspector());
}

TEST(DeleteLabel, NamesOneItemByItsNounAndSeveralByCountAndKind) {
    const auto a = ostrel::Uuid::random(), b = ostrel::Uuid::random();
    struct Case {
        std::optional<Selection> primary;
        std::vector<Selection> also;
        std::string label;
    };
    const Case cases[] = {
        {std::nullopt, {}, "Delete Title"},
        {Selection::title(a), {}, "Delete Title"},
        {Selection::title(a), {Selection::title(b)}, "Delete 2 Titles"},
        {Selection::title(a), {Selection::title(b), Selection::title(b)}, "Delete 3 Titles"},
        {Selection::fold(a), {Selection::fold(b)}, "Delete 2 Items"},
        {Selection::callout(a), {Selection::callout(b)}, "Delete 2 Items"},
        {Selection::title(a), {Selection::shot(b)}, "Delete 2 Items"},
        {Selection::tap(1), {Selection::tap(2)}, "Delete 2 Titles"},
    };
    for (const auto& c : cases) {
        SelectionRig rig;
        rig.m().window().setExtendingSelection(true);
        rig.m().select(c.primary);
        rig.m().setAlsoSelected(c.also);
        EXPECT_EQ(rig.sel().deleteLabel("Title", "Titles"), c.label);
    }
}

}  // namespace
}  // namespace nimbalo
