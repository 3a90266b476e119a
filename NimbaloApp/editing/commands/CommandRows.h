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

// The items a call speaks for become the selection, unless one of them is
// selected already and the call is not `alone`: then the whole selection is
// what the command acts on.
inline void selectCalled(AppModel& m, const CommandCall& call) {
    if (call.items.empty()) return;
    if (!call.alone)
        for (const auto& item : call.items)
            if (m.isSelected(item)) return;
    if (call.items.size() > 1)
        m.setSelection(call.items);
    else
        m.select(call.items.front());
}

// A context menu's row: no bar menu, palette or key reaches it; `menu`
// names the context menu that lists it.
inline Command contextRow(CommandId id, std::string name, std::string title, std::string menu,
                          std::function<bool(const Features&, const CommandCall&)> enabledFor,
                          std::function<void(Features&, CommandCall)> run) {
    Command c = row(id, std::move(name), std::move(title), "", CommandMenu::none, always, std::move(run));
    c.contextMenu = std::move(menu);
    c.enabledFor = std::move(enabledFor);
    return c;
}

inline bool anyCall(const Features&, const CommandCall&) { return true; }

inline KeyBinding code(int keyCode, bool yieldsToTray = false) { return {keyCode, std::nullopt, yieldsToTray}; }
inline KeyBinding letter(char c) { return {std::nullopt, c, false}; }

}  // namespace nimbalo::CommandRows
