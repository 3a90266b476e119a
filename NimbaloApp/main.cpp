#include <QApplication>
#include <QDir>
#include <QSessionManager>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "NimbaloApp/agent/AgentBridge.h"
#include "NimbaloApp/agent/zerotouch/SimulatorZeroTouch.h"
#include "NimbaloApp/agent/zerotouch/TakePorts.h"
#include "NimbaloApp/canvas/RecentThumbCache.h"
#include "NimbaloApp/canvas/ShellZeroTouch.h"
#include "NimbaloApp/documents/AgentDocuments.h"
#include "NimbaloApp/documents/AppInfo.h"
#include "NimbaloApp/documents/DesktopRoot.h"
#include "NimbaloApp/documents/DocumentClosing.h"
#include "NimbaloApp/documents/FootageAnalyses.h"
#include "NimbaloApp/documents/ProjectDocumentController.h"
#include "NimbaloApp/documents/ProjectWindowController.h"
#include "NimbaloApp/documents/Recovery.h"
#include "NimbaloApp/editing/loading/Loading.h"
#include "NimbaloApp/editing/notes/AgentCli.h"
#include "NimbaloApp/editing/notes/NoteSession.h"
#include "NimbaloApp/inspector/widgets/features/BezelSettings.h"
#include "NimbaloApp/kit/DesktopSeams.h"
#include "NimbaloApp/kit/MenuInputs.h"
#include "NimbaloApp/model/AppWide.h"
#include "NimbaloApp/canvas/RecordingSourceItems.h"
#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/model/FileAccess.h"
#include "NimbaloApp/recording/Recorders.h"
#include "NimbaloApp/shell/AppStart.h"
#include "NimbaloApp/shell/DesktopOpen.h"
#include "NimbaloApp/shell/MCPSettings.h"
#include "NimbaloApp/shell/QuitFlow.h"
#include "NimbaloApp/shell/RunningCopy.h"
#include "NimbaloApp/shell/Updater.h"
#include "NimbaloApp/shell/scripted/ScriptedPrompter.h"
#include "NimbaloApp/shell/scripted/widgets/DesktopRun.h"
#include "NimbaloApp/shell/widgets/DialogPrompter.h"
#include "NimbaloApp/shell/widgets/MCPSettingsPage.h"
#include "NimbaloApp/shell/widgets/MenuBarRenderer.h"
#include "NimbaloApp/shell/widgets/SettingsPage.h"
#include "NimbaloApp/shell/widgets/TextFieldRoute.h"
#include "NimbaloApp/shell/widgets/WelcomeWindow.h"
#include "NimbaloApp/views/ZeroTouchRun.h"
#include "OstrelBindings/FontSetup.h"
#include "OstrelKit/export/StaleExports.h"
#include "OstrelKit/platform/HeapTrim.h"
#include "OstrelKit/platform/NumText.h"
#include "OstrelKit/platform/RasterThreads.h"
#include "OstrelKit/preview/SystemServices.h"
#include "OstrelKit/simulator/SimulatorTools.h"

namespace {

using Path = std::filesystem::path;

// Background work (the previews' loads and decodes, analysis, pictures,
// thumbnails) runs at a third of the interface thread's share of a busy core
// (nice 5), and all of an idle one. The preview's render thread, what its
// pushed changes wait on and the shared GPU device's drawing threads run at
// the interface's: the frame a user waits for is not below other programs'.
constexpr int kBackgroundNiceness = 5;

// The files a launch names, made absolute against its own folder.
std::vector<Path> launchFiles(const std::vector<std::string>& arguments) {
    std::vector<Path> files;
    for (const std::string& p : nimbalo::launchPaths(arguments))
        files.push_back((std::filesystem::current_path() / p).lexically_normal());
    return files;
}

bool isProjectWindow(QWidget* window) { return dynamic_cast<nimbalo::ProjectWindowController*>(window) != nullptr; }

// A recent row's picture from the application's cache; a row that went
// before it came ignores it, and quitting cancels what is still loading.
ostrel::Task<> loadRecentThumb(Path file, std::function<void(QImage)> done, ostrel::CancelToken token) {
    const std::optional<QImage> picture = co_await nimbalo::RecentThumbCache::shared().load(std::move(file), token);
    done(picture ? *picture : QImage());
}

// Quitting's settling of every window's unsaved work; `settled` tells the
// end of main whether the recovery file may go.
ostrel::Task<bool> settleForQuit(nimbalo::ProjectDocumentController* controller, nimbalo::Prompter* prompter,
                                 bool* settled, ostrel::CancelToken token) {
    *settled = co_await nimbalo::DocumentClosing::settleAll(*controller, prompter, token);
    co_return *settled;
}

// The Open panel of Open…, its file handed on; a cancelled panel hands on
// nothing. Over a project window it starts where that project's files go
// (beside its package), else where the last panel was.
ostrel::Task<> chooseToOpen(nimbalo::Prompter* prompter, std::function<void(const Path&)> chosen,
                            ostrel::CancelToken token) {
    Path folder;
    if (auto* front = dynamic_cast<nimbalo::ProjectWindowController*>(QApplication::activeWindow()))
        folder = front->document().features().loading.workingFolder();
    const nimbalo::OpenPanel panel{nimbalo::FileKinds::footageOrProject,
                                   "Choose a screen recording, a screenshot or a project", "", folder};
    const auto file = co_await prompter->openedOne(panel, token);
    if (file) chosen(*file);
}

}  // namespace

// The desktop editor: one running copy per user, which opens a file named on
// the command line or handed over by a later launch, else offers recovered
// changes or the welcome window; quitting winds down exports and recordings.
int main(int argc, char** argv) {
    ostrel::holdHeapArenas();  // before any thread allocates
    ostrel::spreadSoftwareRaster();  // before any thread reads the environment
    ostrel::WorkerPool::setBackgroundNiceness(kBackgroundNiceness);  // before any pool starts
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    const bool harness = nimbalo::AppModel::harness();
    // Scripted runs stand alone; any other launch hands its files to a running
    // copy, first of all: the copy's window shows sooner for it.
    const QString copyName = nimbalo::RunningCopy::defaultName();
    if (!harness && nimbalo::RunningCopy::handOver(copyName, launchFiles(arguments), 3000)) return 0;

    // Before Qt lists the fonts, so stored names such as "SF Pro" find their stand-ins.
    ostrel::setUpFonts();
    QApplication app(argc, argv);
    // Qt has just taken the user's locale for everything; numbers stay in C.
    ostrel::NumText::useCNumbers();
    QApplication::setApplicationName("Trevanta");
    // Without windows the application keeps running; a later launch reopens it.
    QApplication::setQuitOnLastWindowClosed(false);

    ostrel::Scheduler& scheduler = ostrel::QtScheduler::shared();
    // Nobody answers a scripted run's questions: they go to standard error.
    nimbalo::DialogPrompter dialogs;
    // The start-up's recovery questions stand alone, over no window.
    nimbalo::DialogPrompter alone{nimbalo::DialogPrompter::Alone{}};
    nimbalo::ShotScript::ScriptedPrompter scripted;
    nimbalo::Prompter& prompter = harness ? static_cast<nimbalo::Prompter&>(scripted) : dialogs;
    nimbalo::WindowParts base;
    base.ui.prompter = &prompter;
    // A question about one project window opens over that window.
    if (!harness)
        base.ui.windowPrompter = [](QWidget* window) -> std::unique_ptr<nimbalo::Prompter> {
            return std::make_unique<nimbalo::DialogPrompter>(window);
        };
    // Windows read the user's settings and note their recent files.
    base.defaults = &nimbalo::Defaults::shared();
    base.appWide = &nimbalo::AppWide::shared();
    // Pauses of a new recording are found for the first pass and the pause trimming.
    base.idleDetector = &nimbalo::FootageIdleDetector::shared();
    // And the other analyses of a recording and the readers of sound files.
    base.recording.blanks = &nimbalo::FootageBlankFinder::shared();
    base.recording.activities = &nimbalo::FootageActivityFinder::shared();
    base.islands = &nimbalo::FrameIslandFinder::shared();
    base.privacyScanner = &nimbalo::FootagePrivacyScanner::shared();
    base.audioFiles = &nimbalo::MediaAudioFiles::shared();
    // Booted simulators and cabled devices are recorded through the platform's
    // recorders; they outlive every window that records.
    nimbalo::SystemRecorders platformRecorders(scheduler);
    platformRecorders.recordsShortcuts = [] {
        return nimbalo::RecordingSourceItems::shortcutsOn(&nimbalo::Defaults::shared());
    };
    base.recording.recorders = &platformRecorders;
    // The tray item and stop key of running takes, told by every window.
    const auto recordingControls = nimbalo::wireRecordingControls(base);
    // The previews' work runs on a pool joined before main returns: a renderer
    // still being built at quit compiles its shaders in the GPU driver, whose
    // own statics go at exit before the application's shared pool would join.
    ostrel::WorkerPool previewWorkers(2);
    // The previews' frames are drawn on a thread of their own, never the
    // interface thread's, and never behind a load or a decode; the picture a
    // user looks at is not below other programs' either.
    ostrel::WorkerPool previewRenders(1, ostrel::WorkerPool::Priority::interface);
    // What a pushed change waits on to be seen (a renderer, a background, the
    // paused playhead's picture, a window's recording opened) has threads of
    // its own, never queued behind the filmstrips and decodes of every window.
    ostrel::WorkerPool previewPushes(2, ostrel::WorkerPool::Priority::interface);
    // Opened first, before any window's background work: the software GPU's
    // drawing threads take the priority of the thread that opens its device.
    ostrel::SystemPreviewServices::openSharedDeviceOn(previewPushes);
    auto previewServices = std::make_shared<ostrel::SystemPreviewServices>(
        ostrel::makeSystemAudioOutput, nullptr, std::shared_ptr<ostrel::Workers>(std::shared_ptr<void>(), &previewWorkers),
        std::shared_ptr<ostrel::Workers>(std::shared_ptr<void>(), &previewRenders),
        std::shared_ptr<ostrel::Workers>(std::shared_ptr<void>(), &previewPushes), &ostrel::HeapTrim::shared());
    previewServices->setPrimesCloseUps(true);
    auto parts = nimbalo::desktopWindowParts(std::move(base), std::move(previewServices));
    nimbalo::DesktopCursorStack cursors;
    nimbalo::TextFieldRoute textRoute;
    nimbalo::DesktopOpen desktop;
    const bool sandboxed = nimbalo::FileAccess::sandboxed();
    auto menus = std::make_shared<nimbalo::MenuInputs>();
    menus->appWide = &nimbalo::AppWide::shared();
    menus->defaults = &nimbalo::Defaults::shared();
    menus->text = &textRoute;
    menus->desktop = &desktop;
    menus->appName = nimbalo::AppInfo::name();
    menus->sandboxed = sandboxed;
    menus->app.showAbout = [name = menus->appName] { nimbalo::showAboutPanel(name); };
    menus->app.closeFrontWindow = [inputs = menus.get()] { nimbalo::closeFrontWindow(*inputs); };
    // The application's own questions (the Open panel); they end before the prompter goes.
    ostrel::TaskScope appAsks;
    menus->app.chooseFile = [&prompter, &appAsks](std::function<void(const Path&)> chosen) {
        appAsks.keep(chooseToOpen(&prompter, std::move(chosen), appAsks.token()));
    };
    // Agents reach open projects through the bridge, made once the documents are.
    // The simulators' tools and the coding agent's tool, for the takes made
    // without the user; they outlive the bridge.
    ostrel::ToolSimulatorTools simulatorTools(scheduler);
    const std::unique_ptr<nimbalo::AgentCli> takeCli = nimbalo::processAgentCli(scheduler);
    std::unique_ptr<nimbalo::AgentBridge> agents;
    menus->app.showSettings = [&desktop, &agents, sandboxed] {
        nimbalo::SettingsSections sections;
        sections.agentServer = [&agents, sandboxed](QWidget* parent) -> QWidget* {
            nimbalo::MCPSettingsPorts ports;
            ports.defaults = &nimbalo::Defaults::shared();
            ports.switched = [&agents] {
                if (agents) agents->update();
            };
            ports.sandboxed = sandboxed;
            ports.executableFolder = std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
            ports.home = QDir::homePath().toStdString();
            ports.claudeDesktopFile = nimbalo::MCPSettings::claudeDesktopFile();
            return new nimbalo::MCPSettingsPage(std::move(ports), nimbalo::SettingsPage::kWidth - 40, parent);
        };
        sections.deviceFrames = [&desktop](QWidget* parent) -> QWidget* {
            return new nimbalo::BezelSettings(desktop, ostrel::Workers::shared(),
                                              nimbalo::bezelsettings::Library::standard(),
                                              nimbalo::SettingsPage::kWidth - 40, parent);
        };
        nimbalo::showSettingsWindow(nimbalo::Defaults::shared(), sections);
    };
    menus->later.copyStyle = [](nimbalo::Features& w) { w.styles.copyStyle(); };
    menus->later.pasteStyle = [](nimbalo::Features& w, bool toAllTitles) { w.styles.pasteStyle(toAllTitles); };
    menus->later.openNote = [](nimbalo::Features& w) { nimbalo::openNote(w); };

    auto log = [](const std::string& line) { qCInfo(documentLog, "%s", line.c_str()); };
    // The zero-touch entry: the booted simulators and the bridge's take.
    nimbalo::SimulatorZeroTouch simulators(scheduler, simulatorTools);
    nimbalo::ZeroTouchRun zeroTouch(simulators, &desktop, nimbalo::AppInfo::name(), log);
    nimbalo::ShellZeroTouch startScreenRun(zeroTouch);

    nimbalo::ShellPorts shell;
    shell.zeroTouch = &startScreenRun;
    shell.sandboxed = sandboxed;
    shell.cursors = &cursors;
    shell.menus = menus;
    if (harness) shell.scriptedRun = nimbalo::ShotScript::desktopRun([menus] { menus->app.quit(); });
    auto documents = nimbalo::makeDesktopDocuments(parts, std::move(shell));
    nimbalo::ProjectDocumentController* controller = documents.get();
    menus->app.newDocument = [controller] { controller->newDocument(); };
    {
        nimbalo::AgentBridgePorts ports;
        nimbalo::useDocuments(ports, *controller);
        ports.enabled = [] { return nimbalo::Defaults::shared().boolOrTrue(nimbalo::SettingsPage::agentsKey); };
        ports.sandboxed = sandboxed;
        ports.harness = harness;
        ports.brandKit = [] { return nimbalo::AppWide::shared().presets().brand; };
        ports.info = nimbalo::AppInfo::infoEntries();
        ports.simulatorTools = &simulatorTools;
        ports.takePorts = [&takeCli, &scheduler, controller](nimbalo::AppTakePorts& take) {
            nimbalo::standardTakePorts(take, nimbalo::Defaults::shared(), *takeCli, scheduler,
                                       [controller] { controller->ensureWindow(); });
        };
        ports.log = [](const std::string& line) { qCInfo(documentLog, "%s", line.c_str()); };
        ports.logError = [](const std::string& line) { qCCritical(documentLog, "%s", line.c_str()); };
        agents = std::make_unique<nimbalo::AgentBridge>(std::move(ports));
        simulators.setBridge(agents.get());
    }
    menus->app.openFile = [controller](const Path& file) { controller->openFile(file); };

    // Update checks: none on this platform, and the layer says so once.
    const bool updates = nimbalo::Updater::available(nimbalo::AppInfo::infoEntries(), sandboxed,
                                                     qEnvironmentVariableIsSet("NIMBALO_SHOTS")
                                                         ? std::optional<std::string>(qEnvironmentVariable("NIMBALO_SHOTS").toStdString())
                                                         : std::nullopt);
    nimbalo::Updater updater(scheduler, updates ? std::make_unique<nimbalo::NoUpdateFramework>(log) : nullptr);
    if (updater.framework())
        menus->app.checkForUpdates = [&updater] { updater.framework()->checkForUpdates(); };


    ostrel::TaskScope thumbTasks;
    nimbalo::WelcomePorts welcomePorts;
    welcomePorts.thumbs = [&thumbTasks](const Path& file, std::function<void(QImage)> done) {
        thumbTasks.keep(loadRecentThumb(file, std::move(done), thumbTasks.token()));
    };
    welcomePorts.run = &zeroTouch;
    welcomePorts.appWide = &nimbalo::AppWide::shared();
    welcomePorts.sandboxed = sandboxed;
    welcomePorts.appName = nimbalo::AppInfo::name();
    welcomePorts.version = nimbalo::AppInfo::shortVersionFrom(nimbalo::AppInfo::infoEntries());
    welcomePorts.sample = nimbalo::Loading::sampleURL();
    welcomePorts.openFile = menus->app.openFile;
    welcomePorts.chooseFile = menus->app.chooseFile;
    welcomePorts.record = [controller] {
        nimbalo::ProjectDocument* document = controller->newDocument();
        if (!document) return;
        // The window's tasks end the listing if it closes first.
        document->features().recording.recordTheOneBootedSimulator();
    };
    welcomePorts.hasProjects = [controller] { return !controller->projects().empty(); };
    welcomePorts.applicationActive = [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; };
    welcomePorts.ensureWindow = [controller] { controller->ensureWindow(); };
    // A project window becoming main takes the welcome window off screen.
    welcomePorts.isProjectWindow = isProjectWindow;
    nimbalo::WelcomeWindow welcome(std::move(welcomePorts));
    menus->app.showWelcome = [&welcome] { welcome.show(); };
    // Closing the last project window leaves the welcome window, never a process without one.
    controller->setOnLastClosed([&welcome] { welcome.show(); });

    // A window becoming main: update checks may start.
    QObject::connect(&app, &QGuiApplication::focusWindowChanged, &app, [&](QWindow* window) {
        if (window) updater.windowBecameMain();
    });

    // Each offer of kept changes goes with the project it was made for; the
    // files waiting are offered one after another. The question is asked
    // before any window is made for it: the changes get a window of their
    // own once they are brought back (or the empty front window, if there is one).
    struct RecoveryAsk {
        std::shared_ptr<nimbalo::ProjectDocument> held;  // none: an open window's
        nimbalo::ProjectDocument* document = nullptr;
        std::unique_ptr<nimbalo::RecoveryOffer> offer;
    };
    std::vector<RecoveryAsk> recoveries;
    std::vector<Path> offered;  // a file is offered once a run
    auto stillOpen = [controller](nimbalo::ProjectDocument* document) {
        const auto open = controller->projects();
        return document && std::find(open.begin(), open.end(), document) != open.end();
    };
    std::function<void()> offerNextRecovery;
    // The start-up's, told each time every question has ended.
    std::function<void()> recoveriesEnded;
    offerNextRecovery = [&] {
        // One left unanswered is asked again on activation.
        for (const Path& file : nimbalo::Recovery::waiting()) {
            if (std::find(offered.begin(), offered.end(), file) != offered.end()) continue;
            offered.push_back(file);
            nimbalo::ProjectDocument* document = controller->emptyFrontProject();
            const bool taken = std::any_of(recoveries.begin(), recoveries.end(), [&](const RecoveryAsk& r) {
                return r.document == document && r.offer->waitingForActivation();
            });
            std::shared_ptr<nimbalo::ProjectDocument> held;
            if (!document || taken) {
                held = controller->makeUntitledDocument();
                if (!held) break;
                document = held.get();
            }
            nimbalo::Features& f = document->features();
            recoveries.push_back(RecoveryAsk{
                held, document,
                std::make_unique<nimbalo::RecoveryOffer>(
                    f.model, harness ? prompter : static_cast<nimbalo::Prompter&>(alone),
                    [&f, controller, held](const ostrel::ProjectFile& project, const ostrel::Footage& footage) {
                        if (held) {
                            controller->addDocument(held);
                            held->makeWindowControllers();
                            held->showWindows();
                        }
                        f.loading.loadProject(project, footage, std::nullopt, true, true);
                    },
                    [] { return nimbalo::Loading::sampleURL(); }, file,
                    [&, file] {
                        scheduler.after(0, [&, file] {
                            // Answered: the offer goes, and with it a project it did not bring back.
                            std::erase_if(recoveries, [&file](const RecoveryAsk& r) {
                                return r.offer->file() == file && !r.offer->waitingForActivation();
                            });
                            offerNextRecovery();
                        });
                    })});
            recoveries.back().offer->offer();
            return;
        }
        // Every question answered (or none can be asked): the start-up goes on.
        if (recoveriesEnded) recoveriesEnded();
    };

    nimbalo::AppStartPorts startPorts;
    startPorts.scheduler = &scheduler;
    startPorts.harness = harness;
    startPorts.arguments = arguments;
    startPorts.currentFolder = std::filesystem::current_path();
    startPorts.openFile = menus->app.openFile;
    startPorts.ensureWindow = [controller] { controller->ensureWindow(); };
    startPorts.recoveryExists = [] { return !nimbalo::Recovery::waiting().empty(); };
    startPorts.recoveryOffer = [&]() -> nimbalo::AppStartPorts::RecoveryOffer {
        return [&](std::function<void()> ended) {
            recoveriesEnded = std::move(ended);
            offerNextRecovery();
        };
    };
    startPorts.showWelcome = [&welcome] { welcome.show(); };
    startPorts.startUpdates = [&updater] {
        QWidget* main = QApplication::activeWindow();
        updater.start(main && main->isVisible());
    };
    startPorts.hasVisibleWindow = [] {
        const auto windows = QApplication::topLevelWidgets();
        return std::any_of(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible() && w->isWindow(); });
    };
    startPorts.hasProjects = [controller] { return !controller->projects().empty(); };
    startPorts.log = [](const std::string& line) { qCInfo(documentLog, "%s", line.c_str()); };
    nimbalo::AppStart start(std::move(startPorts));

    QObject::connect(&app, &QGuiApplication::applicationStateChanged, &app, [&](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) return;
        for (auto& r : recoveries)
            if (r.held || stillOpen(r.document)) r.offer->applicationBecameActive();
    });

    // Later launches hand their files over, or ask for a reopen.
    nimbalo::RunningCopy runningCopy;
    if (!harness) {
        runningCopy.serve(copyName, [&](std::vector<Path> files) {
            if (!files.empty()) return start.filesHandedOver(std::move(files));
            if (start.reopen()) {
                QWidget* front = QApplication::activeWindow();
                if (!front)
                    for (auto* document : controller->projects())
                        if (auto* window = dynamic_cast<QWidget*>(document->window())) front = window;
                if (front) {
                    front->showNormal();
                    front->raise();
                    front->activateWindow();
                }
            }
        });
    }

    // Every way out passes the one quit flow. It ends the event loop itself:
    // QApplication::quit() would first ask each window to close, and a
    // project window closes on a later turn.
    nimbalo::QuitFlow quit(
        scheduler, prompter,
        [controller] {
            std::vector<std::shared_ptr<nimbalo::QuitWork>> windows;
            for (auto* document : controller->projects())
                windows.push_back(nimbalo::featuresWork(document->features()));
            return windows;
        },
        [] { QApplication::exit(0); }, harness);
    // After the export and recording questions: every window's changes are
    // saved or let go. Only then may the recovery file go with the quit.
    bool settled = false;
    quit.setSettle([controller, &prompter, &settled](ostrel::CancelToken token) {
        return settleForQuit(controller, &prompter, &settled, std::move(token));
    });
    auto requestQuit = [&quit] {
        quit.request([](nimbalo::QuitReply reply) {
            if (reply == nimbalo::QuitReply::now) QApplication::exit(0);
        });
    };
    menus->app.quit = requestQuit;
    welcome.ports().quit = requestQuit;
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, [&](QSessionManager& session) {
        // Logging out: saved projects are saved in place at least; the
        // recovery file keeps what an untitled window holds.
        for (auto* document : controller->projects()) document->autosave();
        // While something is busy: stay, and ask as Quit does.
        if (!quit.anyBusy() || !session.allowsInteraction()) return;
        session.cancel();
        session.release();
        requestQuit();
    });

    // Of the changes earlier runs kept, only those still worth offering wait.
    if (!harness) nimbalo::Recovery::tidy();
    // What exports killed in earlier runs left beside their outputs goes.
    ostrel::sweepRememberedExports();
    start.launched();
    agents->update();
    const int status = app.exec();
    simulators.setBridge(nullptr);
    agents.reset();  // stops listening and removes the socket
    if (settled) nimbalo::RecoveryKeeper::shared().quitNormally();
    recoveries.clear();  // the offers go before the windows they ask into
    documents.reset();  // the windows and their previews go while the application is still there
    return status;
}
