// The Playback menu's commands: the transport and its single keys, the In and
// Out points and the cuts at the playhead.
#include <algorithm>
#include <cmath>

#include "NimbaloApp/editing/clips/Split.h"
#include "NimbaloApp/editing/EditRefusal.h"
#include "NimbaloApp/editing/commands/CommandRows.h"

namespace nimbalo::Commands {

namespace {

using namespace CommandRows;

constexpr double kCommandStepRate = 30;  // frame steps are thirtieths of a second, whatever the recording's rate
constexpr double kCommandCardOverlap = 0.5;
constexpr double kCommandFreezeSeconds = 2.0;

// The earliest time the playhead reaches: into the opening card, which
// counts its length less half a second before time 0.
double earliest(const ostrel::PreviewQuery& preview) {
    const double intro = preview.cardTiming().intro;
    return intro >= kCommandCardOverlap ? -(intro - kCommandCardOverlap) : 0;
}

void stepPlayhead(AppModel& m, int frames) {
    const auto& preview = m.query();
    m.transport().pause();
    const double lowest = earliest(preview);
    const double target = preview.time() + frames / kCommandStepRate;
    m.transport().seek(std::clamp(target, lowest, std::max(lowest, preview.timelineEnd())));
}

// Where Home (`start`) or End takes the playhead from `now`: the edge of the
// exported range (with its card, where one shows), and from that edge on to
// the edge of the whole recording. Without In and Out points both are the same.
double jumpTarget(const ostrel::PreviewQuery& preview, bool start) {
    const ostrel::CardTiming cards = preview.cardTiming();
    const double lowest = earliest(preview);
    const double highest = std::max(lowest, preview.timelineEnd());
    const double range = start ? (cards.lead() > 0 ? lowest : preview.trimStart())
                               : (cards.tail() > 0 ? highest : preview.trimEnd());
    const double edge = std::clamp(range, lowest, highest);
    const bool atEdge = std::abs(preview.time() - edge) < 0.5 / kCommandStepRate;
    return atEdge ? (start ? lowest : highest) : edge;
}

void jumpPlayhead(AppModel& m, bool start) {
    const double target = jumpTarget(m.query(), start);
    m.transport().pause();
    m.transport().seek(target);
}

void markTrimAtPlayhead(AppModel& m, bool start) {
    const double t = m.query().time();
    m.checkpoint();
    if (start) {
        m.push().setTrimEnds(t, std::nullopt);
    } else {
        m.push().setTrimEnds(std::nullopt, t);
    }
}

bool canEdit(const Features& f) { return f.model.canEdit(); }

}  // namespace

std::vector<Command> playbackCommands() {
    using enum CommandId;
    // The menu shows it in Split's slot while a title's text is typed.
    Command boldRow = row(bold, "bold", "Bold", "\u2318B", CommandMenu::playback, always,
                          plain([](Features& f) { f.items.toggleBoldOfEditedTitle(); }));
    boldRow.shortcutContext = "title text";
    std::vector<Command> rows = {
        {togglePlay,
         "play-pause",
         "Play/Pause",
         "Space",
         CommandMenu::playback,
         {code(KeyCode::space)},
         recording,
         [](Features& f, CommandCall) { f.model.transport().togglePlay(); },
         {"Playback", "playpause", "Play or Pause"}},
        {stepBack,
         "back-one-frame",
         "Back One Frame",
         "←",
         CommandMenu::playback,
         {code(KeyCode::leftArrow, true)},
         recording,
         [](Features& f, CommandCall call) { stepPlayhead(f.model, call.shift ? -30 : -1); }},
        {stepForward,
         "forward-one-frame",
         "Forward One Frame",
         "→",
         CommandMenu::playback,
         {code(KeyCode::rightArrow, true)},
         recording,
         [](Features& f, CommandCall call) { stepPlayhead(f.model, call.shift ? 30 : 1); }},
        {goToStart,
         "go-to-start",
         "Go to Start",
         "Home",
         CommandMenu::playback,
         {code(KeyCode::home, true)},
         recording,
         [](Features& f, CommandCall) { jumpPlayhead(f.model, true); }},
        {goToEnd,
         "go-to-end",
         "Go to End",
         "End",
         CommandMenu::playback,
         {code(KeyCode::end, true)},
         recording,
         [](Features& f, CommandCall) { jumpPlayhead(f.model, false); }},
        {markIn,
         "set-in-point",
         "Set In Point",
         "I",
         CommandMenu::playback,
         {letter('i')},
         recording,
         [](Features& f, CommandCall) { markTrimAtPlayhead(f.model, true); }},
        {markOut,
         "set-out-point",
         "Set Out Point",
         "O",
         CommandMenu::playback,
         {letter('o')},
         recording,
         [](Features& f, CommandCall) { markTrimAtPlayhead(f.model, false); }},
        {backOneSecond,
         "back-one-second",
         "Back One Second",
         "J",
         CommandMenu::none,
         {letter('j')},
         recording,
         [](Features& f, CommandCall) {
             f.model.transport().pause();
             f.model.transport().seek(std::max(0.0, f.model.query().time() - 1));
         }},
        {pause,
         "pause",
         "Pause",
         "K",
         CommandMenu::none,
         {letter('k')},
         recording,
         [](Features& f, CommandCall) { f.model.transport().pause(); }},
        {play,
         "play",
         "Play",
         "L",
         CommandMenu::none,
         {letter('l')},
         recording,
         [](Features& f, CommandCall) {
             if (!f.model.query().isPlaying()) f.model.transport().play();
         }},
        // Menu shortcuts, not keys of the window. Split is enabled as the menu
        // says: a recording that can be cut (an audio clip alone is split from
        // its own bar); with a sound selected, the sound is split first.
        {splitAtPlayhead,
         "split-at-playhead",
         "Split at Playhead",
         "⌘B",
         CommandMenu::playback,
         {},
         canEdit,
         [](Features& f, CommandCall) { refused(f.model, nimbalo::splitAtPlayhead(f)); },
         {"Edit", "scissors"}},
        {deleteClipAtPlayhead,
         "delete-clip-at-playhead",
         "Delete Clip at Playhead",
         "\u2318\u232B",
         CommandMenu::playback,
         {},
         [](const Features& f) { return f.clips.canDeleteClip(); },
         [](Features& f, CommandCall call) {
             // A clip's own menu deletes that clip, not the one at the playhead.
             if (call.clip) f.model.setSelectedClip(*call.clip);
             refused(f.model, f.clips.deleteClipAtPlayhead());
         },
         {"Edit", "trash"}},
        {cutInOutRange,
         "cut-out-in-out-range",
         "Cut Out In\u2013Out Range",
         "\u21E7\u2318X",
         CommandMenu::playback,
         {},
         canEdit,
         [](Features& f, CommandCall) { refused(f.model, f.clips.cutTrimmedRange()); }},
        {freezeFrame,
         "freeze-frame-at-playhead",
         "Freeze Frame at Playhead",
         "\u21E7\u2318F",
         CommandMenu::playback,
         {},
         canEdit,
         [](Features& f, CommandCall call) {
             refused(f.model, f.clips.freezeAtPlayhead(call.seconds.value_or(kCommandFreezeSeconds)));
         },
         {"Edit", "snowflake"}},
        row(clearTrim, "clear-trim", "Clear Trim", "", CommandMenu::playback, recording, plain([](Features& f) {
                const double whole = f.model.query().duration();
                f.model.checkpoint();
                f.model.push().setTrimEnds(0.0, whole);
            })),
        std::move(boldRow),
        row(
            resetEdits, "reset-edits", "Reset Edits", "", CommandMenu::playback,
            [](const Features& f) { return f.model.edits().has_value(); },
            plain([](Features& f) { f.model.apply(ostrel::EditList::identity(f.model.sourceDuration())); })),
    };
    for (Command& c : rows) {
        // The clip tools' buttons; the split's stays pressable and says why it cannot cut.
        if (c.id == splitAtPlayhead)
            c.button = {.tip = "Split at the playhead ({key}): a clip, or the selected audio clip", .explains = true};
        if (c.id == freezeFrame) c.button = {.tip = "Hold the frame at the playhead ({key})"};
        // The transport's first button.
        if (c.id == goToStart) c.button = {.symbol = "backward.end.fill", .tip = "Back to the start ({key})"};
        if (c.id == deleteClipAtPlayhead)
            c.button = {.symbol = "rectangle.badge.minus", .tip = "Delete the video clip at the playhead ({key})"};
    }
    return rows;
}

}  // namespace nimbalo::Commands
