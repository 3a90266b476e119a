#include "NimbaloApp/shell/ToolbarItems.h"

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/model/KeyMap.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

std::optional<CommandId> toolbarCommand(ToolbarItemId id) {
    switch (id) {
    case ToolbarItemId::importMedia: return CommandId::importMedia;
    case ToolbarItemId::autoCreate: return CommandId::autoCreate;
    case ToolbarItemId::exportVideo: return CommandId::exportVideo;
    case ToolbarItemId::inspector: return CommandId::toggleInspector;
    case ToolbarItemId::modeSwitcher:
    case ToolbarItemId::statusArea:
    case ToolbarItemId::exportStatus:
    case ToolbarItemId::record:
    case ToolbarItemId::openVideo: return std::nullopt;
    }
    return std::nullopt;
}

std::vector<ToolbarItem> toolbarItems(const ToolbarState& s) {
    using Id = ToolbarItemId;
    using P = ToolbarPlacement;
    const bool exporting = s.mode == AppMode::share;
    const auto row = [](Id id, bool prominent = false) {
        ToolbarItem item{id, P::primaryAction};
        item.prominent = prominent;
        item.command = toolbarCommand(id);
        return item;
    };
    std::vector<ToolbarItem> items;
    if (s.hasRecording) items.push_back({Id::modeSwitcher, P::principal, {}, {}, {}});
    items.push_back({Id::statusArea, P::principal, {}, {}, {}});
    if (!exporting) items.push_back({Id::exportStatus, P::primaryAction, {}, {}, {}});
    if (!s.sandboxed) items.push_back({Id::record, P::primaryAction, {}, {}, {}});
    if (s.hasRecording)
        items.push_back(row(Id::importMedia));
    else
        items.push_back({Id::openVideo, P::primaryAction, "Import", "square.and.arrow.down",
                         "Open a recording, a screenshot or a project (" + KeyMap::text(KeyMap::kOpen) + ")"});
    if (!exporting && s.hasRecording) {
        items.push_back(row(Id::autoCreate));
        items.push_back(row(Id::exportVideo, true));
    }
    if (s.hasRecording && s.mode == AppMode::edit) items.push_back(row(Id::inspector));
    return items;
}

ToolbarState toolbarState(const Features& window, bool sandboxed) {
    return ToolbarState{window.modes.hasRecording(), window.model.window().mode(), sandboxed};
}

std::vector<ToolbarItem> toolbarItems(const Features& window, bool sandboxed) {
    std::vector<ToolbarItem> items = toolbarItems(toolbarState(window, sandboxed));
    for (ToolbarItem& item : items) {
        if (!item.command) continue;
        const Command& c = Commands::get(*item.command);
        item.title = c.button.title.empty() ? c.titleFor(window) : c.button.title;
        item.symbol = c.button.symbol.empty() ? c.palette.symbol : c.button.symbol;
        item.help = Commands::buttonTip(c.id);
        item.enabled = c.enabled(window);
    }
    return items;
}

}  // namespace nimbalo
