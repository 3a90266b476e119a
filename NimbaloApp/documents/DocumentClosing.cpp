#include "NimbaloApp/documents/DocumentClosing.h"

#include <algorithm>

#include "NimbaloApp/documents/DocumentFileOps.h"
#include "NimbaloApp/documents/ProjectDocumentController.h"

namespace nimbalo::DocumentClosing {

namespace {

enum Answer : size_t { kSave = 0, kDontSave = 1, kCancel = 2 };

bool ask(ProjectDocument& document, Prompter* prompter, const std::string& why) {
    if (!prompter) return false;
    const std::optional<size_t> answer = prompter->alert(saveQuestion(document.displayName(), why));
    if (answer == size_t(kDontSave)) {
        qCInfo(documentLog, "closing %s without saving", document.displayName().c_str());
        document.discardChanges();
        return true;
    }
    if (answer != size_t(kSave)) return false;
    DocumentFileOps::saveAs(document);
    // Cancelling the panel, or a save that failed (and said so), keeps the window.
    return document.fileURL().has_value() && !document.hasUnkeptChanges();
}

}  // namespace

AlertQuestion saveQuestion(const std::string& name, const std::string& why) {
    AlertQuestion q;
    q.message = "Do you want to save the changes made to \u201C" + name + "\u201D?";
    q.informative = (why.empty() ? std::string() : why + " ") + "Your changes will be lost if you don't save them.";
    q.buttons = {"Save", "Don't Save", "Cancel"};
    q.escape = size_t(kCancel);
    return q;
}

bool settle(ProjectDocument& document, Prompter* prompter) {
    if (AppModel::harness()) return true;
    if (document.fileURL()) {
        if (!document.hasUnkeptChanges()) return true;
        const auto error = document.autosave();
        return !error || ask(document, prompter, error->description);
    }
    return !document.isUntitledWithRecording() || ask(document, prompter, {});
}

bool settleAll(ProjectDocumentController& controller, Prompter* prompter) {
    if (AppModel::harness()) return true;
    for (ProjectDocument* document : controller.projects()) {
        // A window that closed meanwhile has nothing left to settle.
        const auto open = controller.projects();
        if (std::find(open.begin(), open.end(), document) == open.end()) continue;
        if (!settle(*document, prompter)) return false;
    }
    return true;
}

}  // namespace nimbalo::DocumentClosing
