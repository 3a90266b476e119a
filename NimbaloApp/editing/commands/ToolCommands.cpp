// The timeline's tools, snapping, the end of a canvas mode and the keys that
// act on the selection: commands only keys reach.
#include "NimbaloApp/editing/commands/CommandRows.h"

namespace nimbalo::Commands {

namespace {

using namespace CommandRows;

void toggleTool(AppModel& m, TimelineTool tool) {
    m.window().setTimelineTool(m.window().timelineTool() == tool ? TimelineTool::select : tool);
}

}  // namespace

std::vector<Command> toolCommands() {
    using enum CommandId;
    std::vector<Command> rows = {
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
        {deleteSelection,
         "delete-selection",
         "Delete Selection",
         "\u232B",
         CommandMenu::none,
         {},
         [](const Features& f) { return f.model.selection().has_value(); },
         [](Features& f, CommandCall) { f.items.deleteAllSelected(); },
         {},
         {code(KeyCode::deleteBackward), code(KeyCode::forwardDelete)}},
        {clearSelection,
         "clear-selection",
         "Deselect",
         "Esc",
         CommandMenu::none,
         {},
         [](const Features& f) { return f.model.selection().has_value() || f.model.selectedClip().has_value(); },
         [](Features& f, CommandCall) { f.model.select(std::nullopt); },
         {},
         {code(KeyCode::escape)}},
    };
    // The selection tools' buttons.
    for (Command& c : rows) {
        if (c.id == deleteSelection) c.button = {.symbol = "trash", .tip = "Delete the selected items ({key})"};
        if (c.id == clearSelection) c.button = {.symbol = "xmark"};
    }
    return rows;
}

}  // namespace nimbalo::Commands
