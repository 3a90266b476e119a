#include "NimbaloApp/documents/AgentDocuments.h"

#include "NimbaloApp/documents/ActiveProject.h"
#include "NimbaloApp/documents/ProjectDocument.h"
#include "NimbaloApp/documents/ProjectDocumentController.h"

namespace nimbalo {

namespace {

ostrel::Task<std::optional<std::string>> savedText(ProjectDocument* document, std::filesystem::path to, bool as,
                                                  ostrel::CancelToken token) {
    const std::optional<DocumentError> error =
        co_await document->saved(std::move(to), as ? SaveOperation::saveAs : SaveOperation::save, std::move(token));
    if (!error) co_return std::nullopt;
    co_return error->description;
}

AgentWindow agentWindow(ProjectDocument& document) {
    AgentWindow w;
    w.model = &document.model();
    w.features = &document.features();
    w.displayName = document.displayName();
    w.file = document.fileURL();
    w.saving = SavePort{document.fileURL(), [saved = &document](std::filesystem::path to, bool as,
                                                                ostrel::CancelToken token) {
                            return savedText(saved, std::move(to), as, std::move(token));
                        }};
    return w;
}

// Opening answers before it returns: the window is there, or none.
ostrel::Task<std::optional<AgentWindow>> openedWindow(ProjectDocumentController* documents, std::filesystem::path file) {
    std::optional<AgentWindow> window;
    documents->openDocument(file, true, [&window](ProjectDocument* document, bool, const std::optional<DocumentError>&) {
        if (document) window = agentWindow(*document);
    });
    co_return window;
}

}  // namespace

void useDocuments(AgentBridgePorts& ports, ProjectDocumentController& documents) {
    ports.windows = [&documents] {
        AgentWindowList list;
        for (ProjectDocument* d : documents.projects()) list.push_back(agentWindow(*d));
        return list;
    };
    ports.front = [] { return static_cast<const AppModel*>(ActiveProject::shared().model().get()); };
    ports.open = [&documents](std::filesystem::path file, ostrel::CancelToken) {
        return openedWindow(&documents, std::move(file));
    };
}

}  // namespace nimbalo
