#pragma once
// What the catalogue's files share to write their rows: the recording test
// most rows are enabled by and short forms of a row's keys.
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/editing/modes/Modes.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo::CommandRows {

inline bool hasRecording(const AppModel& m) {
    const auto& f = m.footage();
    return f && f->first();
}

inline bool recording(const Features& f) { return hasRecording(f.model); }

inline bool inCanvasMode(const AppModel& m) {
    return m.window().drawingZoom() || m.window().drawingCensor() || m.window().addingTaps();
}

inline bool always(const Features&) { return true; }

// The action after switching the window to the edit mode, so its result is
// seen on the timeline.
template <class Act>
std::function<void(Features&, CommandCall)> inEdit(Act act) {
    return [act](Features& f, CommandCall) {
        f.modes.switchMode(AppMode::edit);
        act(f);
    };
}

template <class Act>
std::function<void(Features&, CommandCall)> plain(Act act) {
    return [act](Features& f, CommandCall) { act(f); };
}

// A row no key of the window takes.
inline Command row(CommandId id, std::string name, std::string title, std::string shortcut, CommandMenu menu,
                   std::function<bool(const Features&)> enabled, std::function<void(Features&, CommandCall)> run,
                   PalettePlace palette = {}) {
    return Command{id, std::move(name),    std::move(title), std::move(shortcut), menu,
                   {}, std::move(enabled), std::move(run),   std::move(palette)};
}

inline KeyBinding code(int keyCode, bool yieldsToTray = false) { return {keyCode, std::nullopt, yieldsToTray}; }
inline KeyBinding letter(char c) { return {std::nullopt, c, false}; }

}  // namespace nimbalo::CommandRows
