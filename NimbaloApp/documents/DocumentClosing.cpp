#include "NimbaloApp/documents/DocumentClosing.h"

#include <algorithm>

#include "NimbaloApp/documents/DocumentFileOps.h"
#include "NimbaloApp/documents/ProjectDocument.h"
#include "NimbaloApp/documents/ProjectDocumentController.h"

namespace nimbalo::DocumentClosing {

namespace {

enum Answer : size_t { kSave = 0, kDontSave = 1, kCancel = 2 };

ostrel::Task<bool> askToSave(ProjectDocument& document, Prompter* prompter, std::string why,
                             ostrel::CancelToken token) {
    if (!prompter) co_return false;
    // The question stands over the window it is about, brought forward
    // (a quit asks about each window in turn, whichever is in front).
    ProjectWindow* window = document.window();
    if (window && window->ownPrompter()) prompter = window->ownPrompter();
    if (window && window->isVisible()) window->show();
    const AlertQuestion question = saveQuestion(document.displayName(), why);
    const std::optional<size_t> answer = co_await prompter->alerted(question, token);
    if (answer == size_t(kDontSave)) {
        qCInfo(documentLog, "closing %s without saving", document.displayName().c_str());
        document.discardChanges();
        co_return true;
    }
    if (answer != size_t(kSave)) co_return false;
    // Cancelling the panel, or a save that failed (and said so), keeps the window.
    if (!document.fileURL()) co_return co_await DocumentFileOps::savedUntitled(document, token);
    co_return co_await DocumentFileOps::savedAs(document, token);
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

ostrel::Task<bool> settle(ProjectDocument& document, Prompter* prompter, ostrel::CancelToken token) {
    if (AppModel::harness()) co_return true;
    if (document.fileURL()) {
        if (document.hasUnkeptChanges()) {
            if (const auto error = document.autosave())
                co_return co_await askToSave(document, prompter, error->description, token);
        }
        // Its file holds every change now: a quit cancelled later leaves it shown as saved.
        document.markWritten();
        co_return true;
    }
    // Changes kept nowhere (a full disk) are asked about too, whatever the window holds.
    const auto& unkept = document.unkeptNotice();
    if (!document.isUntitledWithRecording() && !unkept) co_return true;
    // Named first: GCC 12 destroys temporaries of a co_await expression twice.
    std::string why = unkept ? unkept->message : std::string();
    co_return co_await askToSave(document, prompter, std::move(why), token);
}

ostrel::Task<bool> settleAll(ProjectDocumentController& controller, Prompter* prompter, ostrel::CancelToken token) {
    if (AppModel::harness()) co_return true;
    for (ProjectDocument* document : controller.projects()) {
        // A window that closed meanwhile (perhaps while a question was up) has nothing left to settle.
        const auto open = controller.projects();
        if (std::find(open.begin(), open.end(), document) == open.end()) continue;
        const bool settled = co_await settle(*document, prompter, token);
        if (!settled) co_return false;
    }
    co_return true;
}

}  // namespace nimbalo::DocumentClosing
