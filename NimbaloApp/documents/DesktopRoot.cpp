#include "NimbaloApp/documents/DesktopRoot.h"

#include "NimbaloApp/documents/ProjectWindowController.h"
#include "NimbaloApp/inspector/widgets/ShotInspector.h"
#include "NimbaloApp/keyframes/widgets/KeyframeEditor.h"
#include "NimbaloApp/shell/ControllerPreview.h"
#include "OstrelKit/preview/Preview.h"

namespace nimbalo {

std::shared_ptr<const WindowParts> desktopWindowParts(WindowParts parts,
                                                      std::shared_ptr<ostrel::PreviewServices> services) {
    parts.makePreview = [services = std::move(services)]() -> std::unique_ptr<ostrel::IPreview> {
        return std::make_unique<ControllerPreview>(
            std::make_shared<ostrel::PreviewController>(kPreviewWidth, kPreviewHeight, services));
    };
    return std::make_shared<const WindowParts>(std::move(parts));
}

std::unique_ptr<ProjectDocumentController> makeDesktopDocuments(std::shared_ptr<const WindowParts> parts,
                                                               ShellPorts shell, Defaults* frames) {
    // The shot page cannot reach the keyframe editor's folder; the root lends it.
    ShotInspector::keyframeEditor() = [](Features& f, Binding<ostrel::CameraShot> shot, QWidget* parent) -> QWidget* {
        return new KeyframeEditor(f, std::move(shot), {}, parent);
    };
    DocumentServices services;
    wireDocuments(services, parts);
    auto documents = std::make_unique<ProjectDocumentController>(std::move(services));
    Prompter* prompter = parts->ui.prompter;
    documents->services().makeWindow = [controller = documents.get(), prompter, frames,
                                        shell = std::move(shell)](ProjectDocument& document) {
        return std::make_unique<ProjectWindowController>(document, controller, nullptr, prompter, frames, shell);
    };
    return documents;
}

std::optional<std::filesystem::path> commandLineFile(const std::vector<std::string>& arguments) {
    bool afterOption = false;
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        const bool option = !a.empty() && a.front() == '-';
        if (!option && !afterOption && !a.empty()) return std::filesystem::path(a);
        afterOption = option;
    }
    return std::nullopt;
}

}  // namespace nimbalo
