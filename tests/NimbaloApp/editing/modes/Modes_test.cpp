// The window's modes: what a switch clears for each pair of modes, that it
// needs a recording, notifies only real changes and makes no undo step; when
// polish may run; going to a review issue; and whether a look is current.
#include <gtest/gtest.h>

#include <QPropertyNotifier>
#include <algorithm>
#include <string>
#include <vector>

#include "../../model/ModelTestKit.h"

namespace nimbalo {
namespace {

using test::ModelRig;
using Issue = ostrel::ReviewIssue;
using Target = ostrel::ReviewIssue::Target;

const char* modeName(AppMode m) { return ModeTable::info(m).raw.c_str(); }

ostrel::Title titleWithId(const ostrel::Uuid& id) {
    ostrel::Title t;
    t.id = id;
    return t;
}

// The window before a switch: a hover preview running, every canvas mode on,
// a title being typed, and one of a title, a shot or a clip selected.
enum class PickedItem : uint8_t { title, shot, clip };

struct SwitchRig : ModelRig {
    ostrel::Uuid title = ostrel::Uuid::random();
    ostrel::Uuid shot = ostrel::Uuid::random();

    SwitchRig(AppMode from, PickedItem picked) {
        m().setTitles({titleWithId(title)});
        Look look;
        look.name = "Daylight";
        f().hover.previewLook(look);
        WindowState& w = m().window();
        w.setMode(from);
        w.setDrawingZoom(true);
        w.setDrawingCensor(true);
        w.setAddingTaps(true);
        w.setEditingTitle(title);
        switch (picked) {
        case PickedItem::title: m().select(Selection::title(title)); break;
        case PickedItem::shot: m().select(Selection::shot(shot)); break;
        case PickedItem::clip: m().setSelectedClip(1); break;
        }
        clock.turn();
        preview->log.clear();
    }
    bool told(const std::string& call) const {
        return std::count(preview->log.begin(), preview->log.end(), call) > 0;
    }
};

TEST(Modes, ASwitchClearsWhatTheTargetModeHasNoUseForOverEveryPairOfModes) {
    const AppMode modes[] = {AppMode::style, AppMode::edit, AppMode::share};
    const PickedItem picks[] = {PickedItem::title, PickedItem::shot, PickedItem::clip};
    for (AppMode from : modes)
        for (AppMode to : modes)
            for (PickedItem picked : picks) {
                SCOPED_TRACE(std::string(modeName(from)) + " -> " + modeName(to) + " with item " +
                             std::to_string(int(picked)));
                SwitchRig r(from, picked);
                r.f().modes.switchMode(to);
                const WindowState& w = r.m().window();
                EXPECT_EQ(w.mode(), to);
                EXPECT_EQ(r.f().hover.livePreviewName(), std::nullopt);  // every switch ends the previews
                EXPECT_TRUE(r.told("setStyle"));
                EXPECT_EQ(r.told("setAspect"), from == AppMode::share && to != AppMode::share);

                const bool keepsAll = to == AppMode::edit;
                EXPECT_EQ(w.drawingZoom(), keepsAll);
                EXPECT_EQ(w.drawingCensor(), keepsAll);
                EXPECT_EQ(w.addingTaps(), keepsAll);
                EXPECT_EQ(w.editingTitle().has_value(), to != AppMode::share);
                switch (picked) {
                case PickedItem::title:  // a title survives the style mode, not the share mode
                    EXPECT_EQ(r.m().selection().has_value(), to != AppMode::share);
                    break;
                case PickedItem::shot: EXPECT_EQ(r.m().selection().has_value(), keepsAll); break;
                case PickedItem::clip: EXPECT_EQ(r.m().selectedClip().has_value(), keepsAll); break;
                }
            }
}

TEST(Modes, EditToStyleAndBackDoesNotBringTheClearedStatesBack) {
    SwitchRig r(AppMode::edit, PickedItem::shot);
    r.f().modes.switchMode(AppMode::style);
    r.f().modes.switchMode(AppMode::edit);
    EXPECT_EQ(r.m().selection(), std::nullopt);
    EXPECT_FALSE(r.m().window().drawingZoom());
    EXPECT_FALSE(r.m().window().addingTaps());
}

TEST(Modes, WithoutARecordingASwitchChangesNothingNotEvenTheHoverPreview) {
    ModelRig r(false);
    WindowState& w = r.m().window();
    w.setMode(AppMode::edit);
    w.setDrawingZoom(true);
    r.m().select(Selection::shot(ostrel::Uuid::random()));
    r.f().hover.setLivePreviewName(std::string("Daylight"));
    r.preview->log.clear();
    for (AppMode to : {AppMode::style, AppMode::share}) {
        r.f().modes.switchMode(to);
        EXPECT_EQ(w.mode(), AppMode::edit);
        EXPECT_TRUE(w.drawingZoom());
        EXPECT_TRUE(r.m().selection().has_value());
        EXPECT_EQ(r.f().hover.livePreviewName(), "Daylight");
        EXPECT_TRUE(r.preview->log.empty());
    }
    EXPECT_FALSE(r.f().modes.hasRecording());
    r.m().setFootage(ostrel::Footage{});  // footage without a first clip is no recording either
    r.f().modes.switchMode(AppMode::style);
    EXPECT_EQ(w.mode(), AppMode::edit);
}

TEST(Modes, ModeObserversHearOnlyRealChanges) {
    ModelRig r;
    int heard = 0;
    const QPropertyNotifier watch = r.m().window().bindableMode().addNotifier([&] { ++heard; });
    r.f().modes.switchMode(AppMode::style);  // already there
    EXPECT_EQ(heard, 0);
    r.f().modes.switchMode(AppMode::edit);
    r.f().modes.switchMode(AppMode::edit);
    EXPECT_EQ(heard, 1);
    r.f().modes.switchMode(AppMode::share);
    EXPECT_EQ(heard, 2);
}

TEST(Modes, ASwitchIsNoUndoStepAndLeavesTheDocumentUnedited) {
    SwitchRig r(AppMode::edit, PickedItem::title);
    test::RecordingDocument doc;
    r.m().setDocument(&doc);
    r.settle();
    r.m().didSave("/projects/Demo.kestrune");
    doc.changes = 0;
    const size_t steps = r.m().history().size();
    ASSERT_FALSE(r.m().isEdited());
    const std::string undo = r.m().undoTitle();
    for (AppMode to : {AppMode::share, AppMode::style, AppMode::edit, AppMode::style}) r.f().modes.switchMode(to);
    r.settle();
    EXPECT_EQ(r.m().history().size(), steps);
    EXPECT_FALSE(r.m().isEdited());
    EXPECT_EQ(r.m().undoTitle(), undo);
    EXPECT_EQ(doc.changes, 0);
}

TEST(Modes, PolishCanRunWithARecordingAndNeitherAPolishNorATapScanRunning) {
    EXPECT_FALSE(ModelRig(false).f().modes.canPolish());
    ModelRig r;
    EXPECT_TRUE(r.f().modes.canPolish());
    r.m().setPolishing(true);
    EXPECT_FALSE(r.f().modes.canPolish());
    r.m().setPolishing(false);
    r.f().scans.setDetectingTaps(true);
    EXPECT_FALSE(r.f().modes.canPolish());
    r.f().scans.setDetectingTaps(false);
    EXPECT_TRUE(r.f().modes.canPolish());
}

// A recording trimmed to 2-8 s, playing at 5 s, in the style mode.
struct IssueRig : ModelRig {
    IssueRig() {
        preview->trimStartValue = 2;
        preview->trimEndValue = 8;
        preview->timeValue = 5;
        preview->playing = true;
        clock.turn();
        preview->log.clear();
    }
};

Issue issueAt(double start, std::optional<Target> target = std::nullopt) {
    Issue i;
    i.start = start;
    i.end = start + 1;
    i.target = target;
    return i;
}

TEST(Modes, ShowingAnIssueSwitchesToEditPausesAndSeeksWithinTheTrimmedPart) {
    struct Case {
        double start;
        double seeksTo;
    };
    const Case cases[] = {{0, 2.05}, {1.5, 3.55}, {-4, 2}, {30, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        IssueRig r;
        const auto shot = ostrel::Uuid::random();
        r.m().select(Selection::shot(shot));
        r.f().modes.show(issueAt(c.start));
        EXPECT_EQ(r.m().window().mode(), AppMode::edit);
        EXPECT_FALSE(r.preview->playing);
        ASSERT_EQ(r.preview->seeks.size(), 1u);
        EXPECT_DOUBLE_EQ(r.preview->seeks[0], c.seeksTo);
        const auto pause = std::find(r.preview->log.begin(), r.preview->log.end(), "pause");
        EXPECT_LT(pause, std::find(r.preview->log.begin(), r.preview->log.end(), "seek"));
        EXPECT_EQ(r.m().selection(), Selection::shot(shot));  // no target: the selection stays
    }
}

TEST(Modes, ShowingAnIssueSelectsItsItemWhenItStillExists) {
    IssueRig r;
    ostrel::CameraShot shot;
    ostrel::Callout callout;
    const auto title = ostrel::Uuid::random();
    r.m().setTitles({titleWithId(title)});
    r.m().setShots({shot});
    r.m().setCallouts({callout});

    r.f().modes.show(issueAt(1, Target{Target::Kind::title, title}));
    EXPECT_EQ(r.m().selection(), Selection::title(title));
    r.f().modes.show(issueAt(1, Target{Target::Kind::shot, shot.id}));
    EXPECT_EQ(r.m().selection(), Selection::shot(shot.id));
    r.f().modes.show(issueAt(1, Target{Target::Kind::callout, callout.id}));
    EXPECT_EQ(r.m().selection(), Selection::callout(callout.id));
    // A deleted item: the playhead still moves, the selection stays.
    r.f().modes.show(issueAt(3, Target{Target::Kind::title, ostrel::Uuid::random()}));
    EXPECT_EQ(r.m().selection(), Selection::callout(callout.id));
    EXPECT_DOUBLE_EQ(r.preview->seeks.back(), 5.05);
}

TEST(Modes, ACaptionsIssueSelectsTheCueNearestThePlayheadTheEarlierOfEquals) {
    IssueRig r;
    // The cue is looked for where the issue's seek landed; two lie 0.5 s from it.
    const double landing = 2.0 + 3.0 + 0.05;
    auto cue = [](double start) {
        ostrel::CaptionCue c;
        c.start = start;
        c.end = start + 1;
        return c;
    };
    ostrel::CaptionTrack captions;
    captions.cues = {cue(1), cue(landing + 0.5), cue(landing - 0.5), cue(9)};
    r.m().setCaptions(captions);
    r.f().modes.show(issueAt(3, Target{Target::Kind::captions, {}}));
    EXPECT_EQ(r.m().selection(), Selection::caption(captions.cues[1].id));

    IssueRig empty;
    empty.f().modes.show(issueAt(3, Target{Target::Kind::captions, {}}));
    EXPECT_EQ(empty.m().selection(), std::nullopt);
}

Look gradientLook() {
    Look l;
    l.name = "Dusk";
    l.background = ostrel::BackgroundMode::gradient;
    l.colors = {ostrel::Rgb{0.25f, 0.5f, 0.75f}, ostrel::Rgb{0, 0, 0.125f}};
    l.adjust = [](ostrel::Style& s) { s.reflection = 0.7f; };
    return l;
}

TEST(Modes, ALookIsCurrentWithItsModeItsStyleAndColoursWithinTwoHundredths) {
    struct Case {
        const char* what;
        ostrel::BackgroundMode mode;
        ModelColor color1;
        ModelColor color2;
        float reflection;
        bool current;
    };
    using B = ostrel::BackgroundMode;
    const ModelColor c1{0.25, 0.5, 0.75, 1};
    const ModelColor c2{0, 0, 0.125, 1};
    const Case cases[] = {
        {"exactly the look", B::gradient, c1, c2, 0.7f, true},
        {"colour 1 off by 0.0199 in all", B::gradient, {0.2566, 0.5066, 0.7433, 1}, c2, 0.7f, true},
        {"colour 1 off by 0.03 in all", B::gradient, {0.26, 0.51, 0.76, 1}, c2, 0.7f, false},
        {"colour 2 off by exactly 0.02", B::gradient, c1, {0.02, 0, 0.125, 1}, 0.7f, false},
        {"colour 2 off by just under", B::gradient, c1, {0.0199, 0, 0.125, 1}, 0.7f, true},
        {"another background mode", B::auto_, c1, c2, 0.7f, false},
        {"a style the look would change", B::gradient, c1, c2, 0.2f, false},
        {"colour 1 not a number", B::gradient, {std::nan(""), 0.5, 0.75, 1}, c2, 0.7f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModelRig r;
        r.m().setBackgroundMode(c.mode);
        r.m().setColor1(c.color1);
        r.m().setColor2(c.color2);
        ostrel::Style s = r.m().style();
        s.reflection = c.reflection;
        r.m().setStyle(s);
        EXPECT_EQ(r.f().modes.isCurrent(gradientLook()), c.current);
    }
}

TEST(Modes, ASolidLookIgnoresTheSecondColour) {
    ModelRig r;
    Look solid = gradientLook();
    solid.background = ostrel::BackgroundMode::solid;
    r.m().setBackgroundMode(ostrel::BackgroundMode::solid);
    r.m().setColor1({0.25, 0.5, 0.75, 1});
    r.m().setColor2({1, 1, 1, 1});
    ostrel::Style s = r.m().style();
    s.reflection = 0.7f;
    r.m().setStyle(s);
    EXPECT_TRUE(r.f().modes.isCurrent(solid));
    r.m().setColor1({0.5, 0.5, 0.75, 1});
    EXPECT_FALSE(r.f().modes.isCurrent(solid));
}

TEST(Modes, TheTableNamesTheShareModeExportAndKnowsModesByTheirRawValues) {
    std::vector<std::string> titles;
    for (const auto& row : ModeTable::all()) titles.push_back(row.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Style", "Edit", "Export"}));
    EXPECT_EQ(ModeTable::named("Share"), AppMode::share);
    EXPECT_EQ(ModeTable::named("Export"), std::nullopt);
    EXPECT_EQ(ModeTable::named("edit"), std::nullopt);
    EXPECT_NE(ModeTable::info(AppMode::edit).help.find("you\u2019re"), std::string::npos);
}

}  // namespace
}  // namespace nimbalo
