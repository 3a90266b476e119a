// The Edit menu's commands on the timeline's items and the project's style.
// The menu hands the clipboard ones to a focused text field first, so they
// are always enabled; the rows act on the timeline: on the items a context
// menu speaks for when its call names them, else on the selection.
#include "NimbaloApp/editing/commands/CommandRows.h"
#include "NimbaloApp/model/KeyMap.h"

namespace nimbalo::Commands {

namespace {

using namespace CommandRows;

Command styleRow(CommandId id, std::string name, std::string title, std::string titled, std::string shortcut,
                 std::function<void(Features&, CommandCall)> run) {
    Command c = row(id, std::move(name), title, std::move(shortcut), CommandMenu::edit, recording, std::move(run));
    c.titleOf = [title, titled](const Features& f) { return f.styles.styleTargetIsTitle() ? titled : title; };
    return c;
}

// The action on the items a context menu speaks for, else on the selection.
std::function<void(Features&, CommandCall)> onCalled(void (*act)(Features&)) {
    return [act](Features& f, CommandCall call) {
        selectCalled(f.model, call);
        act(f);
    };
}

Command duplicateRow() {
    Command c = row(
        CommandId::duplicate, "duplicate", "Duplicate", "\u2318D", CommandMenu::edit,
        [](const Features& f) { return f.model.hasTimelineSelection(); },
        onCalled([](Features& f) { f.items.duplicateTimelineSelection(); }));
    // The items a context menu speaks for are selected when it runs.
    c.enabledFor = [](const Features& f, const CommandCall& call) {
        return !call.items.empty() || f.model.hasTimelineSelection();
    };
    return c;
}

}  // namespace

std::vector<Command> editCommands() {
    using enum CommandId;
    const std::string pasteKey = "\u2318V";
    std::vector<Command> rows = {
        row(cut, "cut", "Cut", "\u2318X", CommandMenu::edit, always,
            plain([](Features& f) { f.items.cutTimelineSelection(); })),
        row(copy, "copy", "Copy", "\u2318C", CommandMenu::edit, always,
            onCalled([](Features& f) { f.items.copyTimelineSelection(); })),
        row(paste, "paste", "Paste", pasteKey, CommandMenu::edit, always, plain([](Features& f) {
                if (f.items.canPasteTimeline()) f.items.pasteTimeline();
            })),
        duplicateRow(),
        row(deleteItems, "delete", "Delete", "", CommandMenu::edit, always,
            onCalled([](Features& f) { f.items.deleteAllSelected(); })),
        row(selectAll, "select-all", "Select All", "\u2318A", CommandMenu::edit, always,
            plain([](Features& f) { f.model.selectAllTimelineItems(); })),
        styleRow(copyStyle, "copy-style", "Copy Look", "Copy Title Style", "\u2325\u2318C",
                 onCalled([](Features& f) { f.styles.copyStyle(); })),
        styleRow(pasteStyle, "paste-style", "Paste Style or Look", "Paste Title Style", "\u2325\u2318V",
                 onCalled([](Features& f) { f.styles.pasteStyle(false); })),
        row(
            pasteStyleToAllTitles, "paste-style-to-all-titles", "Paste Style to All Titles", "", CommandMenu::edit,
            [](const Features& f) { return !f.model.titles().empty(); },
            plain([](Features& f) { f.styles.pasteStyle(true); })),
        row(copySnapshot, "copy-snapshot", "Copy Snapshot", "\u21E7\u2318C", CommandMenu::edit, recording,
            plain([](Features& f) { f.exports.copySnapshot(); })),
    };
    // The selection tools' buttons.
    for (Command& c : rows) {
        if (c.id == copy) c.button = {.symbol = "doc.on.doc", .tip = "Copy ({key}); " + KeyMap::text(pasteKey) + " pastes at the playhead"};
        if (c.id == duplicate) c.button = {.symbol = "plus.square.on.square"};
    }
    return rows;
}

}  // namespace nimbalo::Commands
