// The File, Edit and Insert menus' commands that act on the window's
// project: export, the device panel, undo and redo, Auto-Create & Export.
#include "NimbaloApp/editing/commands/CommandRows.h"

namespace nimbalo::Commands {

using namespace CommandRows;

std::vector<Command> windowCommands() {
    using enum CommandId;
    Command undoRow{undo,
                    "undo",
                    "Undo",
                    "\u2318Z",
                    CommandMenu::edit,
                    {},
                    [](const Features& f) { return f.model.canUndo(); },
                    [](Features& f, CommandCall) { f.model.undo(); },
                    {"Edit", "arrow.uturn.backward"}};
    undoRow.titleOf = [](const Features& f) { return f.model.undoTitle(); };
    Command redoRow{redo,
                    "redo",
                    "Redo",
                    "\u21E7\u2318Z",
                    CommandMenu::edit,
                    {},
                    [](const Features& f) { return f.model.canRedo(); },
                    [](Features& f, CommandCall) { f.model.redo(); },
                    {"Edit", "arrow.uturn.forward"}};
    redoRow.titleOf = [](const Features& f) { return f.model.redoTitle(); };
    std::vector<Command> rows = {
        {exportVideo,
         "export",
         "Export\u2026",
         "\u2318E",
         CommandMenu::file,
         {},
         recording,
         [](Features& f, CommandCall) { f.modes.switchMode(AppMode::share); },
         {"Export", "square.and.arrow.up"}},
        {addDeviceTrack,
         "add-device-track",
         "Add Device Track\u2026",
         "\u21E7\u2318D",
         CommandMenu::file,
         {},
         recording,
         [](Features& f, CommandCall) { f.multiDevice.chooseDeviceTrack(); },
         {"Multi-Device", "plus.rectangle.on.rectangle"}},
        std::move(undoRow),
        std::move(redoRow),
        {autoCreate,
         "auto-create-and-export",
         "Auto-Create & Export\u2026",
         "\u21E7\u2318M",
         CommandMenu::insert,
         {},
         [](const Features& f) { return hasRecording(f.model) && f.review.canPolish(); },
         [](Features& f, CommandCall) { f.model.window().setShowMakeVideo(true); },
         {"Create", "wand.and.sparkles"}},
    };
    // The toolbar's buttons.
    for (Command& c : rows) {
        if (c.id == exportVideo) c.button = {.tip = "Choose where it's going and export ({key})"};
        if (c.id == autoCreate)
            c.button = {.tip = "Automatically rework this recording and export the result. Choose a destination "
                               "first ({key})"};
    }
    return rows;
}

}  // namespace nimbalo::Commands
