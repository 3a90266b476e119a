#include "NimbaloApp/canvas/SelectionKeys.h"

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo::SelectionKeys {

Action decide(const AppModel& model, const KeyPress& key, const Where& where) {
    const WindowState& window = model.window();
    if (window.mode() != AppMode::edit) return Action::pass;
    if (!model.selection() && !model.selectedClip()) return Action::pass;
    if (!where.inWindow || !where.modelsWindow) return Action::pass;
    if (!where.mainAndKey || where.sheetAttached) return Action::pass;
    if (where.textFocused) return Action::pass;
    // Shift and Caps Lock do not matter; Control, Option and Command do.
    if (key.blockingModifier()) return Action::pass;
    if (window.drawingZoom() || window.drawingCensor() || window.addingTaps()) return Action::pass;
    switch (key.keyCode) {
        case KeyCode::deleteBackward:
        case KeyCode::forwardDelete:
            // A clip alone is the window's to delete.
            return model.selection() ? Action::deleteAll : Action::pass;
        case KeyCode::escape: return Action::clear;
        default: return Action::pass;
    }
}

bool perform(Features& features, Action action) {
    switch (action) {
        case Action::pass: return false;
        case Action::deleteAll: Commands::get(CommandId::deleteSelection).run(features, {}); return true;
        case Action::clear: Commands::get(CommandId::clearSelection).run(features, {}); return true;
    }
    return false;
}

}  // namespace nimbalo::SelectionKeys
