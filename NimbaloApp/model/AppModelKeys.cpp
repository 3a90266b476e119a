// The window's keys and the Split command. A key is taken only when it is a
// command of the window in front and nothing else should get it (a text
// field, a sheet, the palette, a menu shortcut); the catalogue says which
// command a key gives, whether it can run now and what it does.
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Commands.h"

namespace nimbalo {

bool AppModel::handleKey(const KeyPress& key, const KeyFocus& focus) {
    if (showCommands()) {
        if (key.keyCode != KeyCode::escape) return false;
        setShowCommands(false);
        return true;
    }
    if (focus.windowIsKey && !*focus.windowIsKey) return false;
    if (showExport()) return false;
    if (focus.sheetAttached) return false;
    if (key.blockingModifier()) return false;
    if (focus.firstResponder == Responder::text || focus.firstResponder == Responder::control) return false;

    const auto match = Commands::forKey(key);
    if (!match) return false;
    if (trayHasFocus && match->binding->yieldsToTray) return false;
    if (!match->command->enabled(*this)) return false;
    match->command->run(*this, CommandCall{key.shift()});
    return true;
}

void AppModel::splitAtPlayhead() {
    if (canEdit()) {
        ostrel::EditList list = workingEdits();
        if (list.split(preview_->time())) {
            apply(list);
            return;
        }
        notify("Move the playhead inside a clip to split it (not on a cut or an end).");
        return;
    }
    if (preview_->isStill()) {
        notify("A screenshot has nothing to split. Split works on recordings and on audio clips.");
    } else {
        notify("Open a recording to split it.");
    }
}

}  // namespace nimbalo
