// The Playback, View, Insert and Help items: frame steps and trim points on
// the active window's preview, the ⌘B slot, the timeline's zoom steps, the
// palette, the whole-video operations and the maker's pages.
#include <gtest/gtest.h>

#include "MenuRig.h"
#include "NimbaloApp/editing/items/ItemEdits.h"

namespace nimbalo {
namespace {

using test::MenuRig;

fakes::FakePreview& playbackPreview(ProjectDocument* d) { return dynamic_cast<fakes::FakePreview&>(d->model().query()); }

TEST(MenuPlayback, FrameStepsAreAThirtiethAndStopAtTheOpeningCardAndTheEnd) {
    struct Case {
        const char* name;
        double intro;
        double from;
        const char* item;
        double expected;
    };
    const std::vector<Case> cases = {
        {"one step back", 0, 4.0, "playback.back", 4.0 - 1.0 / 30},
        {"one step forward", 0, 4.0, "playback.forward", 4.0 + 1.0 / 30},
        {"into a 2 s opening card", 2.0, -1.49, "playback.back", -1.5},
        {"no card: the start", 0, 0.01, "playback.back", 0},
        {"a short card counts as none", 0.4, 0.01, "playback.back", 0},
        {"the timeline's end", 0, 11.99, "playback.forward", 12},
        {"go to start: the opening card's", 2.0, 6.0, "playback.start", -1.5},
        {"go to start: the video's", 0, 6.0, "playback.start", 0},
        {"go to end", 2.0, -1.0, "playback.end", 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MenuRig rig;
        ProjectDocument* d = rig.window("Take.mov");
        auto& p = playbackPreview(d);
        p.cardTimingValue.intro = c.intro;
        // A 12 s recording with no In or Out point.
        p.durationValue = 12;
        p.trimEndValue = 12;
        p.timelineEndValue = 12;
        p.timeValue = c.from;
        p.playing = true;
        ASSERT_TRUE(rig.choose(c.item));
        EXPECT_FALSE(p.playing);
        EXPECT_EQ(p.timeValue, c.expected);
    }
}

TEST(MenuPlayback, InAndOutPointsKeepTheOtherEndAndClearTrimTakesTheWholeRecording) {
    MenuRig rig;
    ProjectDocument* d = rig.window("Take.mov");
    auto& p = playbackPreview(d);
    p.durationValue = 9;
    p.timeValue = 3.2;
    ASSERT_TRUE(rig.choose("playback.in"));
    p.timeValue = 7;
    ASSERT_TRUE(rig.choose("playback.out"));
    ASSERT_TRUE(rig.choose("playback.clearTrim"));
    using Ends = std::pair<std::optional<double>, std::optional<double>>;
    EXPECT_EQ(p.trimEnds, (std::vector<Ends>{{3.2, std::nullopt}, {std::nullopt, 7.0}, {0.0, 9.0}}));
}

TEST(MenuPlayback, CommandBIsBoldWhileATitleIsTypedElseSplit) {
    MenuRig rig;
    ProjectDocument* d = rig.window("Take.mov");
    Features& f = d->features();
    f.items.addTitle();  // typing on the canvas starts with a new title
    const ostrel::Uuid id = d->model().titles().front().id;
    MenuSpec bar = rig.bar();
    ASSERT_EQ(bar.find("playback.split"), nullptr);
    const MenuSpec& bold = rig.item(bar, "playback.bold");
    EXPECT_EQ(bold.title, "Bold");
    EXPECT_EQ(bold.shortcut, "\u2318B");
    ASSERT_EQ(d->model().titles().front().weight, ostrel::TitleWeight::bold);
    ASSERT_TRUE(bold.trigger());
    EXPECT_EQ(d->model().titles().front().weight, ostrel::TitleWeight::regular);
    EXPECT_FALSE(d->model().edits());  // never a split

    d->model().window().setEditingTitle(std::nullopt);
    bar = rig.bar();
    EXPECT_EQ(bar.find("playback.bold"), nullptr);
    playbackPreview(d).timeValue = 4;
    ASSERT_TRUE(rig.item(bar, "playback.split").trigger());
    ASSERT_TRUE(d->model().edits());
    EXPECT_EQ(d->model().edits()->segments.size(), 2u);
    EXPECT_EQ(d->model().titles().front().id, id);
    // Two clips now: one can be deleted, and the cut can be reset.
    bar = rig.bar();
    EXPECT_TRUE(rig.item(bar, "playback.deleteClip").enabled);
    EXPECT_TRUE(rig.item(bar, "playback.reset").enabled);
    EXPECT_EQ(rig.item(bar, "playback.cutRange").title, "Cut Out In\u2013Out Range");
}

TEST(MenuView, TimelineZoomStepsByHalvesUpToTwelveAndBack) {
    MenuRig rig;
    ProjectDocument* d = rig.window("Take.mov");
    WindowState& w = d->model().window();
    std::vector<double> steps;
    while (rig.item(rig.bar(), "view.zoomIn").enabled) {
        ASSERT_TRUE(rig.choose("view.zoomIn"));
        steps.push_back(w.timelineZoom());
    }
    EXPECT_EQ(steps, (std::vector<double>{1.5, 2.25, 3.375, 5.0625, 7.59375, 11.390625, 12}));
    ASSERT_TRUE(rig.choose("view.zoomOut"));
    EXPECT_EQ(w.timelineZoom(), 8);
    while (rig.choose("view.zoomOut")) {
    }
    EXPECT_EQ(w.timelineZoom(), 1);
    w.setTimelineZoom(5);
    ASSERT_TRUE(rig.choose("view.fit"));
    EXPECT_EQ(w.timelineZoom(), 1);
}

TEST(MenuView, CommandKTogglesThePaletteWhileHelpOnlyOpensIt) {
    MenuRig rig;
    ProjectDocument* d = rig.window();
    WindowState& w = d->model().window();
    ASSERT_TRUE(rig.choose("view.palette"));
    EXPECT_TRUE(w.showCommands());
    ASSERT_TRUE(rig.choose("view.palette"));
    EXPECT_FALSE(w.showCommands());
    ASSERT_TRUE(rig.choose("help.palette"));
    ASSERT_TRUE(rig.choose("help.palette"));
    EXPECT_TRUE(w.showCommands());
}

TEST(MenuView, TogglesShowWhatTheyChangeAndDeviceHandlesAreASetting) {
    MenuRig rig;
    ProjectDocument* d = rig.window("Take.mov");
    WindowState& w = d->model().window();
    ASSERT_TRUE(rig.choose("view.safeZones"));
    EXPECT_TRUE(w.showSafeZones());
    EXPECT_TRUE(rig.item(rig.bar(), "view.safeZones").checked);
    w.setShowInspector(false);  // hidden by other means
    EXPECT_EQ(rig.item(rig.bar(), "view.inspector").title, "Show Inspector");
    ASSERT_TRUE(rig.choose("view.inspector"));
    EXPECT_TRUE(w.showInspector());

    ASSERT_TRUE(rig.choose("view.deviceHandles"));
    EXPECT_TRUE(rig.settings.object("showDeviceHandles")->toBool());
    rig.active.closed(&d->model());
    const MenuSpec handles = rig.item(rig.bar(), "view.deviceHandles");
    EXPECT_TRUE(handles.enabled);  // also without a project
    EXPECT_TRUE(handles.checked);
    EXPECT_EQ(handles.help, "Keep the rings and arrows on the device, not only while the pointer is over it");

    ASSERT_TRUE(rig.choose("view.mode.Edit") == false);  // no project: the modes cannot act
}

TEST(MenuView, ModeItemsSwitchTheWindowsMode) {
    MenuRig rig;
    ProjectDocument* d = rig.window("Take.mov");
    ASSERT_TRUE(rig.choose("view.mode.Edit"));
    EXPECT_EQ(d->model().window().mode(), AppMode::edit);
    ASSERT_TRUE(rig.choose("view.mode.Share"));
    EXPECT_EQ(d->model().window().mode(), AppMode::share);
    EXPECT_EQ(rig.item(rig.bar(), "view.mode.Share").title, "Export");
}

TEST(MenuHelp, SupportAndPrivacyOpenTheMakersPagesThroughTheDesktop) {
    MenuRig rig;
    const MenuSpec bar = rig.bar();
    EXPECT_EQ(rig.item(bar, "help.support").title, "Trevanta Support\u2026");
    ASSERT_TRUE(rig.choose("help.support"));
    ASSERT_TRUE(rig.choose("help.privacy"));
    EXPECT_EQ(rig.desktop.addresses,
              (std::vector<std::string>{"https://example.test/support", "https://example.test/privacy"}));
    rig.in.siteAddress.clear();
    EXPECT_EQ(Menus::supportAddress(rig.in), Menus::defaultSiteAddress() + "/support");
}

TEST(MenuInsert, DirectingALockedCameraOnlySwitchesToEdit) {
    MenuRig rig;
    int directed = 0;
    rig.in.later.applyDirector = [&](Features&) {
        ++directed;
        return false;
    };
    ProjectDocument* d = rig.window("Take.mov");
    AppModel& m = d->model();
    rig.docs.clock.advance(1);
    m.setLocked(ostrel::TrackLane::camera, true);
    const auto history = m.history();
    ASSERT_TRUE(rig.choose("insert.direct"));
    EXPECT_EQ(m.window().mode(), AppMode::edit);
    EXPECT_EQ(directed, 0);
    EXPECT_EQ(m.history(), history);
    EXPECT_EQ(m.window().timelineNotice(),
              std::string("Camera is locked. Unlock it beside its name on the timeline to change it."));
    m.setLocked(ostrel::TrackLane::camera, false);
    ASSERT_TRUE(rig.choose("insert.direct"));
    EXPECT_EQ(directed, 1);
}

ostrel::Task<> heldPolish(AppModel* model, int* runs, ostrel::CancelToken token) {
    ++*runs;
    co_await ostrel::sleep(model->scheduler(), token, 1.0);
}

TEST(MenuInsert, RefineRunsTheWindowsPolishInTheEditModeOnceAtATime) {
    MenuRig rig;
    ProjectDocument* d = rig.window("Take.mov");
    AppModel& m = d->model();
    int runs = 0;
    d->features().review.polishRun = [&m, &runs](ostrel::CancelToken token) { return heldPolish(&m, &runs, token); };
    ASSERT_TRUE(rig.choose("insert.refine"));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(m.window().mode(), AppMode::edit);
    EXPECT_TRUE(m.polishing());
    EXPECT_FALSE(rig.item(rig.bar(), "insert.refine").enabled);
    rig.docs.clock.advance(1.5);
    EXPECT_FALSE(m.polishing());
    EXPECT_TRUE(rig.item(rig.bar(), "insert.refine").enabled);
}

TEST(MenuInsert, WholeVideoItemsFollowTheirOwnConditions) {
    MenuRig rig;
    int captions = 0;
    rig.in.later.generateCaptions = [&](Features&) { ++captions; };
    ProjectDocument* d = rig.window("Take.mov");
    AppModel& m = d->model();
    MenuSpec bar = rig.bar();
    EXPECT_TRUE(rig.item(bar, "insert.make").enabled);
    EXPECT_TRUE(rig.item(bar, "insert.refine").enabled);
    EXPECT_FALSE(rig.item(bar, "insert.beat").enabled);  // no music
    EXPECT_EQ(rig.item(bar, "insert.refine").help,
              "Adjust camera moves, remove pauses and improve title readability without exporting. Undo restores your "
              "edit.");
    ASSERT_TRUE(rig.choose("insert.captions"));
    EXPECT_EQ(captions, 1);
    m.setTranscribingCaptions(true);
    d->features().scans.setDetectingTaps(true);
    bar = rig.bar();
    EXPECT_FALSE(rig.item(bar, "insert.captions").enabled);
    EXPECT_FALSE(rig.item(bar, "insert.make").enabled);  // taps still being found
    m.setTranscribingCaptions(false);
    d->features().scans.setDetectingTaps(false);
    ASSERT_TRUE(rig.choose("insert.make"));
    EXPECT_TRUE(m.window().showMakeVideo());
    EXPECT_EQ(m.window().mode(), AppMode::style);  // making does not switch modes

    ASSERT_TRUE(rig.choose("insert.title"));
    EXPECT_EQ(m.window().mode(), AppMode::edit);
    EXPECT_EQ(m.titles().size(), 1u);
    ostrel::CardSettings cards;
    cards.intro = true;
    m.setCards(cards);
    EXPECT_EQ(rig.item(rig.bar(), "insert.introCard").title, "Edit Intro Card");
    EXPECT_EQ(rig.item(rig.bar(), "insert.outroCard").title, "Outro Card");
}

}  // namespace
}  // namespace nimbalo
