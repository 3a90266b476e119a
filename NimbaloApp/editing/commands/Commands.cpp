#include "NimbaloApp/editing/commands/Commands.h"

#include <algorithm>
#include <cctype>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo::Commands {

namespace {

constexpr double kCommandStepRate = 30;  // frame steps are thirtieths of a second, whatever the recording's rate
constexpr double kCommandCardOverlap = 0.5;
constexpr double kCommandFreezeSeconds = 2.0;

bool hasRecording(const AppModel& m) {
    const auto& f = m.footage();
    return f && f->first();
}

bool inCanvasMode(const AppModel& m) { return m.window().drawingZoom() || m.window().drawingCensor() || m.window().addingTaps(); }

void stepPlayhead(AppModel& m, int frames) {
    auto& preview = m.preview();
    preview.pause();
    const double intro = preview.cardTiming().intro;
    const double lowest = intro >= kCommandCardOverlap ? -(intro - kCommandCardOverlap) : 0;
    const double target = preview.time() + frames / kCommandStepRate;
    preview.seek(std::clamp(target, lowest, std::max(lowest, preview.timelineEnd())));
}

void markTrimAtPlayhead(AppModel& m, bool start) {
    const double t = m.preview().time();
    m.checkpoint();
    if (start) {
        m.preview().setTrimEnds(t, std::nullopt);
    } else {
        m.preview().setTrimEnds(std::nullopt, t);
    }
}

void toggleTool(AppModel& m, TimelineTool tool) {
    m.window().setTimelineTool(m.window().timelineTool() == tool ? TimelineTool::select : tool);
}

KeyBinding code(int keyCode, bool yieldsToTray = false) { return {keyCode, std::nullopt, yieldsToTray}; }
KeyBinding letter(char c) { return {std::nullopt, c, false}; }

std::vector<Command> makeCatalogue() {
    using enum CommandId;
    const auto recording = [](const Features& f) { return hasRecording(f.model); };
    return {
        {togglePlay,
         "play-pause",
         "Play/Pause",
         "Space",
         CommandMenu::playback,
         {code(KeyCode::space)},
         recording,
         [](Features& f, CommandCall) { f.model.preview().togglePlay(); }},
        {endMode,
         "end-mode",
         "End Canvas Mode or Tool",
         "Esc",
         CommandMenu::none,
         {code(KeyCode::escape)},
         [](const Features& f) {
             return hasRecording(f.model) && (inCanvasMode(f.model) || f.model.window().timelineTool() != TimelineTool::select);
         },
         [](Features& f, CommandCall) {
             if (!inCanvasMode(f.model)) {
                 f.model.window().setTimelineTool(TimelineTool::select);
                 return;
             }
             if (f.model.window().drawingZoom()) f.model.window().setDrawingZoom(false);
             if (f.model.window().drawingCensor()) f.model.window().setDrawingCensor(false);
             if (f.model.window().addingTaps()) f.model.window().setAddingTaps(false);
         }},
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
             f.model.preview().pause();
             f.model.preview().seek(std::max(0.0, f.model.preview().time() - 1));
         }},
        {pause,
         "pause",
         "Pause",
         "K",
         CommandMenu::none,
         {letter('k')},
         recording,
         [](Features& f, CommandCall) { f.model.preview().pause(); }},
        {play,
         "play",
         "Play",
         "L",
         CommandMenu::none,
         {letter('l')},
         recording,
         [](Features& f, CommandCall) {
             if (!f.model.preview().isPlaying()) f.model.preview().play();
         }},
        {selectTool,
         "select-tool",
         "Select Tool",
         "V",
         CommandMenu::none,
         {letter('v')},
         recording,
         [](Features& f, CommandCall) { f.model.window().setTimelineTool(TimelineTool::select); }},
        {bladeTool,
         "blade-tool",
         "Blade Tool",
         "B",
         CommandMenu::none,
         {letter('b')},
         recording,
         [](Features& f, CommandCall) { toggleTool(f.model, TimelineTool::blade); }},
        {slipTool,
         "slip-tool",
         "Slip Tool",
         "Y",
         CommandMenu::none,
         {letter('y')},
         recording,
         [](Features& f, CommandCall) { toggleTool(f.model, TimelineTool::slip); }},
        {toggleSnapping,
         "toggle-snapping",
         "Toggle Snapping",
         "N",
         CommandMenu::none,
         {letter('n')},
         recording,
         [](Features& f, CommandCall) { f.model.toggleSnapping(); }},
        // A menu shortcut, not a key of the window.
        {splitAtPlayhead,
         "split-at-playhead",
         "Split at Playhead",
         "⌘B",
         CommandMenu::playback,
         {},
         [](const Features& f) { return f.model.canEdit(); },
         [](Features& f, CommandCall) { f.clips.splitAtPlayhead(); }},
        {deleteClipAtPlayhead,
         "delete-clip-at-playhead",
         "Delete Clip at Playhead",
         "\u2318\u232B",
         CommandMenu::playback,
         {},
         [](const Features& f) { return f.clips.canDeleteClip(); },
         [](Features& f, CommandCall) { f.clips.deleteClipAtPlayhead(); }},
        {cutInOutRange,
         "cut-out-in-out-range",
         "Cut Out In\u2013Out Range",
         "\u21E7\u2318X",
         CommandMenu::playback,
         {},
         [](const Features& f) { return f.model.canEdit(); },
         [](Features& f, CommandCall) { f.clips.cutTrimmedRange(); }},
        {freezeFrame,
         "freeze-frame-at-playhead",
         "Freeze Frame at Playhead",
         "\u21E7\u2318F",
         CommandMenu::playback,
         {},
         [](const Features& f) { return f.model.canEdit(); },
         [](Features& f, CommandCall) { f.clips.freezeAtPlayhead(kCommandFreezeSeconds); }},
    };
}

}  // namespace

const std::vector<Command>& all() {
    static const std::vector<Command> catalogue = makeCatalogue();
    return catalogue;
}

const Command& get(CommandId id) { return all().at(size_t(id)); }

std::optional<KeyMatch> forKey(const KeyPress& key) {
    for (const auto& c : all())
        for (const auto& b : c.keys)
            if (b.keyCode && *b.keyCode == key.keyCode) return KeyMatch{&c, &b};
    if (key.characters.empty()) return std::nullopt;
    const auto first = static_cast<unsigned char>(key.characters.front());
    // Only a lone ASCII letter can name a command; any other text is typing.
    if (first >= 0x80) return std::nullopt;
    const char typed = char(std::tolower(first));
    for (const auto& c : all())
        for (const auto& b : c.keys)
            if (b.letter && *b.letter == typed) return KeyMatch{&c, &b};
    return std::nullopt;
}

std::optional<CommandId> command(const KeyPress& key) {
    const auto match = forKey(key);
    if (!match) return std::nullopt;
    return match->command->id;
}

bool handleKey(Features& features, const KeyPress& key, const KeyFocus& focus) {
    WindowState& window = features.model.window();
    if (window.showCommands()) {
        if (key.keyCode != KeyCode::escape) return false;
        window.setShowCommands(false);
        return true;
    }
    if (focus.windowIsKey && !*focus.windowIsKey) return false;
    if (window.showExport()) return false;
    if (focus.sheetAttached) return false;
    if (key.blockingModifier()) return false;
    if (focus.firstResponder == Responder::text || focus.firstResponder == Responder::control) return false;

    const auto match = forKey(key);
    if (!match) return false;
    if (window.trayHasFocus() && match->binding->yieldsToTray) return false;
    if (!match->command->enabled(features)) return false;
    match->command->run(features, CommandCall{key.shift()});
    return true;
}

}  // namespace nimbalo::Commands
