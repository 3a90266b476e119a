#pragma once
// The one way into opening: decides what an opened file becomes (a project
// file a ProjectDocument, anything else a movie or picture in a project
// window, reusing an empty front window), keeps the list of open projects,
// and keeps at least one project window open. Interface thread only.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/documents/ProjectDocument.h"
#include "NimbaloApp/model/Scheduler.h"
#include "OstrelKit/platform/Tasks.h"

namespace nimbalo {

class ProjectDocumentController {
public:
    using Path = std::filesystem::path;
    // The opened document or none, whether it was open already, and the error.
    using OpenCompletion = std::function<void(ProjectDocument*, bool alreadyOpen, const std::optional<DocumentError>&)>;

    explicit ProjectDocumentController(DocumentServices services);
    ~ProjectDocumentController();
    ProjectDocumentController(const ProjectDocumentController&) = delete;
    ProjectDocumentController& operator=(const ProjectDocumentController&) = delete;

    DocumentServices& services() { return services_; }

    // "kestrune" and "nimbalo", in any case.
    static bool isProjectURL(const Path& url);
    // The package a "Project.json" inside one belongs to; any other URL as given.
    static Path documentURL(const Path& url);

    std::vector<ProjectDocument*> projects() const;
    // The document of the main window, when a project window is main.
    ProjectDocument* currentDocument() const { return current_; }
    void documentBecameMain(ProjectDocument* document) { current_ = document; }

    // The open document of the project at `url`, however it is named.
    ProjectDocument* openedFor(const Path& url) const;
    void openFile(const Path& url);
    void openDocument(const Path& url, bool display, const OpenCompletion& completion);
    ProjectDocument* openMedia(const Path& url);
    ProjectDocument* emptyFrontProject() const;
    void ensureWindow();
    // A new untitled project, with the look of the project last worked in.
    std::shared_ptr<ProjectDocument> makeUntitledDocument();
    // The same in a window of its own, shown (File > New); none when it cannot be made.
    ProjectDocument* newDocument();
    // Adds a document made elsewhere (a duplicate) to the open ones.
    void addDocument(std::shared_ptr<ProjectDocument> document);
    // Called by a closing document.
    void removeDocument(ProjectDocument* document);
    // Runs on the turn after the last project window closed, unless another
    // opened meanwhile (the application shows its welcome window), and once
    // a refused open's alert is dismissed with no project window open.
    void setOnLastClosed(std::function<void()> shown) { onLastClosed_ = std::move(shown); }

private:
    DocumentServices services_;
    std::vector<std::shared_ptr<ProjectDocument>> documents_;
    ProjectDocument* current_ = nullptr;
    std::function<void()> onLastClosed_;
    std::optional<TaskHandle> lastClosed_;  // the pending check for the last window
    // The refused opens' alerts; they end with the controller.
    ostrel::TaskScope refusals_;

    ostrel::Task<> refused(DocumentError error);
};

}  // namespace nimbalo
