#pragma once
// The application put together as main() does, for a test of the whole
// editor: settings and data in empty folders of its own, the documents'
// composition root over live previews on the engine (sound to nowhere),
// the start-up opening a recording made here, and the window's menu bar.
// Delays run on the application's Qt timers and blocking work on its
// workers, so the test turns the event loop until what it waits for holds.
#include <QApplication>
#include <QMenuBar>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "NimbaloApp/kit/MenuInputs.h"
#include "WidgetApp.h"
#include "NimbaloApp/agent/AgentBridge.h"
#include "NimbaloApp/documents/AgentDocuments.h"
#include "NimbaloApp/documents/AppInfo.h"
#include "NimbaloApp/documents/DesktopRoot.h"
#include "ControllerOf.h"
#include "NimbaloApp/documents/ProjectWindowController.h"
#include "NimbaloApp/documents/ActiveProject.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppWide.h"
#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/model/PresetLibrary.h"
#include "NimbaloApp/preview/widgets/PreviewWidget.h"
#include "NimbaloApp/shell/AppStart.h"
#include "NimbaloApp/preview/ControllerPreview.h"
#include "NimbaloApp/shell/widgets/MenuBarRenderer.h"
#include "NimbaloApp/shell/widgets/SettingsPage.h"
#include "NimbaloApp/shell/widgets/TextFieldRoute.h"
#include "OstrelBindings/FontSetup.h"
#include "OstrelBindings/FrameRenderer.h"
#include "OstrelKit/export/ThumbnailRenderer.h"
#include "OstrelKit/platform/NumText.h"
#include "OstrelKit/preview/AudioOutput.h"
#include "OstrelKit/preview/SystemServices.h"
#include "support/EventPump.h"
#include "support/FakePrompter.h"
#include "support/MediaFixtures.h"
#include "support/TouchFrames.h"

namespace nimbalo::test {

// The first widget under `root` of type T: the editor's widgets carry no
// meta-object of their own, so Qt's typed lookup would match any widget.
template <class T>
T* findWidget(QObject* root) {
    if (!root) return nullptr;
    for (QWidget* w : root->findChildren<QWidget*>())
        if (auto* t = dynamic_cast<T*>(w)) return t;
    return nullptr;
}

// An environment variable set for the rig's life, then put back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A phone-shaped screen recording, 10 s at 30 frames a second: a burst of six
// taps, a still stretch long enough for the camera to rest wide between its
// moves, three taps, a still stretch, three more taps and a screen that stands
// still until it changes near the end. Times are frame numbers.
struct TakeDrawing {
    static constexpr int kFps = 30;
    static constexpr int kFrames = 300;
    static constexpr int kWidth = 180;
    static constexpr int kHeight = 390;
    static constexpr int kTapFrames = 4;
    static constexpr int kTapStarts[] = {12, 21, 30, 39, 48, 57, 165, 174, 183, 214, 223, 232};
    static constexpr int kChange = 284;

    static std::pair<float, float> tapPoint(size_t i) {
        return {0.3f + 0.2f * float(i % 3), 0.3f + 0.15f * float(i / 3)};
    }

    static std::string write(const std::filesystem::path& file) {
        fixtures::MovieSpec spec;
        spec.width = kWidth;
        spec.height = kHeight;
        spec.fps = kFps;
        spec.frames = kFrames;
        spec.bFrames = 0;
        spec.paint = [](int i, uint8_t* rgb, int stride) {
            touchframes::Frame f = touchframes::screen(kWidth, kHeight, i >= kChange ? 1 : 0);
            for (size_t k = 0; k < std::size(kTapStarts); ++k) {
                if (i < kTapStarts[k] || i >= kTapStarts[k] + kTapFrames) continue;
                const auto [x, y] = tapPoint(k);
                touchframes::dot(f, x * kWidth, y * kHeight, 9);
            }
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    const uint8_t* p = f.bgra.data() + (size_t(y) * kWidth + size_t(x)) * 4;
                    uint8_t* q = rgb + y * stride + x * 3;
                    q[0] = p[2], q[1] = p[1], q[2] = p[0];
                }
        };
        return fixtures::writeMovie(file, spec);
    }
};

class EditorWholeRig {
public:
    // Writes the recording the start-up opens; an error text, empty on success.
    using MovieWriter = std::function<std::string(const std::filesystem::path&)>;
    // What a test adds to the windows' parts and to the agent bridge's ports.
    struct Wiring {
        std::function<void(WindowParts&)> parts;
        std::function<void(AgentBridgePorts&, ProjectDocumentController&, Defaults&)> agents;
    };

    explicit EditorWholeRig(const MovieWriter& writeMovie = TakeDrawing::write, const Wiring& wiring = {})
        : config_("XDG_CONFIG_HOME", (folder_ / "config").string()),
          data_("XDG_DATA_HOME", (folder_ / "data").string()) {
        if (!QCoreApplication::instance()) ostrel::setUpFonts();
        ensureWidgetApplication();
        ostrel::NumText::useCNumbers();
        appName_ = QCoreApplication::applicationName();
        QApplication::setApplicationName("Trevanta");
        movie = folder_ / "Demo take.mov";
        error = writeMovie(movie);

        defaults_ = std::make_unique<Defaults>(Defaults::standardFile());
        appWide_ = std::make_unique<AppWide>(*defaults_, PresetLibrary::load());
        WindowParts base;
        base.ui.prompter = &prompter;
        base.defaults = defaults_.get();
        base.appWide = appWide_.get();
        // The window's pictures (the tray's, the motion tiles', the start
        // screen's) on the engine, counted while they live.
        base.makeThumbnailRenderer = [count = renderers_](int width, int height) {
            return std::make_unique<ostrel::ThumbnailRenderer>(
                width, height, [count](const ostrel::RenderSettings& settings) {
                    return std::unique_ptr<ostrel::FrameRendererProtocol>(
                        std::make_unique<CountedRenderer>(settings, count));
                });
        };
        if (wiring.parts) wiring.parts(base);
        // As main() does: the previews' work on a pool the rig joins, so no
        // renderer is still being built when the process's statics go.
        previewWorkers_ = std::make_unique<ostrel::WorkerPool>(2);
        services_ = std::make_shared<ostrel::SystemPreviewServices>(
            [] { return std::make_unique<ostrel::NullAudioOutput>(); }, nullptr,
            std::shared_ptr<ostrel::Workers>(std::shared_ptr<void>(), previewWorkers_.get()));
        auto menus = std::make_shared<MenuInputs>();
        menus->appWide = appWide_.get();
        menus->defaults = defaults_.get();
        menus->text = &textRoute_;
        ShellPorts shell;
        shell.menus = menus;
        documents = makeDesktopDocuments(desktopWindowParts(std::move(base), services_), std::move(shell),
                                         defaults_.get());
        ProjectDocumentController* controller = documents.get();
        menus->app.openFile = [controller](const std::filesystem::path& file) { controller->openFile(file); };

        AppStartPorts ports;
        ports.scheduler = &ostrel::QtScheduler::shared();
        ports.arguments = {movie.string()};
        ports.currentFolder = folder_.path();
        ports.openFile = menus->app.openFile;
        ports.ensureWindow = [controller] { controller->ensureWindow(); };
        ports.recoveryExists = [] { return false; };
        ports.recoveryOffer = [] { return AppStartPorts::RecoveryOffer(); };
        ports.showWelcome = [this] { welcomeShown = true; };
        ports.hasVisibleWindow = [this] { return window && window->isVisible(); };
        ports.hasProjects = [controller] { return !controller->projects().empty(); };
        start_ = std::make_unique<AppStart>(std::move(ports));
        menus_ = std::move(menus);

        // Agents reach the windows over a socket of the rig's own.
        AgentBridgePorts agentPorts;
        useDocuments(agentPorts, *controller);
        agentPorts.enabled = [this] { return defaults_->boolOrTrue(SettingsPage::agentsKey); };
        agentPorts.brandKit = [this] { return appWide_->presets().brand; };
        agentPorts.info = AppInfo::infoEntries();
        agentPorts.socket = agentSocket = folder_ / "agent.sock";
        if (wiring.agents) wiring.agents(agentPorts, *controller, *defaults_);
        agents = std::make_unique<AgentBridge>(std::move(agentPorts));
    }

    ~EditorWholeRig() {
        agents.reset();  // as at quit: no request reaches the windows as they go
        start_.reset();
        documents.reset();  // the windows and their previews go while the application is still there
        // The window's preview too: held here, it would go on drawing on the
        // pool after the pool is gone.
        controller.reset();
        window = nullptr;
        document = nullptr;
        // Windows close on a later turn; their renderers and devices go with them.
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        services_.reset();
        previewWorkers_.reset();  // waits for a renderer still being built
        QCoreApplication::processEvents();  // what it made, handed back, goes now
        appWide_.reset();
        defaults_.reset();
        QApplication::setApplicationName(appName_);
    }

    EditorWholeRig(const EditorWholeRig&) = delete;
    EditorWholeRig& operator=(const EditorWholeRig&) = delete;

    // Launches: the start-up opens the recording in a project window, which
    // becomes the active one once its recording has loaded.
    bool open() {
        start_->launched();
        agents->update();
        if (!fakes::pumpUntil([this] { return !documents->projects().empty(); })) {
            error = welcomeShown ? "the welcome window came instead of the recording" : "no project opened";
            return false;
        }
        document = documents->projects().front();
        window = dynamic_cast<ProjectWindowController*>(document->window());
        if (!window) {
            error = "the project has no project window";
            return false;
        }
        window->activateWindow();
        controller = test::controllerOf(document->model());
        const bool loaded = fakes::pumpUntil([this] {
            return window->isVisible() && document->model().sourceDuration() > 0 &&
                   ActiveProject::shared().model().get() == &document->model();
        });
        if (!loaded) error = "the recording did not load: " + (controller ? controller->error().value_or("") : "");
        return loaded;
    }

    Features& features() { return document->features(); }

    // Engine renderers of the windows' pictures alive now, on any thread.
    int pictureRenderers() const { return renderers_->alive.load(); }
    // Engine renderers of the windows' pictures made so far.
    int pictureRenderersMade() const { return renderers_->made.load(); }

    // Lays out and paints what changed, a few turns of the loop.
    static void settle() {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
    }

    void pause() {
        if (document->model().query().isPlaying()) document->model().transport().pause();
        settle();
    }

    // Moves the playhead and waits for the preview to show the frame there.
    bool seek(double seconds) {
        document->model().transport().seek(seconds);
        const int before = stageTicks();
        const bool shown = fakes::pumpUntil([&] { return stageTicks() > before + 3; });
        settle();
        return shown;
    }

    // Whether the edit canvas's stage shows a frame rendered by the engine.
    bool rendered() const { return controller && !controller->frames().lastFrameImage().isNull(); }

    // Edit > Undo, as the menu bar runs it.
    bool undoFromMenu() {
        auto* renderer = findRenderer();
        if (!renderer) return false;
        renderer->render();
        QAction* undo = renderer->action("edit.undo");
        if (!undo || !undo->isEnabled()) return false;
        undo->trigger();
        return true;
    }

    FakePrompter prompter;
    std::filesystem::path movie;
    std::string error;
    bool welcomeShown = false;
    std::unique_ptr<ProjectDocumentController> documents;
    ProjectDocument* document = nullptr;
    ProjectWindowController* window = nullptr;
    std::shared_ptr<ostrel::PreviewController> controller;
    std::filesystem::path agentSocket;
    std::unique_ptr<AgentBridge> agents;

private:
    struct RendererCount {
        std::atomic<int> alive{0};
        std::atomic<int> made{0};
    };
    // An engine renderer that counts itself.
    class CountedRenderer final : public ostrel::FrameRenderer {
    public:
        CountedRenderer(const ostrel::RenderSettings& settings, std::shared_ptr<RendererCount> count)
            : FrameRenderer(settings), count_(std::move(count)) {
            ++count_->alive;
            ++count_->made;
        }
        ~CountedRenderer() override { --count_->alive; }

    private:
        std::shared_ptr<RendererCount> count_;
    };
    std::shared_ptr<RendererCount> renderers_ = std::make_shared<RendererCount>();

    fixtures::MediaFolder folder_;
    ScopedVariable config_;
    ScopedVariable data_;
    QString appName_;
    std::unique_ptr<Defaults> defaults_;
    std::unique_ptr<AppWide> appWide_;
    TextFieldRoute textRoute_;
    std::unique_ptr<ostrel::WorkerPool> previewWorkers_;
    std::shared_ptr<ostrel::SystemPreviewServices> services_;
    std::shared_ptr<const MenuInputs> menus_;
    std::unique_ptr<AppStart> start_;

    int stageTicks() const {
        int ticks = 0;
        if (window)
            for (QWidget* w : window->findChildren<QWidget*>())
                if (auto* stage = dynamic_cast<PreviewWidget*>(w)) ticks = std::max(ticks, stage->ticks());
        return ticks;
    }

    MenuBarRenderer* findRenderer() const {
        if (!window) return nullptr;
        for (QObject* o : window->findChildren<QObject*>())
            if (auto* r = dynamic_cast<MenuBarRenderer*>(o)) return r;
        return nullptr;
    }
};

}  // namespace nimbalo::test
