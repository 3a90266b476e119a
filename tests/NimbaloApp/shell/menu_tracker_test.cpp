// A built menu follows what it read: the first change of any value read
// while building marks it stale and tells its owner on a later turn, once
// however many values change; a value it did not read changes nothing.
#include <gtest/gtest.h>

#include "MenuRig.h"

namespace nimbalo {
namespace {

using test::MenuRig;

struct TrackedBar {
    MenuRig& rig;
    int told = 0;
    MenuTracker tracker{[this] { return Menus::menuBar(rig.in); }, rig.docs.clock, [this] { ++told; }};
    explicit TrackedBar(MenuRig& r) : rig(r) { tracker.current(); }
    const MenuSpec& item(const std::string& id) { return rig.item(tracker.current(), id); }
};

TEST(MenuTracker, TheFirstSaveTurnsSaveEllipsisIntoSaveAndEnablesRevertWithoutReopening) {
    MenuRig rig;
    ProjectDocument* d = rig.window("Take.mov");
    TrackedBar bar(rig);
    EXPECT_EQ(bar.item("file.save").title, "Save\u2026");
    EXPECT_FALSE(bar.item("file.revert").enabled);

    rig.docs.prompts.saveTarget = rig.folder / "Launch.kestrune";
    ASSERT_TRUE(bar.item("file.save").trigger());
    EXPECT_TRUE(bar.tracker.stale());
    EXPECT_EQ(bar.told, 0);  // told on a later turn, never inside the change
    rig.docs.turn();
    EXPECT_EQ(bar.told, 1);
    EXPECT_EQ(bar.item("file.save").title, "Save");
    EXPECT_TRUE(bar.item("file.revert").enabled);
    (void)d;
}

TEST(MenuTracker, ABurstOfChangesBuildsOnceAndAnUnreadValueBuildsNothing) {
    MenuRig rig;
    ProjectDocument* d = rig.window("Take.mov");
    TrackedBar bar(rig);
    const int builds = bar.tracker.builds();
    WindowState& w = d->model().window();

    w.setTimelineTool(TimelineTool::blade);  // no menu reads the tool
    rig.docs.turn();
    EXPECT_FALSE(bar.tracker.stale());
    EXPECT_EQ(bar.told, 0);

    w.setShowInspector(false);
    w.setTimelineZoom(3);
    w.setShowSafeZones(true);
    rig.docs.turn();
    EXPECT_EQ(bar.told, 1);
    EXPECT_EQ(bar.item("view.inspector").title, "Show Inspector");
    EXPECT_TRUE(bar.item("view.safeZones").checked);
    EXPECT_EQ(bar.tracker.builds(), builds + 1);

    // After a build it follows again.
    w.setShowInspector(true);
    rig.docs.turn();
    EXPECT_EQ(bar.told, 2);
    EXPECT_EQ(bar.item("view.inspector").title, "Hide Inspector");
}

TEST(MenuTracker, TheActiveProjectAndTheFieldsUndoAreFollowed) {
    MenuRig rig;
    TrackedBar bar(rig);
    EXPECT_FALSE(bar.item("view.palette").enabled);
    ProjectDocument* d = rig.window();
    rig.docs.turn();
    EXPECT_EQ(bar.told, 1);
    EXPECT_TRUE(bar.item("view.palette").enabled);

    rig.text.focused = true;
    rig.text.undoable = true;
    rig.fieldUndo.refresh(&rig.text);
    rig.docs.turn();
    EXPECT_EQ(bar.told, 2);
    EXPECT_TRUE(bar.item("edit.undo").enabled);
    // The same state again notifies nobody.
    rig.fieldUndo.refresh(&rig.text);
    rig.docs.turn();
    EXPECT_EQ(bar.told, 2);

    rig.active.closed(&d->model());
    rig.docs.turn();
    EXPECT_EQ(bar.told, 3);
    EXPECT_FALSE(bar.item("view.palette").enabled);
}

TEST(MenuTracker, ASettingChangeIsToldByInvalidating) {
    MenuRig rig;
    TrackedBar bar(rig);
    auto watch = rig.settings.watch("showDeviceHandles", [&] { bar.tracker.invalidate(); });
    rig.settings.set("showDeviceHandles", true);
    rig.docs.turn();
    EXPECT_EQ(bar.told, 1);
    EXPECT_TRUE(bar.item("view.deviceHandles").checked);
}

TEST(MenuTracker, GoneBeforeTheTurnTellsNobody) {
    MenuRig rig;
    ProjectDocument* d = rig.window();
    int told = 0;
    {
        MenuTracker tracker([&] { return Menus::menuBar(rig.in); }, rig.docs.clock, [&] { ++told; });
        tracker.current();
        d->model().window().setShowInspector(false);
    }
    rig.docs.turn();
    d->model().window().setShowInspector(true);
    rig.docs.turn();
    EXPECT_EQ(told, 0);
}

}  // namespace
}  // namespace nimbalo
