// The Edit menu: Undo and Redo for the focused text field first and the
// project second, the clipboard items that serve a text field or the
// timeline, and the style, look and snapshot items.
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/shell/FieldUndo.h"
#include "NimbaloApp/shell/MenuActions.h"
#include "NimbaloApp/shell/TextFocus.h"

namespace nimbalo::Menus {

namespace {

bool menuTextFocused(const MenuInputs& in) { return in.text && in.text->isText(); }

// The focused text's own undo when it can act, else the project's.
std::function<void()> undoAction(const MenuInputs& in, bool redo) {
    const MenuInputs* inputs = &in;
    return [inputs, redo] {
        TextFocus* text = inputs->text;
        if (text && text->isText() && (redo ? text->canRedo() : text->canUndo())) {
            text->perform(redo ? TextCommand::redo : TextCommand::undo);
            return;
        }
        // The project active now: the menus follow it, but a key may come first.
        if (const auto m = inputs->activeProject().model()) redo ? m->redo() : m->undo();
    };
}

// The catalogue's Undo or Redo, serving a focused text field first.
MenuSpec undoItem(const MenuInputs& in, const MenuState& s, bool redo) {
    FieldUndo& field = in.fieldUndoFlags();
    const bool fieldCan = redo ? field.bindableCanRedo().value() : field.bindableCanUndo().value();
    MenuSpec item = commandItem(in, s, redo ? CommandId::redo : CommandId::undo, redo ? "edit.redo" : "edit.undo");
    item.enabled = item.enabled || fieldCan;
    item.action = undoAction(in, redo);
    return item;
}

std::vector<MenuSpec> undoItems(const MenuInputs& in, const MenuState& s) {
    return {undoItem(in, s, false), undoItem(in, s, true)};
}

// A clipboard item: the text's own command while text has the focus (or no
// project is active), else the timeline operation, decided when chosen.
std::function<void()> routed(const MenuInputs& in, TextCommand command, std::function<bool(Features&)> timeline) {
    const MenuInputs* inputs = &in;
    return [inputs, command, timeline = std::move(timeline)] {
        const auto m = inputs->activeProject().model();
        Features* w = m ? inputs->features(*m) : nullptr;
        // The timeline route may decline (Paste with nothing to paste).
        if (!menuTextFocused(*inputs) && w && timeline(*w)) return;
        if (inputs->text) inputs->text->perform(command);
    };
}

std::vector<MenuSpec> clipboardItems(const MenuInputs& in, const MenuState& s) {
    const bool selected = s.model && s.model->hasTimelineSelection();
    return {
        MenuSpec::item("edit.cut", "Cut", "\u2318X", true, routed(in, TextCommand::cut, [](Features& w) {
                           w.items.cutTimelineSelection();
                           return true;
                       })),
        MenuSpec::item("edit.copy", "Copy", "\u2318C", true, routed(in, TextCommand::copy, [](Features& w) {
                           w.items.copyTimelineSelection();
                           return true;
                       })),
        MenuSpec::item("edit.paste", "Paste", "\u2318V", true, routed(in, TextCommand::paste, [](Features& w) {
                           if (!w.items.canPasteTimeline()) return false;
                           w.items.pasteTimeline();
                           return true;
                       })),
        MenuSpec::item("edit.duplicate", "Duplicate", "\u2318D", selected,
                       onWindow(in, s, [](Features& w) { w.items.duplicateTimelineSelection(); })),
        MenuSpec::item("edit.delete", "Delete", "", true, routed(in, TextCommand::remove, [](Features& w) {
                           w.items.deleteAllSelected();
                           return true;
                       })),
        MenuSpec::item("edit.selectAll", "Select All", "\u2318A", true,
                       routed(in, TextCommand::selectAll, [](Features& w) {
                           w.model.selectAllTimelineItems();
                           return true;
                       })),
    };
}

bool titleSelected(const MenuState& s) {
    if (!s.model) return false;
    const auto selected = s.model->selection();
    return selected && selected->kind == Selection::Kind::title;
}

std::vector<MenuSpec> styleItems(const MenuInputs& in, const MenuState& s) {
    const bool title = titleSelected(s);
    const bool video = s.videoLoaded;
    const LaterActions& later = in.later;
    return {
        MenuSpec::separator(),
        MenuSpec::item("edit.copyStyle", title ? "Copy Title Style" : "Copy Look", "\u2325\u2318C", video,
                       onWindow(in, s, [copy = later.copyStyle](Features& w) {
                           if (copy) copy(w);
                       })),
        MenuSpec::item("edit.pasteStyle", title ? "Paste Title Style" : "Paste Style or Look", "\u2325\u2318V", video,
                       onWindow(in, s, [paste = later.pasteStyle](Features& w) {
                           if (paste) paste(w, false);
                       })),
        MenuSpec::item("edit.pasteStyleAll", "Paste Style to All Titles", "", s.model && !s.model->titles().empty(),
                       onWindow(in, s, [paste = later.pasteStyle](Features& w) {
                           if (paste) paste(w, true);
                       })),
        MenuSpec::separator(),
        MenuSpec::item("edit.snapshot", "Copy Snapshot", "\u21E7\u2318C", video,
                       onWindow(in, s, [](Features& w) { w.exports.copySnapshot(); })),
    };
}

}  // namespace

MenuSpec editMenu(const MenuInputs& in, const MenuState& s) {
    std::vector<MenuSpec> items = undoItems(in, s);
    items.push_back(MenuSpec::separator());
    append(items, clipboardItems(in, s));
    append(items, styleItems(in, s));
    return MenuSpec::menu("edit", "Edit", std::move(items));
}

}  // namespace nimbalo::Menus
