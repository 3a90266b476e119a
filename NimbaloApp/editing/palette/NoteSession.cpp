#include "NimbaloApp/editing/palette/NoteSession.h"

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

void NoteStandIn::give(const std::string& text, Features& window) {
    given.push_back(text);
    window.model.notify(notice);
}

void openNote(Features& window) {
    WindowState& w = window.model.window();
    w.setShowCommands(false);
    w.setInspectorTab(InspectorTab::notes);
    w.setShowInspector(true);
}

std::optional<std::string> selectionInWords(const Features& window) {
    const auto items = window.model.allSelected();
    if (items.empty()) return std::nullopt;
    return items.size() == 1 ? std::string("the selected item") : std::to_string(items.size()) + " selected items";
}

}  // namespace nimbalo
