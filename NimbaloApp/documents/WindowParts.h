#pragma once
// The one place a project window's model is put together: every port the
// model reaches the world through is wired here from one bundle, so a port
// cannot be forgotten in one of several places (AppModel::missingPorts names
// any left unset). The application fills the bundle with its real parts;
// tests with fakes. Interface thread only.
#include <functional>
#include <memory>
#include <vector>

#include "NimbaloApp/direction/TapTargets.h"
#include "NimbaloApp/documents/ProjectDocument.h"
#include "NimbaloApp/editing/exports/ExportServices.h"
#include "NimbaloApp/editing/pictures/Pictures.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/AppWide.h"
#include "NimbaloApp/model/Look.h"
#include "NimbaloApp/model/Prompter.h"

class QWidget;

namespace nimbalo {

// The window's own services: dialogs, sounds and the desktop.
struct UiServices {
    Prompter* prompter = nullptr;
    Beeper* beeper = nullptr;
    ReduceMotion* reduceMotion = nullptr;
    ExportPasteboard* pasteboard = nullptr;
    ExportNotices* notices = nullptr;
    StyleClipboard* styleClipboard = nullptr;  // none: style copies go nowhere
    // A prompter whose questions stand over `window`, for those about that
    // project window (a quit's save question); none: `prompter` asks them.
    std::function<std::unique_ptr<Prompter>(QWidget* window)> windowPrompter{};
};

struct WindowParts {
    // The window's preview; a new one for each window. Required.
    std::function<ostrel::PreviewFaces()> makePreview;
    UiServices ui;
    Scheduler* scheduler = nullptr;      // none: the application's Qt timers
    ostrel::Workers* workers = nullptr;  // none: the application's pool
    Defaults* defaults = nullptr;
    AppWide* appWide = nullptr;

    // Exports: none takes the model's own runner and clock.
    std::shared_ptr<ExportRunner> exportRunner;
    std::function<double()> exportClock;

    // Analyses and readers.
    IslandFinder* islands = nullptr;
    TapScan* tapScan = nullptr;  // none: the touch-dot scan
    IdleDetector* idleDetector = nullptr;
    CanvasPoints* canvasPoints = nullptr;
    AudioFiles* audioFiles = nullptr;
    PrivacyScanner* privacyScanner = nullptr;
    // The director's readers of recorded taps; none: no tap finds a control
    // or changes the screen.
    TapTargets* tapTargets = nullptr;
    TapOutcomes* tapOutcomes = nullptr;
    // The director plans and the review checks on the workers, each through a
    // renderer of its own (windows over the real preview); else they ask the
    // preview on the interface thread.
    bool planOnWorkers = false;
    RecordingPorts recording;

    // The look and template pictures.
    std::function<std::unique_ptr<ostrel::ThumbnailRenderer>(int width, int height)> makeThumbnailRenderer;
    std::function<std::vector<LookPicture>()> pictureLooks;
    std::function<std::vector<TemplatePicture>()> pictureTemplates;
    std::function<bool()> pictureWideDevice;  // none: the window's own device decides
};

// The user's saved looks as the tray and the inspector show them.
std::vector<Look> savedLooks(const AppWide& app);

// A window's model and features with every port of `parts` wired. The document it belongs
// to wires itself (ProjectDocument's constructor).
std::shared_ptr<Features> makeWindowModel(const WindowParts& parts);

// Makes the documents' models with makeWindowModel over the shared `parts`,
// and asks their questions through the same prompter.
void wireDocuments(DocumentServices& services, std::shared_ptr<const WindowParts> parts);

}  // namespace nimbalo
