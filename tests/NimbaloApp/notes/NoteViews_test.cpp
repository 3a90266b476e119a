// What the notes views show and enable for each kind of note, and what
// their controls do to the window: the moment, the pins, the spot and the
// check for the agent tool.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>

#include "../editing/EditingRig.h"
#include "NimbaloApp/notes/NoteActions.h"
#include "NimbaloApp/notes/NoteViews.h"
#include "support/FakeCanvasPoints.h"

namespace note_views_test {

using namespace nimbalo;
using namespace nimbalo::notes;

QImage picture(int side) {
    QImage i(side, side, QImage::Format_ARGB32);
    i.fill(Qt::gray);
    return i;
}

CutNote doneWithTakes(size_t takes) {
    CutNote n;
    n.state = NoteState::done;
    n.status = "Zoomed in on the button.";
    n.historyBefore = 4;
    n.historyAfter = 5;
    n.before = picture(4);
    for (size_t i = 0; i < takes; ++i) n.takes.push_back(NoteTake{"take " + std::to_string(i + 1), {}, picture(4)});
    n.take = takes ? std::optional<size_t>(takes - 1) : std::nullopt;
    return n;
}

std::vector<std::string> labels(const Entry& e) {
    std::vector<std::string> out;
    for (const auto& c : e.cells) out.push_back(c.label + (c.chosen ? "*" : ""));
    return out;
}

TEST(NoteViews, composerFollowsWorkSpotSelectionAndPlayhead) {
    NoteSession::Notes notes;
    ComposerInput in{&notes, std::nullopt, "  ", false, std::nullopt, 3, 10};
    Composer c = composer(in);
    EXPECT_EQ(c.placeholder, "What should change here?");
    EXPECT_FALSE(c.canGive);
    EXPECT_TRUE(c.pointEnabled);
    EXPECT_EQ(c.moment, "0:00.00");  // before the trim start
    EXPECT_FALSE(c.chip);

    in.text = "  Closer \n";
    in.time = 85.5;
    in.selection = "the title \u201cHello\u201d";
    c = composer(in);
    EXPECT_TRUE(c.canGive);
    EXPECT_EQ(c.moment, "1:15.50");
    EXPECT_EQ(c.chipTip, "\u201cThis\u201d in your note means the title \u201cHello\u201d");

    notes.push_back(CutNote{});  // working
    c = composer(in);
    EXPECT_EQ(c.placeholder, "Working on it\u2026");
    EXPECT_TRUE(c.working);
    EXPECT_FALSE(c.pointEnabled);
    EXPECT_FALSE(c.canGive);
    in.hasSpot = true;
    EXPECT_TRUE(composer(in).pointing);

    in.unavailable = "Off.";
    c = composer(in);
    EXPECT_EQ(c.setup, "Off.");
    EXPECT_TRUE(c.placeholder.empty());

    EXPECT_EQ(toGive("  Closer \n", false), "Closer");
    EXPECT_FALSE(toGive(" \n\t", false));
    EXPECT_FALSE(toGive("Closer", true));
}

TEST(NoteViews, setupTellsMissingFromSwitchedOff) {
    const notes::Setup missing = setup(false, NoteSession::kNoClaude);
    EXPECT_EQ(missing.heading, "Notes run on Claude Code");
    EXPECT_EQ(missing.action, "Get Claude Code");
    ASSERT_EQ(missing.body.size(), 2u);
    EXPECT_EQ(missing.body[1].find("1. Install Claude Code.\n2. "), 0u);
    for (const auto& b : missing.body) EXPECT_EQ(b.find("Notes use Claude Code"), std::string::npos);

    for (const char* why : {NoteSession::kAgentsOff, NoteSession::kMissingTools}) {
        const notes::Setup off = setup(true, why);
        EXPECT_EQ(off.heading, "Notes are switched off");
        EXPECT_EQ(off.body, std::vector<std::string>{why});
        EXPECT_EQ(off.action, "Open Settings");
    }
}

TEST(NoteViews, entryThroughANotesLife) {
    struct Case {
        const char* what;
        CutNote note;
        EntryInput in;
        std::string icon;
        std::string status;
        std::vector<std::string> cells;
        bool undo, another, tryAgain, removable;
    };
    CutNote working;
    CutNote one = doneWithTakes(1);
    CutNote two = doneWithTakes(2);
    CutNote undone = doneWithTakes(1);
    undone.undone = true;
    undone.take.reset();
    CutNote failedChanged;
    failedChanged.state = NoteState::failed;
    failedChanged.status = "It couldn't finish.";
    failedChanged.historyBefore = 2;
    failedChanged.historyAfter = 3;
    CutNote failedUndone = failedChanged;
    failedUndone.undone = true;
    CutNote failedNothing = failedChanged;
    failedNothing.historyAfter = 2;
    CutNote fromFile = failedNothing;
    fromFile.fromFile = true;
    CutNote stopped;
    stopped.state = NoteState::stopped;
    stopped.status = NoteSession::kStopped;
    const std::vector<Case> cases = {
        {"working", working, {}, "", "Reading the note\u2026", {}, false, false, false, false},
        {"one take", one, {}, "checkmark.circle.fill", one.status, {"Before", "After*"}, true, true, false, true},
        {"two takes",
         two,
         {},
         "checkmark.circle.fill",
         two.status,
         {"Before", "Take 1", "Take 2*"},
         true,
         true,
         false,
         true},
        {"undone",
         undone,
         {},
         "arrow.uturn.backward.circle",
         undone.status,
         {"Before", "After"},
         false,
         true,
         false,
         true},
        {"failed, changed",
         failedChanged,
         {},
         "exclamationmark.triangle.fill",
         "It couldn't finish.",
         {},
         true,
         false,
         true,
         true},
        {"failed, undone",
         failedUndone,
         {},
         "exclamationmark.triangle.fill",
         "Taken back.",
         {},
         false,
         false,
         true,
         true},
        {"failed, nothing changed",
         failedNothing,
         {},
         "exclamationmark.triangle.fill",
         "It couldn't finish.",
         {},
         false,
         false,
         true,
         true},
        {"from the file",
         fromFile,
         {},
         "exclamationmark.triangle.fill",
         "It couldn't finish.",
         {},
         false,
         false,
         false,
         true},
        {"stopped", stopped, {}, "stop.circle", "Stopped.", {}, false, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Entry e = entry(c.note, c.in);
        EXPECT_EQ(e.spinner, c.note.state == NoteState::working);
        EXPECT_EQ(e.icon, c.icon);
        EXPECT_EQ(e.status, c.status);
        EXPECT_EQ(labels(e), c.cells);
        EXPECT_EQ(e.undo, c.undo);
        EXPECT_EQ(e.another, c.another);
        EXPECT_EQ(e.tryAgain, c.tryAgain);
        EXPECT_EQ(e.removable, c.removable);
    }
    EXPECT_TRUE(entry(undone, {}).statusSecondary);
    EXPECT_TRUE(entry(failedUndone, {}).statusSecondary);
    EXPECT_FALSE(entry(one, {}).statusSecondary);
    EXPECT_FALSE(entry(one, {std::nullopt, true, true}).runsEnabled);
}

TEST(NoteViews, entryWithAQuestionAndItsMoment) {
    CutNote asked;
    asked.state = NoteState::done;
    asked.question = "Which button?";
    asked.status = "Which button?";
    asked.choices = {"The blue one", "The red one"};
    asked.at = 75.5;
    asked.pin = 85.5;
    const Entry e = entry(asked, {asked.id, false, true});
    EXPECT_EQ(e.icon, "questionmark.circle.fill");
    EXPECT_EQ(e.iconTone, Tone::accent);
    EXPECT_EQ(e.choices, asked.choices);
    EXPECT_TRUE(e.choicesEnabled);
    EXPECT_FALSE(e.undo || e.another || e.tryAgain);
    EXPECT_EQ(e.moment, "at 1:15.50");
    EXPECT_DOUBLE_EQ(e.tint, 0.3);
    EXPECT_FALSE(entry(asked, {std::nullopt, false, false}).choicesEnabled);  // a newer note exists
    EXPECT_FALSE(entry(asked, {std::nullopt, true, true}).choicesEnabled);    // a note works
    EXPECT_DOUBLE_EQ(entry(asked, {}).tint, 0.2);
}

TEST(NoteViews, peekIsClearedOnlyByItsOwnCell) {
    const QImage before = picture(4);
    const QImage after = picture(4);
    EXPECT_TRUE(leavingClears(NotePeek{before, "Before"}, before));
    EXPECT_FALSE(leavingClears(NotePeek{after, "After"}, before));  // equal pixels, another picture
    EXPECT_FALSE(leavingClears(std::nullopt, before));
}

TEST(NoteViews, pinsColourSymbolTooltipAndPlace) {
    CutNote n = doneWithTakes(1);
    n.text = "Closer";
    using Ink = NotePins::Ink;
    EXPECT_EQ(NotePins::color(n, std::nullopt), (Ink{Tone::primary, 0.75}));
    EXPECT_EQ(NotePins::color(n, n.id), (Ink{Tone::accent, 1}));
    EXPECT_STREQ(NotePins::symbol(n), "text.bubble.fill");
    n.undone = true;
    EXPECT_EQ(NotePins::color(n, n.id), (Ink{Tone::secondary, 0.6}));
    EXPECT_EQ(NotePins::tooltip(n), "\u201cCloser\u201d (taken back)");
    CutNote w;
    EXPECT_EQ(NotePins::color(w, std::nullopt), (Ink{Tone::accent, 1}));
    EXPECT_STREQ(NotePins::symbol(w), "ellipsis.bubble.fill");
    w.state = NoteState::failed;
    EXPECT_EQ(NotePins::color(w, std::nullopt), (Ink{Tone::yellow, 1}));
    w.state = NoteState::stopped;
    EXPECT_EQ(NotePins::color(w, std::nullopt), (Ink{Tone::secondary, 1}));

    EXPECT_DOUBLE_EQ(NotePins::left(5, 10, 100, 1000), 109);  // held right of the trim start
    EXPECT_DOUBLE_EQ(NotePins::left(50, 10, 100, 1000), 492);
    EXPECT_DOUBLE_EQ(NotePins::left(150, 0, 100, 1000), 1492);  // beyond the strip's end
}

TEST(NoteViews, markerAndSpot) {
    const NoteSpot s{{0.3, 0.4}, {0.5, 0.25}};
    const Marker m = marker(s, 400, 200);
    EXPECT_DOUBLE_EQ(m.x, 186);
    EXPECT_DOUBLE_EQ(m.y, 36);
    const auto spot = spotAt(100, 50, 400, 200, std::pair<double, double>{0.7, 0.2});
    ASSERT_TRUE(spot);
    EXPECT_EQ(spot->screen, (ostrel::Point{0.7, 0.2}));
    EXPECT_EQ(spot->preview, (ostrel::Point{0.25, 0.25}));
    EXPECT_FALSE(spotAt(100, 50, 400, 200, std::nullopt));
}

struct ActionsRig : test::EditingRig {
    fakes::FakeCanvasPoints points;
    NoteSession& n() { return f().notes; }
    const ostrel::Uuid& add(double pin) {
        CutNote c = doneWithTakes(1);
        c.pin = pin;
        auto all = n().notes();
        all.push_back(c);
        n().setNotes(all);
        return n().notes().back().id;
    }
};

TEST(NoteActions, momentAndPinSeekToThePin) {
    ActionsRig rig;
    rig.preview->playing = true;
    const auto id = rig.add(12.25);
    rig.m().window().setInspectorTab(InspectorTab::canvas);
    goTo(rig.f(), id);
    EXPECT_FALSE(rig.preview->playing);
    EXPECT_DOUBLE_EQ(rig.preview->timeValue, 12.25);
    EXPECT_EQ(rig.n().showing(), id);
    EXPECT_EQ(rig.m().window().inspectorTab(), InspectorTab::canvas);

    rig.m().window().setShowInspector(false);
    openPin(rig.f(), id);
    EXPECT_TRUE(rig.m().window().showInspector());
    EXPECT_EQ(rig.m().window().inspectorTab(), InspectorTab::notes);
    goTo(rig.f(), ostrel::Uuid::random());  // a note gone: nothing
    EXPECT_EQ(rig.n().showing(), id);
}

TEST(NoteActions, pickingOnAndOffTheScreen) {
    ActionsRig rig;
    point(rig.f());
    point(rig.f());
    EXPECT_TRUE(rig.n().picking());
    rig.points.screenX = 0.25;
    rig.points.screenW = 0.5;
    EXPECT_FALSE(pick(rig.f(), &rig.points, 20, 100, 400, 200));  // the background
    EXPECT_EQ(rig.beeper.beeps, 1);
    EXPECT_TRUE(rig.n().picking());
    EXPECT_FALSE(rig.n().spot());

    const auto focus = rig.n().focus();
    EXPECT_TRUE(pick(rig.f(), &rig.points, 200, 100, 400, 200));
    ASSERT_TRUE(rig.n().spot());
    EXPECT_NEAR(rig.n().spot()->screen.x, 0.5, 1e-9);
    EXPECT_NEAR(rig.n().spot()->screen.y, 0.5, 1e-9);
    EXPECT_FALSE(rig.n().picking());
    EXPECT_EQ(rig.n().focus(), focus + 1);
    EXPECT_EQ(rig.m().window().inspectorTab(), InspectorTab::notes);
    stopPointing(rig.f());
    EXPECT_FALSE(rig.n().spot());

    EXPECT_FALSE(pick(rig.f(), nullptr, 200, 100, 400, 200));  // no renderer yet
    EXPECT_EQ(rig.beeper.beeps, 2);
}

TEST(NoteActions, checkAgainFindsAToolThatAppeared) {
    ActionsRig rig;
    const auto saved = NoteSession::shared();
    NoteSession::shared() = NoteSession::Tools{std::nullopt, true, std::filesystem::path("/bin/true"), std::nullopt};
    const char* old = getenv("KESTRUNE_CLAUDE");
    const std::string kept = old ? old : "";
    const auto missing = std::filesystem::temp_directory_path() / "no-such-claude";
    setenv("KESTRUNE_CLAUDE", missing.c_str(), 1);
    setenv("HOME", missing.c_str(), 1);
    EXPECT_EQ(rig.n().unavailable(), NoteSession::kNoClaude);
    EXPECT_FALSE(checkAgain(rig.f()));
    EXPECT_EQ(rig.n().unavailable(), NoteSession::kNoClaude);
    setenv("KESTRUNE_CLAUDE", "/bin/true", 1);
    EXPECT_TRUE(checkAgain(rig.f()));
    EXPECT_EQ(NoteSession::claude(), std::filesystem::path("/bin/true"));
    if (old)
        setenv("KESTRUNE_CLAUDE", kept.c_str(), 1);
    else
        unsetenv("KESTRUNE_CLAUDE");
    NoteSession::shared() = saved;
}

}  // namespace note_views_test
