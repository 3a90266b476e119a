#include "NimbaloApp/documents/AgentDocuments.h"

#include "NimbaloApp/documents/ActiveProject.h"
#include "NimbaloApp/documents/ProjectDocument.h"
#include "NimbaloApp/documents/ProjectDocumentController.h"

namespace nimbalo {

namespace {

AgentWindow agentWindow(ProjectDocument& document) {
    AgentWindow w;
    w.model = &document.model();
    w.features = &document.features();
    w.displayName = document.displayName();
    w.file = document.fileURL();
    ProjectDocument* saved = &document;
    auto save = [saved](const std::filesystem::path& to, bool as, std::function<void(std::optional<std::string>)> done) {
        saved->save(to, as ? SaveOperation::saveAs : SaveOperation::save,
                    [done](const std::optional<DocumentError>& error) {
                        done(error ? std::optional<std::string>(error->description) : std::nullopt);
                    });
    };
    w.saving = SavePort{document.fileURL(), save};
    return w;
}

}  // namespace

void useDocuments(AgentBridgePorts& ports, ProjectDocumentController& documents) {
    ports.windows = [&documents] {
        AgentWindowList list;
        for (ProjectDocument* d : documents.projects()) list.push_back(agentWindow(*d));
        return list;
    };
    ports.front = [] { return static_cast<const AppModel*>(ActiveProject::shared().model().get()); };
    ports.open = [&documents](const std::filesystem::path& file, std::function<void(std::optional<AgentWindow>)> done) {
        documents.openDocument(file, true, [done](ProjectDocument* document, bool, const std::optional<DocumentError>&) {
            done(document ? std::optional<AgentWindow>(agentWindow(*document)) : std::nullopt);
        });
    };
}

}  // namespace nimbalo
