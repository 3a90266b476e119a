// The menu bar as data in the states the user meets it: no project yet, an
// empty window, a recording never saved and a saved project; what every item
// is called, its key, whether it can act, and what choosing it does to the
// active project. Choosing goes through the built tree, as the renderer does.
#include <gtest/gtest.h>

#include "MenuRig.h"
#include "NimbaloApp/documents/DocumentFileOps.h"
#include "NimbaloApp/editing/items/ItemEdits.h"

namespace nimbalo {
namespace {

using test::MenuRig;

TEST(MenuBar, WithoutAProjectOnlyTheApplicationsOwnItemsAct) {
    MenuRig rig;
    EXPECT_EQ(Menus::dump(rig.bar()),
              "Trevanta >\n"
              "  About Trevanta\n"
              "  ---\n"
              "  Settings\u2026  {Ctrl+,}\n"
              "  ---\n"
              "  Quit Trevanta  {Ctrl+Q}\n"
              "File >\n"
              "  New  {Ctrl+N}\n"
              "  Open\u2026  {Ctrl+O}\n"
              "  Open Recent >\n"
              "    Clear Menu  (off)\n"
              "  ---\n"
              "  Import Media\u2026  {Ctrl+I}  (off)\n"
              "  Add Device Track\u2026  {Ctrl+Shift+D}  (off)\n"
              "  Add Clip\u2026  {Ctrl+Shift+O}  (off)\n"
              "  Insert Clip at Playhead\u2026  {Ctrl+Alt+Shift+O}  (off)\n"
              "  Add Audio >  (off)\n"
              "    Music\u2026  (off)\n"
              "    Voice-over\u2026  (off)\n"
              "    Sound\u2026  (off)\n"
              "  ---\n"
              "  Close  {Ctrl+W}\n"
              "  Save\u2026  {Ctrl+S}  (off)\n"
              "  Duplicate  {Ctrl+Alt+Shift+S}  (off)\n"
              "  Save As\u2026  {Ctrl+Shift+S}  (off)\n"
              "  Rename\u2026  (off)\n"
              "  Move To\u2026  (off)\n"
              "  Revert To >  (off)\n"
              "    Last Saved  (off)\n"
              "    Browse All Versions\u2026  (off)\n"
              "  ---\n"
              "  Export\u2026  {Ctrl+E}  (off)\n"
              "Edit >\n"
              "  Undo  {Ctrl+Z}  (off)\n"
              "  Redo  {Ctrl+Shift+Z}  (off)\n"
              "  ---\n"
              "  Cut  {Ctrl+X}\n"
              "  Copy  {Ctrl+C}\n"
              "  Paste  {Ctrl+V}\n"
              "  Duplicate  {Ctrl+D}  (off)\n"
              "  Delete\n"
              "  Select All  {Ctrl+A}\n"
              "  ---\n"
              "  Copy Look  {Ctrl+Alt+C}  (off)\n"
              "  Paste Style or Look  {Ctrl+Alt+V}  (off)\n"
              "  Paste Style to All Titles  (off)\n"
              "  ---\n"
              "  Copy Snapshot  {Ctrl+Shift+C}  (off)\n"
              "Insert >\n"
              "  Refine Current Video  (off)\n"
              "Playback >\n"
              "  Play/Pause  (Space)  (off)\n"
              "  Back One Frame  (\u2190)  (off)\n"
              "  Forward One Frame  (\u2192)  (off)\n"
              "  Go to Start  (Home)  (off)\n"
              "  Go to End  (End)  (off)\n"
              "  ---\n"
              "  Set In Point  (I)  (off)\n"
              "  Set Out Point  (O)  (off)\n"
              "  Clear Trim  (off)\n"
              "  ---\n"
              "  Split at Playhead  {Ctrl+B}  (off)\n"
              "  Delete Clip at Playhead  {Ctrl+Backspace}  (off)\n"
              "  Cut Out In\u2013Out Range  {Ctrl+Shift+X}  (off)\n"
              "  Freeze Frame at Playhead  {Ctrl+Shift+F}  (off)\n"
              "  Reset Edits  (off)\n"
              "View >\n"
              "  Search Actions\u2026  {Ctrl+K}  (off)\n"
              "  Give a Note\u2026  {Ctrl+Shift+K}  (off)\n"
              "  ---\n"
              "  Style  {Ctrl+1}  (off)\n"
              "  Edit  {Ctrl+2}  (off)\n"
              "  Export  {Ctrl+3}  (off)\n"
              "  ---\n"
              "  [ ] Show Social Safe Zones  {Ctrl+'}  (off)\n"
              "  [ ] Show Device Handles\n"
              "  Show Inspector  {Ctrl+Alt+I}  (off)\n"
              "  ---\n"
              "  Zoom In Timeline  {Ctrl++}  (off)\n"
              "  Zoom Out Timeline  {Ctrl+-}  (off)\n"
              "  Fit Timeline  {Ctrl+0}  (off)\n"
              "Window >\n"
              "  Welcome to Trevanta  {Ctrl+Shift+1}\n"
              "  ---\n"
              "  (open windows)\n"
              "Help >\n"
              "  Search Actions\u2026  (off)\n"
              "  ---\n"
              "  Trevanta Support\u2026\n"
              "  Privacy Policy\u2026\n");

    // What the application does needs no project; what a project does, nothing happens.
    for (const char* id : {"app.about", "app.settings", "app.quit", "file.new", "file.close", "window.welcome"})
        EXPECT_TRUE(rig.choose(id)) << id;
    EXPECT_EQ(rig.appCalls, (std::vector<std::string>{"about", "settings", "quit", "new", "close", "welcome"}));
    rig.in.app.showSettings = nullptr;
    rig.in.app.checkForUpdates = [] {};
    const MenuSpec app = *rig.bar().find("app");
    EXPECT_EQ(app.submenu[1].title, "Check for Updates\u2026");
    EXPECT_FALSE(rig.item(app, "app.settings").enabled);
}

TEST(MenuBar, AnEmptyWindowIsActiveButNothingOfAVideoCanAct) {
    MenuRig rig;
    rig.window();
    EXPECT_EQ(rig.dump("insert"),
              "Insert >\n"
              "  Title  (off)\n"
              "  Picture\u2026  (off)\n"
              "  Caption  (off)\n"
              "  Blur Area  (off)\n"
              "  Tap  (off)\n"
              "  Face Cam\u2026  (off)\n"
              "  ---\n"
              "  Intro Card  (off)\n"
              "  Outro Card  (off)\n"
              "  ---\n"
              "  Zoom Here  (off)\n"
              "  Camera Move >  (off)\n"
              "    Orbit  (off)\n"
              "    Push In  (off)\n"
              "    Pull Back  (off)\n"
              "    Sweep  (off)\n"
              "    Custom Move  (off)\n"
              "  Device Move  (off)\n"
              "  Rotation Marker  (off)\n"
              "  Duo Fold Keyframe  (off)\n"
              "  ---\n"
              "  Auto-Create & Export\u2026  {Ctrl+Shift+M}  (off)\n"
              "  Refine Current Video  (off)\n"
              "  Direct the Whole Video  (off)\n"
              "  Snap to the Beat  (off)\n"
              "  Auto-Generate Captions  (off)\n");
    const MenuSpec bar = rig.bar();
    for (const char* id : {"file.import", "file.deviceTrack", "file.addClip", "file.insertClip", "file.audio",
                           "file.save", "file.duplicate", "file.saveAs", "file.rename", "file.move", "file.revert",
                           "file.export", "view.mode.Style", "view.zoomIn", "view.note", "playback.play"})
        EXPECT_FALSE(rig.item(bar, id).enabled) << id;
    // The window's own panels answer already.
    for (const char* id : {"file.new", "file.open", "file.recent", "file.close", "view.palette", "view.safeZones",
                           "view.inspector", "help.palette"})
        EXPECT_TRUE(rig.item(bar, id).enabled) << id;
    EXPECT_EQ(rig.item(bar, "view.inspector").title, "Hide Inspector");
}

TEST(MenuBar, ARecordingNeverSavedOffersSaveWithAnEllipsisAndNoRevert) {
    MenuRig rig;
    rig.recorders.sims = {{"A1", "iPhone 16"}};
    ProjectDocument* d = rig.window("Take 3.mov");
    d->features().recording.refreshRecordingSources();
    rig.docs.turn();
    EXPECT_EQ(rig.dump("file"),
              "File >\n"
              "  New  {Ctrl+N}\n"
              "  Open\u2026  {Ctrl+O}\n"
              "  Open Recent >\n"
              "    Clear Menu  (off)\n"
              "  ---\n"
              "  Record Simulator  {Ctrl+Shift+R}\n"
              "  ---\n"
              "  Import Media\u2026  {Ctrl+I}\n"
              "  Add Device Track\u2026  {Ctrl+Shift+D}\n"
              "  Add Clip\u2026  {Ctrl+Shift+O}\n"
              "  Insert Clip at Playhead\u2026  {Ctrl+Alt+Shift+O}\n"
              "  Add Audio >\n"
              "    Music\u2026\n"
              "    Voice-over\u2026\n"
              "    Sound\u2026\n"
              "  ---\n"
              "  Close  {Ctrl+W}\n"
              "  Save\u2026  {Ctrl+S}\n"
              "  Duplicate  {Ctrl+Alt+Shift+S}\n"
              "  Save As\u2026  {Ctrl+Shift+S}\n"
              "  Rename\u2026\n"
              "  Move To\u2026\n"
              "  Revert To >  (off)\n"
              "    Last Saved  (off)\n"
              "    Browse All Versions\u2026  (off)\n"
              "  ---\n"
              "  Export\u2026  {Ctrl+E}\n");
    EXPECT_EQ(rig.dump("playback"),
              "Playback >\n"
              "  Play/Pause  (Space)\n"
              "  Back One Frame  (\u2190)\n"
              "  Forward One Frame  (\u2192)\n"
              "  Go to Start  (Home)\n"
              "  Go to End  (End)\n"
              "  ---\n"
              "  Set In Point  (I)\n"
              "  Set Out Point  (O)\n"
              "  Clear Trim\n"
              "  ---\n"
              "  Split at Playhead  {Ctrl+B}\n"
              "  Delete Clip at Playhead  {Ctrl+Backspace}  (off)\n"
              "  Cut Out In\u2013Out Range  {Ctrl+Shift+X}\n"
              "  Freeze Frame at Playhead  {Ctrl+Shift+F}\n"
              "  Reset Edits  (off)\n");
}

TEST(MenuBar, ASavedProjectWithATitleSelectedSavesInPlaceAndCopiesTheTitlesStyle) {
    MenuRig rig;
    ProjectDocument* d = rig.window("Take 3.mov");
    rig.docs.prompts.saveTarget = rig.folder / "Launch";
    ASSERT_TRUE(rig.choose("file.save"));
    ASSERT_EQ(d->fileURL(), rig.folder / "Launch.kestrune");  // the extension added
    d->features().items.addTitle();
    d->model().window().setEditingTitle(std::nullopt);
    rig.docs.clock.advance(1);
    EXPECT_EQ(rig.dump("edit"),
              "Edit >\n"
              "  Undo Add Title  {Ctrl+Z}\n"
              "  Redo  {Ctrl+Shift+Z}  (off)\n"
              "  ---\n"
              "  Cut  {Ctrl+X}\n"
              "  Copy  {Ctrl+C}\n"
              "  Paste  {Ctrl+V}\n"
              "  Duplicate  {Ctrl+D}\n"
              "  Delete\n"
              "  Select All  {Ctrl+A}\n"
              "  ---\n"
              "  Copy Title Style  {Ctrl+Alt+C}\n"
              "  Paste Title Style  {Ctrl+Alt+V}\n"
              "  Paste Style to All Titles\n"
              "  ---\n"
              "  Copy Snapshot  {Ctrl+Shift+C}\n");
    const MenuSpec bar = rig.bar();
    EXPECT_EQ(rig.item(bar, "file.save").title, "Save");
    EXPECT_TRUE(rig.item(bar, "file.revert").enabled);
    EXPECT_TRUE(rig.item(bar, "file.revert.saved").enabled);
    EXPECT_EQ(rig.item(bar, "playback.split").title, "Split at Playhead");

    // Save goes to the file without a question; Revert asks first, and Cancel keeps the title.
    const size_t asked = rig.docs.prompts.asked();
    ASSERT_TRUE(rig.choose("file.save"));
    EXPECT_EQ(rig.docs.prompts.asked(), asked);
    EXPECT_FALSE(d->isDocumentEdited());
    d->features().items.addTitle();
    ASSERT_TRUE(rig.choose("file.revert.saved"));
    ASSERT_EQ(rig.docs.prompts.alerts.size(), 1u);
    EXPECT_EQ(rig.docs.prompts.alerts[0].buttons, (std::vector<std::string>{"Cancel", "Revert"}));
    EXPECT_EQ(d->model().titles().size(), 2u);
    // The version browser is not there: it says so.
    ASSERT_TRUE(rig.choose("file.revert.versions"));
    EXPECT_EQ(rig.docs.prompts.alerts.back().message, "Versions aren't available");
}

TEST(MenuBar, DocumentItemsActOnTheProjectActiveWhenChosen) {
    MenuRig rig;
    ProjectDocument* first = rig.window("One.mov");
    const MenuSpec builtForFirst = rig.bar();
    ProjectDocument* second = rig.window("Two.mov");
    ASSERT_NE(first, second);
    rig.docs.prompts.saveTarget = rig.folder / "Second.kestrune";
    ASSERT_TRUE(builtForFirst.find("file.save")->trigger());
    EXPECT_FALSE(first->fileURL());
    EXPECT_EQ(second->fileURL(), rig.folder / "Second.kestrune");

    // No active project: nothing happens, and nothing is asked.
    rig.active.closed(&second->model());
    const size_t asked = rig.docs.prompts.asked();
    builtForFirst.find("file.saveAs")->trigger();
    EXPECT_EQ(rig.docs.prompts.asked(), asked);
}

TEST(MenuBar, OpenRecentListsTheFilesStillThereAndClearsThemAll) {
    MenuRig rig;
    const auto kept = rig.folder.file("Kept.kestrune");
    const auto gone = rig.folder / "Gone.kestrune";
    const auto other = rig.folder.file("Demo.mov");
    rig.wide.setRecentFiles({kept, gone, other});
    EXPECT_EQ(rig.dump("file.recent"),
              "Open Recent >\n"
              "  Kept.kestrune\n"
              "  Demo.mov\n"
              "  ---\n"
              "  Clear Menu\n");
    ASSERT_TRUE(rig.choose("file.recent.1"));
    EXPECT_EQ(rig.appCalls, (std::vector<std::string>{"open Demo.mov"}));
    ASSERT_TRUE(rig.choose("file.recent.clear"));
    EXPECT_TRUE(rig.wide.recentFiles().empty());
    // Only missing files: the list shows nothing but an enabled Clear Menu.
    rig.wide.setRecentFiles({gone});
    EXPECT_EQ(rig.dump("file.recent"), "Open Recent >\n  Clear Menu\n");

    rig.chosenFile = kept;
    ASSERT_TRUE(rig.choose("file.open"));
    rig.chosenFile.reset();
    ASSERT_TRUE(rig.choose("file.open"));
    EXPECT_EQ(rig.appCalls, (std::vector<std::string>{"open Demo.mov", "choose", "open Kept.kestrune", "choose"}));
}

TEST(MenuBar, TheRecordingItemFollowsTheSourcesThePermissionAndTheTake) {
    struct Case {
        const char* name;
        std::vector<SimulatorDevice> sims;
        std::vector<IPhoneDevice> devices;
        std::vector<MacWindow> windows;
        bool allowed;
        bool sandboxed;
        std::string expected;  // the item's line in the dump; empty: no item
    };
    const std::vector<Case> cases = {
        {"nothing to record", {}, {}, {}, true, false, "Record  {Ctrl+Shift+R}  (off)\n"},
        {"one simulator", {{"A1", "iPhone 16"}}, {}, {}, true, false, "Record Simulator  {Ctrl+Shift+R}\n"},
        {"an iPad by its name", {}, {{"D1", "Al's IPAD"}}, {}, true, false, "Record iPad  {Ctrl+Shift+R}\n"},
        {"any other device", {}, {{"D2", "Al's phone"}}, {}, true, false, "Record iPhone  {Ctrl+Shift+R}\n"},
        {"one window", {}, {}, {{7, "Notes", "Ideas"}}, true, false, "Record Window  {Ctrl+Shift+R}\n"},
        {"two sources", {{"A1", "iPhone 16"}}, {}, {{7, "Notes", "Ideas"}}, true, false, "Record >\n"},
        {"no capture permission", {{"A1", "iPhone 16"}}, {}, {}, false, false, "Record >\n"},
        {"sandboxed", {{"A1", "iPhone 16"}}, {}, {}, true, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MenuRig rig;
        rig.in.sandboxed = c.sandboxed;
        rig.in.screenCaptureAllowed = [&c](Features&) { return c.allowed; };
        rig.recorders.sims = c.sims;
        rig.recorders.devices = c.devices;
        rig.recorders.shown = c.windows;
        ProjectDocument* d = rig.window("Take.mov");
        d->features().recording.refreshRecordingSources();
        rig.docs.turn();
        const MenuSpec bar = rig.bar();
        const MenuSpec* record = bar.find("file.record");
        if (c.expected.empty()) {
            EXPECT_EQ(record, nullptr);
            continue;
        }
        ASSERT_NE(record, nullptr);
        const std::string line = Menus::dump(*record);
        EXPECT_EQ(line.substr(0, line.find('\n') + 1), c.expected);
    }
}

TEST(MenuBar, RecordingStartsFromTheItemAndTurnsItIntoStopWhileStartingDisablesIt) {
    MenuRig rig;
    rig.in.screenCaptureAllowed = [](Features&) { return true; };
    rig.recorders.sims = {{"A1", "iPhone 16"}};
    ProjectDocument* d = rig.window("Take.mov");
    Recording& rec = d->features().recording;
    rec.refreshRecordingSources();
    rig.docs.turn();
    MenuTracker tracker([&] { return Menus::menuBar(rig.in); }, rig.docs.clock, {});
    EXPECT_EQ(rig.item(tracker.current(), "file.record").title, "Record Simulator");

    ASSERT_TRUE(rig.item(tracker.current(), "file.record").trigger());
    EXPECT_TRUE(rec.startingRecording());
    EXPECT_FALSE(rig.item(tracker.current(), "file.record").enabled);  // while it starts
    rig.docs.turn();
    EXPECT_EQ(rig.recorders.started, (std::vector<std::string>{"iPhone 16"}));
    const MenuSpec& stop = rig.item(tracker.current(), "file.record");
    EXPECT_EQ(stop.title, "Stop Recording and Open");
    EXPECT_EQ(stop.shortcut, "\u21E7\u2318R");
    EXPECT_TRUE(stop.enabled);
    ASSERT_TRUE(stop.trigger());
    EXPECT_EQ(rig.item(tracker.current(), "file.record").title, "Record Simulator");
}

TEST(MenuBar, TheRecordSubmenuListsEachSourceAndTheShortcutSwitch) {
    MenuRig rig;
    rig.in.screenCaptureAllowed = [](Features&) { return true; };
    rig.recorders.sims = {{"A1", "iPhone 16"}};
    rig.recorders.shown = {{7, "Notes", "Ideas"}};
    ProjectDocument* d = rig.window("Take.mov");
    d->features().recording.refreshRecordingSources();
    rig.docs.turn();
    EXPECT_EQ(rig.dump("file.record"),
              "Record >\n"
              "  Simulators  (off)\n"
              "  iPhone 16\n"
              "  ---\n"
              "  This Mac  (off)\n"
              "  Mac Window >\n"
              "    Notes \u2014 Ideas\n"
              "  [ ] Show Keyboard Shortcuts\n");
    ASSERT_TRUE(rig.choose("file.record.keys"));
    EXPECT_TRUE(rig.settings.object("recordKeyboardShortcuts")->toBool());
    EXPECT_TRUE(rig.item(rig.bar(), "file.record.keys").checked);
    ASSERT_TRUE(rig.choose("file.record.win-7"));
    rig.docs.turn();
    EXPECT_EQ(rig.recorders.started, (std::vector<std::string>{"Notes"}));
}

TEST(MenuBar, FileItemsCallTheWindowsOperations) {
    MenuRig rig;
    ProjectDocument* d = rig.window("Take.mov");
    EXPECT_EQ(d->model().window().mode(), AppMode::style);
    ASSERT_TRUE(rig.choose("file.export"));
    EXPECT_EQ(d->model().window().mode(), AppMode::share);
    // The media panels ask through the window.
    ASSERT_TRUE(rig.choose("file.import"));
    ASSERT_TRUE(rig.choose("file.addClip"));
    ASSERT_TRUE(rig.choose("file.audio.0"));
    ASSERT_EQ(rig.docs.prompts.opened.size(), 3u);
    EXPECT_EQ(rig.docs.prompts.opened[0].message, "Choose screenshots, recordings, music or sounds");
    EXPECT_EQ(rig.docs.prompts.opened[1].message, "Choose recordings or screenshots to add after the last clip");
    EXPECT_EQ(rig.docs.prompts.opened[2].kinds, FileKinds::audio);
}

}  // namespace
}  // namespace nimbalo
