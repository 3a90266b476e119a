#include "NimbaloApp/documents/ProjectDocumentController.h"

#include <QString>
#include <algorithm>

#include "NimbaloApp/documents/ActiveProject.h"
#include "OstrelKit/platform/SafeFs.h"
#include "OstrelKit/project/ProjectPackage.h"

namespace nimbalo {

namespace fs = std::filesystem;

ProjectDocumentController::ProjectDocumentController(DocumentServices services) : services_(std::move(services)) {}

ProjectDocumentController::~ProjectDocumentController() {
    documents_.clear();
    // The check for the last window never runs into a gone controller.
    if (lastClosed_) lastClosed_->cancel();
}

bool ProjectDocumentController::isProjectURL(const Path& url) { return Loading::isProjectFile(url); }

ProjectDocumentController::Path ProjectDocumentController::documentURL(const Path& url) {
    const Path named = url.has_filename() ? url : url.parent_path();
    if (named.filename() != ostrel::ProjectPackage::jsonName) return url;
    const Path package = named.parent_path();
    // Opening the package's own file opens the package, so saves go there too.
    return isProjectURL(package) && ostrel::ProjectPackage::isPackage(package) ? package : url;
}

std::vector<ProjectDocument*> ProjectDocumentController::projects() const {
    std::vector<ProjectDocument*> out;
    for (const auto& d : documents_) out.push_back(d.get());
    return out;
}

ProjectDocument* ProjectDocumentController::openedFor(const Path& url) const {
    // The same project however it is named ("P/", "x/../P", a link to it), so
    // that no two windows save over each other's media; by name once it is gone.
    const Path wanted = url.lexically_normal();
    for (const auto& d : documents_)
        if (d->fileURL() &&
            (ostrel::SafeFs::sameFile(*d->fileURL(), url) || d->fileURL()->lexically_normal() == wanted))
            return d.get();
    return nullptr;
}

ostrel::Task<> ProjectDocumentController::refused(DocumentError error) {
    if (services_.prompter) {
        AlertQuestion alert;
        alert.message = error.description;
        alert.informative = error.recoverySuggestion;
        alert.buttons = {std::string("OK")};
        const auto dismissed = co_await services_.prompter->alerted(std::move(alert), refusals_.token());
        (void)dismissed;  // however it ended
    }
    // Never a running application without a window: a launch that named
    // only a damaged project, or the welcome window's Open….
    if (documents_.empty() && onLastClosed_) onLastClosed_();
}

void ProjectDocumentController::openFile(const Path& url) {
    openDocument(url, true, [this](ProjectDocument*, bool, const std::optional<DocumentError>& error) {
        if (error && error->code != DocumentError::userCancelled) refusals_.keep(refused(*error));
    });
}

void ProjectDocumentController::openDocument(const Path& given, bool display, const OpenCompletion& completion) {
    const Path url = documentURL(given);
    if (!isProjectURL(url)) {
        ProjectDocument* document = openMedia(url);
        if (completion) completion(document, false, std::nullopt);
        return;
    }
    qCInfo(documentLog, "open project %s", url.c_str());
    ProjectDocument* empty = emptyFrontProject();

    auto finish = [&](ProjectDocument* document, bool alreadyOpen, const std::optional<DocumentError>& error) {
        if (document) document->wasOpenedForFile = true;
        // The opened project takes the place of the empty window.
        if (!error && !alreadyOpen && empty && empty != document) empty->close();
        if (completion) completion(document, alreadyOpen, error);
    };

    if (ProjectDocument* open = openedFor(url)) {
        if (display) open->showWindows();
        finish(open, true, std::nullopt);
        return;
    }
    auto document = std::make_shared<ProjectDocument>(services_, this);
    if (auto error = document->read(url)) {
        finish(nullptr, false, error);
        return;
    }
    document->setFileURL(url);
    documents_.push_back(document);
    document->makeWindowControllers();
    if (display) document->showWindows();
    finish(document.get(), false, std::nullopt);
}

ProjectDocument* ProjectDocumentController::openMedia(const Path& url) {
    qCInfo(documentLog, "open media %s", url.c_str());
    if (ProjectDocument* empty = emptyFrontProject()) {
        empty->loadMedia(url);
        empty->showWindows();
        return empty;
    }
    auto document = makeUntitledDocument();
    if (!document) return nullptr;
    document->media = url;
    document->wasOpenedForFile = true;
    documents_.push_back(document);
    document->makeWindowControllers();
    document->showWindows();
    return document.get();
}

ProjectDocument* ProjectDocumentController::emptyFrontProject() const {
    ProjectDocument* candidate = current_;
    if (!candidate && documents_.size() == 1) candidate = documents_.front().get();
    if (!candidate) return nullptr;
    const auto& footage = candidate->model().footage();
    const bool empty = !candidate->fileURL() && !candidate->media && !(footage && footage->first());
    return empty ? candidate : nullptr;
}

void ProjectDocumentController::ensureWindow() {
    if (!documents_.empty()) return;
    qCInfo(documentLog, "no project windows: opening an empty one");
    auto document = makeUntitledDocument();
    if (!document) {
        qCCritical(documentLog, "couldn't open an empty window: %s", "the project couldn't be made");
        return;
    }
    documents_.push_back(document);
    document->makeWindowControllers();
    document->showWindows();
}

std::shared_ptr<ProjectDocument> ProjectDocumentController::makeUntitledDocument() {
    if (!services_.makeModel) return nullptr;
    auto document = std::make_shared<ProjectDocument>(services_, this);
    if (auto last = ActiveProject::shared().last()) {
        if (services_.takeLook)
            services_.takeLook(document->features(), *last);
        else
            document->features().loading.takeLook(*last);
    }
    return document;
}

ProjectDocument* ProjectDocumentController::newDocument() {
    auto document = makeUntitledDocument();
    if (!document) return nullptr;
    documents_.push_back(document);
    document->makeWindowControllers();
    document->showWindows();
    return document.get();
}

void ProjectDocumentController::addDocument(std::shared_ptr<ProjectDocument> document) {
    documents_.push_back(std::move(document));
}

void ProjectDocumentController::removeDocument(ProjectDocument* document) {
    if (current_ == document) current_ = nullptr;
    auto it = std::find_if(documents_.begin(), documents_.end(),
                           [document](const auto& d) { return d.get() == document; });
    if (it == documents_.end()) return;
    std::shared_ptr<ProjectDocument> leaving = std::move(*it);
    documents_.erase(it);
    // The document may be the caller: it goes on a later turn.
    Scheduler& later = services_.scheduler ? *services_.scheduler : QtScheduler::shared();
    later.after(0, [leaving] {});
    if (documents_.empty() && onLastClosed_) {
        if (lastClosed_) lastClosed_->cancel();  // one check for the last window does
        lastClosed_ = later.after(0, [this] {
            lastClosed_.reset();
            if (documents_.empty() && onLastClosed_) onLastClosed_();
        });
    }
}

}  // namespace nimbalo
