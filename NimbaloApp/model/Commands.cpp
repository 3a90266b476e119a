#include "NimbaloApp/model/Commands.h"

#include <algorithm>
#include <cctype>

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo::Commands {

namespace {

constexpr double kCommandStepRate = 30;  // frame steps are thirtieths of a second, whatever the recording's rate
constexpr double kCommandCardOverlap = 0.5;

bool hasRecording(const AppModel& m) {
    const auto& f = m.footage();
    return f && f->first();
}

bool inCanvasMode(const AppModel& m) { return m.drawingZoom() || m.drawingCensor() || m.addingTaps(); }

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
    m.setTimelineTool(m.timelineTool() == tool ? TimelineTool::select : tool);
}

KeyBinding code(int keyCode, bool yieldsToTray = false) { return {keyCode, std::nullopt, yieldsToTray}; }
KeyBinding letter(char c) { return {std::nullopt, c, false}; }

std::vector<Command> makeCatalogue() {
    using enum CommandId;
    const auto recording = [](const AppModel& m) { return hasRecording(m); };
    return {
        {togglePlay,
         "play-pause",
         "Play/Pause",
         "Space",
         CommandMenu::playback,
         {code(KeyCode::space)},
         recording,
         [](AppModel& m, CommandCall) { m.preview().togglePlay(); }},
        {endMode,
         "end-mode",
         "End Canvas Mode or Tool",
         "Esc",
         CommandMenu::none,
         {code(KeyCode::escape)},
         [](const AppModel& m) {
             return hasRecording(m) && (inCanvasMode(m) || m.timelineTool() != TimelineTool::select);
         },
         [](AppModel& m, CommandCall) {
             if (!inCanvasMode(m)) {
                 m.setTimelineTool(TimelineTool::select);
                 return;
             }
             if (m.drawingZoom()) m.setDrawingZoom(false);
             if (m.drawingCensor()) m.setDrawingCensor(false);
             if (m.addingTaps()) m.setAddingTaps(false);
         }},
        {stepBack,
         "back-one-frame",
         "Back One Frame",
         "←",
         CommandMenu::playback,
         {code(KeyCode::leftArrow, true)},
         recording,
         [](AppModel& m, CommandCall call) { stepPlayhead(m, call.shift ? -30 : -1); }},
        {stepForward,
         "forward-one-frame",
         "Forward One Frame",
         "→",
         CommandMenu::playback,
         {code(KeyCode::rightArrow, true)},
         recording,
         [](AppModel& m, CommandCall call) { stepPlayhead(m, call.shift ? 30 : 1); }},
        {markIn,
         "set-in-point",
         "Set In Point",
         "I",
         CommandMenu::playback,
         {letter('i')},
         recording,
         [](AppModel& m, CommandCall) { markTrimAtPlayhead(m, true); }},
        {markOut,
         "set-out-point",
         "Set Out Point",
         "O",
         CommandMenu::playback,
         {letter('o')},
         recording,
         [](AppModel& m, CommandCall) { markTrimAtPlayhead(m, false); }},
        {backOneSecond,
         "back-one-second",
         "Back One Second",
         "J",
         CommandMenu::none,
         {letter('j')},
         recording,
         [](AppModel& m, CommandCall) {
             m.preview().pause();
             m.preview().seek(std::max(0.0, m.preview().time() - 1));
         }},
        {pause,
         "pause",
         "Pause",
         "K",
         CommandMenu::none,
         {letter('k')},
         recording,
         [](AppModel& m, CommandCall) { m.preview().pause(); }},
        {play,
         "play",
         "Play",
         "L",
         CommandMenu::none,
         {letter('l')},
         recording,
         [](AppModel& m, CommandCall) {
             if (!m.preview().isPlaying()) m.preview().play();
         }},
        {selectTool,
         "select-tool",
         "Select Tool",
         "V",
         CommandMenu::none,
         {letter('v')},
         recording,
         [](AppModel& m, CommandCall) { m.setTimelineTool(TimelineTool::select); }},
        {bladeTool,
         "blade-tool",
         "Blade Tool",
         "B",
         CommandMenu::none,
         {letter('b')},
         recording,
         [](AppModel& m, CommandCall) { toggleTool(m, TimelineTool::blade); }},
        {slipTool,
         "slip-tool",
         "Slip Tool",
         "Y",
         CommandMenu::none,
         {letter('y')},
         recording,
         [](AppModel& m, CommandCall) { toggleTool(m, TimelineTool::slip); }},
        {toggleSnapping,
         "toggle-snapping",
         "Toggle Snapping",
         "N",
         CommandMenu::none,
         {letter('n')},
         recording,
         [](AppModel& m, CommandCall) { m.toggleSnapping(); }},
        // A menu shortcut, not a key of the window.
        {splitAtPlayhead,
         "split-at-playhead",
         "Split at Playhead",
         "⌘B",
         CommandMenu::playback,
         {},
         [](const AppModel& m) { return m.canEdit(); },
         [](AppModel& m, CommandCall) { m.splitAtPlayhead(); }},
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

}  // namespace nimbalo::Commands
