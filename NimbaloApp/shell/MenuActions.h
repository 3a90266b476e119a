#pragma once
// How a menu item reaches the project it works on when chosen: the model it
// was built with, found again at that moment (nothing once it has gone), or
// the active project read anew, as the document items do.
#include <functional>
#include <memory>

#include "NimbaloApp/documents/ActiveProject.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/shell/Menus.h"

namespace nimbalo::Menus {

// Runs `act` on the window the menus were built for; nothing when there was
// none or its model has gone.
inline std::function<void()> onWindow(const MenuInputs& in, const MenuState& s, std::function<void(Features&)> act) {
    std::weak_ptr<AppModel> model = s.model;
    const MenuInputs* inputs = &in;
    return [inputs, model, act = std::move(act)] {
        // Held for the call: the window's features stay while it runs.
        const std::shared_ptr<AppModel> m = model.lock();
        if (!m) return;
        if (Features* w = inputs->features(*m)) act(*w);
    };
}

// The item of a catalogue command: its title (the key named in it when the
// window takes the key itself, else its shortcut), enabled rule, check mark
// and action, on the window the menus were built for.
MenuSpec commandItem(const MenuInputs& in, const MenuState& s, CommandId id, std::string menuId);
// The same with `instead` (when set) run in place of the command's action:
// what a later part of the editor, or a test, does for it.
MenuSpec commandItem(const MenuInputs& in, const MenuState& s, CommandId id, std::string menuId,
                     const std::function<void(Features&)>& instead);

// Runs `act` on the document of the project active when the item is chosen.
inline std::function<void()> onActiveDocument(const MenuInputs& in, std::function<void(ProjectDocument&)> act) {
    const MenuInputs* inputs = &in;
    return [inputs, act = std::move(act)] {
        const std::shared_ptr<AppModel> m = inputs->activeProject().model();
        if (!m) return;
        if (ProjectDocument* d = inputs->document(*m)) act(*d);
    };
}

}  // namespace nimbalo::Menus
