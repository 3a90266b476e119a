#pragma once
// How a menu item reaches the project it works on when chosen: the active
// project read anew, as the document items do. The model it was built with,
// found again at that moment, is the kit's (CommandItems.h).
#include <functional>
#include <memory>

#include "NimbaloApp/documents/ActiveProject.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/kit/CommandItems.h"
#include "NimbaloApp/shell/Menus.h"

namespace nimbalo::Menus {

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
