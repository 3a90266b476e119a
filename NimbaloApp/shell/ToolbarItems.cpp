#include "NimbaloApp/shell/ToolbarItems.h"

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

std::vector<ToolbarItem> toolbarItems(const ToolbarState& s) {
    using Id = ToolbarItemId;
    using P = ToolbarPlacement;
    const bool exporting = s.mode == AppMode::share;
    std::vector<ToolbarItem> items;
    if (s.hasRecording) items.push_back({Id::modeSwitcher, P::principal, {}, {}, {}});
    items.push_back({Id::statusArea, P::principal, {}, {}, {}});
    if (!exporting) items.push_back({Id::exportStatus, P::primaryAction, {}, {}, {}});
    if (!s.sandboxed) items.push_back({Id::record, P::primaryAction, {}, {}, {}});
    if (s.hasRecording)
        items.push_back({Id::importMedia, P::primaryAction, "Import", "square.and.arrow.down",
                         "Import screenshots, recordings, music or sounds (" +
                             Commands::get(CommandId::importMedia).shortcut + ", or drop files on the window)"});
    else
        items.push_back({Id::openVideo, P::primaryAction, "Import", "square.and.arrow.down",
                         "Open a recording, a screenshot or a project (\u2318O)"});
    if (!exporting && s.hasRecording) {
        items.push_back({Id::autoCreate, P::primaryAction, "Auto-Create & Export\u2026", "wand.and.sparkles",
                         "Automatically rework this recording and export the result. Choose a destination first "
                         "(" +
                             Commands::get(CommandId::autoCreate).shortcut + ")",
                         s.canPolish});
        items.push_back({Id::exportVideo, P::primaryAction, "Export\u2026", "square.and.arrow.up",
                         "Choose where it's going and export (" + Commands::get(CommandId::exportVideo).shortcut + ")",
                         true, true});
    }
    if (s.hasRecording && s.mode == AppMode::edit)
        items.push_back({Id::inspector, P::primaryAction, s.showInspector ? "Hide Inspector" : "Show Inspector",
                         "sidebar.trailing",
                         "Show or hide the inspector (" + Commands::get(CommandId::toggleInspector).shortcut + ")"});
    return items;
}

ToolbarState toolbarState(const Features& window, bool sandboxed) {
    const WindowState& w = window.model.window();
    return ToolbarState{window.modes.hasRecording(), w.mode(), sandboxed, window.review.canPolish(),
                        w.showInspector()};
}

}  // namespace nimbalo
