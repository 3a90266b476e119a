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

// A clipboard command, enabled always since a text field may take it.
MenuSpec routedItem(const MenuInputs& in, const MenuState& s, CommandId id, std::string menuId, TextCommand text) {
    MenuSpec item = commandItem(in, s, id, std::move(menuId));
    item.enabled = true;
    item.action = routed(in, text, [id](Features& w) {
        // Paste with nothing of the timeline's to paste goes to the text.
        if (id == CommandId::paste && !w.items.canPasteTimeline()) return false;
        Commands::get(id).run(w, CommandCall{});
        return true;
    });
    return item;
}

std::vector<MenuSpec> clipboardItems(const MenuInputs& in, const MenuState& s) {
    return {
        routedItem(in, s, CommandId::cut, "edit.cut", TextCommand::cut),
        routedItem(in, s, CommandId::copy, "edit.copy", TextCommand::copy),
        routedItem(in, s, CommandId::paste, "edit.paste", TextCommand::paste),
        commandItem(in, s, CommandId::duplicate, "edit.duplicate"),
        routedItem(in, s, CommandId::deleteItems, "edit.delete", TextCommand::remove),
        routedItem(in, s, CommandId::selectAll, "edit.selectAll", TextCommand::selectAll),
    };
}

std::vector<MenuSpec> styleItems(const MenuInputs& in, const MenuState& s) {
    const LaterActions& later = in.later;
    auto pasting = [paste = later.pasteStyle](bool toAll) -> std::function<void(Features&)> {
        if (!paste) return {};
        return [paste, toAll](Features& w) { paste(w, toAll); };
    };
    return {
        MenuSpec::separator(),
        commandItem(in, s, CommandId::copyStyle, "edit.copyStyle", later.copyStyle),
        commandItem(in, s, CommandId::pasteStyle, "edit.pasteStyle", pasting(false)),
        commandItem(in, s, CommandId::pasteStyleToAllTitles, "edit.pasteStyleAll", pasting(true)),
        MenuSpec::separator(),
        commandItem(in, s, CommandId::copySnapshot, "edit.snapshot"),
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
