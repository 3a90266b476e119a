// The View menu's commands of the window: the three modes, the safe zones
// and the timeline's fit.
#include "NimbaloApp/editing/commands/CommandRows.h"
#include "NimbaloApp/editing/modes/Modes.h"

namespace nimbalo::Commands {

namespace {

using namespace CommandRows;

// A mode's row: titled as the switcher titles it, on ⌘1, ⌘2 or ⌘3.
Command modeRow(CommandId id, AppMode mode, std::string shortcut, std::string symbol) {
    const ModeInfo& info = ModeTable::info(mode);
    return {id,
            "go-to-" + info.raw,
            info.title,
            std::move(shortcut),
            CommandMenu::view,
            {},
            recording,
            [mode](Features& f, CommandCall) { f.modes.switchMode(mode); },
            {"Mode", std::move(symbol), "Go to " + info.title}};
}

}  // namespace

std::vector<Command> viewCommands() {
    using enum CommandId;
    Command safeZones{toggleSafeZones,
                      "toggle-safe-zones",
                      "Show Social Safe Zones",
                      "\u2318'",
                      CommandMenu::view,
                      {},
                      [](const Features&) { return true; },
                      [](Features& f, CommandCall) {
                          WindowState& w = f.model.window();
                          w.setShowSafeZones(!w.showSafeZones());
                      },
                      {"View", "rectangle.dashed"}};
    safeZones.titleOf = [](const Features& f) {
        return f.model.window().showSafeZones() ? "Hide Social Safe Zones" : "Show Social Safe Zones";
    };
    safeZones.checked = [](const Features& f) { return f.model.window().showSafeZones(); };
    return {
        modeRow(goToStyle, AppMode::style, "\u23181", "paintpalette"),
        modeRow(goToEdit, AppMode::edit, "\u23182", "timeline.selection"),
        modeRow(goToShare, AppMode::share, "\u23183", "square.and.arrow.up"),
        std::move(safeZones),
        {fitTimeline,
         "fit-timeline",
         "Fit Timeline",
         "\u23180",
         CommandMenu::view,
         {},
         recording,
         [](Features& f, CommandCall) { f.model.window().setTimelineZoom(1.0); },
         {"View", "arrow.left.and.right", "Zoom Timeline to Fit"}},
    };
}

}  // namespace nimbalo::Commands
