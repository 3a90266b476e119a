#include "NimbaloApp/documents/DesktopRoot.h"

#include "NimbaloApp/direction/ScreenTapReaders.h"
#include "NimbaloApp/preview/ControllerPreview.h"
#include "NimbaloApp/documents/ProjectWindowController.h"
#include "NimbaloApp/editing/pictures/PictureSources.h"
#include "NimbaloApp/exporting/widgets/AppExportNotices.h"
#include "NimbaloApp/inspector/widgets/features/BezelPicker.h"
#include "NimbaloApp/inspector/widgets/features/RenderedSceneSection.h"
#include "NimbaloApp/kit/MenuInputs.h"
#include "NimbaloApp/posing/widgets/DevicePlacementControls.h"
#include "NimbaloApp/keyframes/widgets/KeyframeEditor.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/notes/widgets/NoteComposer.h"
#include "NimbaloApp/notes/widgets/NotesPage.h"
#include "NimbaloApp/preview/ControllerPreview.h"
#include "NimbaloApp/shell/widgets/WindowPanels.h"
#include "NimbaloApp/styles/SystemStyleClipboard.h"
#include "NimbaloApp/styles/widgets/TextAnimField.h"
#include "NimbaloApp/styles/widgets/PresetTray.h"
#include "NimbaloApp/presets/PresetActions.h"
#include "NimbaloApp/recording/widgets/RecordingTray.h"
#include "NimbaloApp/recording/widgets/X11HotKey.h"
#include "OstrelKit/preview/Preview.h"

namespace nimbalo {

std::shared_ptr<const WindowParts> desktopWindowParts(WindowParts parts,
                                                      std::shared_ptr<ostrel::PreviewServices> services) {
    if (!parts.ui.styleClipboard) parts.ui.styleClipboard = &SystemStyleClipboard::shared();
    if (!parts.ui.notices) parts.ui.notices = &appExportNotices();
    // The tray's pictures: the user's saved looks, the built-in looks and the templates.
    if (!parts.pictureLooks) {
        parts.pictureLooks = [app = parts.appWide] {
            return lookPictures(app ? savedLooks(*app) : std::vector<Look>{});
        };
    }
    if (!parts.pictureTemplates) parts.pictureTemplates = [] { return templatePictures(); };
    // Recorded taps are named and followed by reading the screen pictures.
    if (!parts.tapTargets) parts.tapTargets = &ScreenTapTargets::shared();
    if (!parts.tapOutcomes) parts.tapOutcomes = &PictureTapOutcomes::shared();
    // The preview is the engine's: the director and the review plan on renderers of their own.
    parts.planOnWorkers = true;
    parts.makePreview = [services = std::move(services)]() -> ostrel::PreviewFaces {
        return std::make_unique<ControllerPreview>(
            std::make_shared<ostrel::PreviewController>(kPreviewWidth, kPreviewHeight, services));
    };
    return std::make_shared<const WindowParts>(std::move(parts));
}

std::shared_ptr<const WindowPanels> desktopPanels(ReduceMotion* reduceMotion,
                                                  std::shared_ptr<const MenuInputs> menus) {
    auto panels = std::make_shared<WindowPanels>();
    PanelMakers& rows = panels->inspector;
    rows.notesPage = [](Features& f, QWidget* parent) -> QWidget* { return new NotesPage(f, parent); };
    // The composer follows the playhead; its notice opens the download page
    // and the Settings window as the menus do.
    rows.noteComposer = [menus](Features& f, QWidget* parent) -> QWidget* {
        NoteComposerPorts ports;
        ports.preview = &f.model.faces();
        if (menus) {
            ports.desktop = menus->desktop;
            ports.openSettings = [menus] {
                if (menus->app.showSettings) menus->app.showSettings();
            };
        }
        return new NoteComposer(f, std::move(ports), parent);
    };
    rows.keyframeEditor = [](Features& f, Binding<ostrel::CameraShot> shot, QWidget* parent) -> QWidget* {
        return new KeyframeEditor(f, std::move(shot), {}, parent);
    };
    rows.bezelPicker = [](Features& f, const std::string& drawnName, QWidget* parent) -> QWidget* {
        return new BezelPicker(f.model, drawnName, {}, parent);
    };
    // The scene page's rendered scenes come from this computer's scene library.
    rows.renderedScene = [reduceMotion](Features& f, QWidget* parent) -> QWidget* {
        return new RenderedSceneSection(f.model, renderedscene::Library::standard(), reduceMotion, parent);
    };
    rows.placementControls = [](Features& f, QWidget* parent) -> QWidget* {
        return new DevicePlacementControls(f.model, parent);
    };
    // The styles' animation picker: a title page shows text titles only, so
    // every move is offered; a picture moves in and out as a whole, with no
    // moves of letters, words or lines.
    const auto animFields = [reduceMotion](bool whole) {
        return [reduceMotion, whole](const QString& label, Binding<ostrel::TextAnim> anim,
                                     std::function<void(std::optional<ostrel::TextAnim>)> hovered,
                                     QWidget* parent) -> QWidget* {
            auto* field = new TextAnimField(label, std::move(anim), whole, std::move(hovered), parent);
            field->followReduceMotion(reduceMotion);
            return field;
        };
    };
    rows.titleAnimField = animFields(false);
    rows.pictureAnimField = animFields(true);
    // The preset tray's saved presets go through the window's preset actions.
    panels->trayLibrary = [](Features& f, AppWide& app) -> std::shared_ptr<TrayLibrary> {
        if (!f.model.prompter()) return nullptr;
        auto a = std::make_shared<PresetActions>(f.model, f.hover, app, *f.model.prompter());
        auto lib = std::make_shared<TrayLibrary>();
        lib->saveMotion = [a] { a->askToSaveMotion(); };
        lib->saveLook = [a] { a->askToSaveLook(); };
        lib->apply = [a](const SavedMotion& saved) { a->apply(saved); };
        lib->isCurrent = [a](const SavedMotion& saved) { return a->isCurrent(saved); };
        lib->renameLook = [a](const ostrel::Uuid& id) { a->renameLook(id); };
        lib->renameMotion = [a](const ostrel::Uuid& id) { a->renameMotion(id); };
        lib->deleteLook = [a](const ostrel::Uuid& id) { a->deleteLook(id); };
        lib->deleteMotion = [a](const ostrel::Uuid& id) { a->deleteMotion(id); };
        lib->exportPresets = [a](const auto& looks, const auto& motions, const std::string& name) {
            a->exportPresets(looks, motions, name);
        };
        lib->importPresets = [a] { a->importPresets(); };
        lib->lookOf = [](const SavedLook& saved) { return lookOf(saved); };
        return lib;
    };
    return panels;
}

std::unique_ptr<ProjectDocumentController> makeDesktopDocuments(std::shared_ptr<const WindowParts> parts,
                                                               ShellPorts shell, Defaults* frames) {
    if (!shell.coverWatch) shell.coverWatch = watchX11Covering;
    if (!shell.panels)
        shell.panels = desktopPanels(shell.reduceMotion ? shell.reduceMotion : parts->ui.reduceMotion, shell.menus);
    DocumentServices services;
    wireDocuments(services, parts);
    auto documents = std::make_unique<ProjectDocumentController>(std::move(services));
    Prompter* prompter = parts->ui.prompter;
    documents->services().makeWindow = [controller = documents.get(), prompter, frames, shell = std::move(shell),
                                        own = parts->ui.windowPrompter](ProjectDocument& document) {
        auto window = std::make_unique<ProjectWindowController>(document, controller, nullptr, prompter, frames, shell);
        if (own) window->setOwnPrompter(own(window.get()));
        return window;
    };
    return documents;
}

std::shared_ptr<void> wireRecordingControls(WindowParts& parts) {
    struct Wired {
        X11HotKey hotKey;
        RecordingTray tray{RecordingControls::shared()};
        Wired() {
            RecordingControls::Ports ports;
            ports.item = &tray;
            ports.hotKey = &hotKey;
            ports.bringToFront = [](Recording& r) {
                if (auto* d = dynamic_cast<ProjectDocument*>(r.model().document()); d && d->window())
                    d->window()->show();
            };
            RecordingControls::shared().setPorts(std::move(ports));
        }
        ~Wired() { RecordingControls::shared().setPorts({}); }
    };
    auto wired = std::make_shared<Wired>();
    parts.recording.recorderChanged = [alive = std::weak_ptr<Wired>(wired)](Recording& r) {
        if (alive.lock()) RecordingControls::shared().update(r);
    };
    return wired;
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
