// The File menu's commands on the window's document: the saves, the copy in
// a new window, the rename and move of its package and the reverts. The
// document does the work, asking and telling through the window.
#include "NimbaloApp/editing/commands/CommandRows.h"

namespace nimbalo::Commands {

namespace {

using namespace CommandRows;

DocumentPort* documentOf(const Features& f) { return f.loading.ports().document; }

bool hasFile(const Features& f) { return f.model.projectURL().has_value(); }

Command documentRow(CommandId id, std::string name, std::string title, std::string shortcut, DocumentAct act,
                    bool (*enabled)(const Features&)) {
    return row(id, std::move(name), std::move(title), std::move(shortcut), CommandMenu::file, enabled,
               plain([act](Features& f) {
                   if (DocumentPort* d = documentOf(f)) d->act(act);
               }));
}

}  // namespace

std::vector<Command> documentCommands() {
    using enum CommandId;
    Command save = documentRow(saveDocument, "save-project", "Save\u2026", "\u2318S", DocumentAct::save, recording);
    // A project never saved asks where first.
    save.titleOf = [](const Features& f) { return hasFile(f) ? std::string("Save") : std::string("Save\u2026"); };
    std::vector<Command> rows;
    rows.push_back(std::move(save));
    rows.push_back(documentRow(duplicateDocument, "duplicate-project", "Duplicate", "\u21E7\u2318S",
                               DocumentAct::duplicate, recording));
    rows.push_back(documentRow(saveDocumentAs, "save-project-as", "Save As\u2026", "\u2325\u21E7\u2318S", DocumentAct::saveAs,
                               recording));
    rows.push_back(documentRow(renameDocument, "rename-project", "Rename\u2026", "", DocumentAct::rename, recording));
    rows.push_back(documentRow(moveDocument, "move-project", "Move To\u2026", "", DocumentAct::moveTo, recording));
    rows.push_back(documentRow(revertToSaved, "revert-to-saved", "Last Saved", "", DocumentAct::revertToSaved, hasFile));
    rows.push_back(documentRow(browseVersions, "browse-versions", "Browse All Versions\u2026", "",
                               DocumentAct::browseVersions, hasFile));
    return rows;
}

}  // namespace nimbalo::Commands
