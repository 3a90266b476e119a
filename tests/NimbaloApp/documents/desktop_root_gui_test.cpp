// The application's documents end to end over a live preview controller: a
// recording opened as the command line opens one shows in a project window
// whose canvas slot plays it; and nothing a user did is lost: windows save in
// place when they close and when the application quits, an untitled window
// with a recording asks first, and the changes of a killed editor come back
// at the next start.
#include <gtest/gtest.h>

#include <QApplication>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../WidgetApp.h"
#include "../model/ModelTestKit.h"

#include "../ControllerOf.h"
#include "NimbaloApp/documents/DesktopRoot.h"
#include "NimbaloApp/documents/DocumentClosing.h"
#include "NimbaloApp/documents/Recovery.h"
#include "NimbaloApp/documents/ProjectWindowController.h"
#include "NimbaloApp/preview/widgets/PreviewWidget.h"
#include "NimbaloApp/preview/ControllerPreview.h"
#include "NimbaloApp/shell/widgets/CanvasSlot.h"
#include "NimbaloApp/shell/widgets/ModePages.h"
#include "NimbaloApp/shell/widgets/ProjectContent.h"
#include "NimbaloApp/shell/QuitFlow.h"
#include "OstrelKit/project/ProjectPackage.h"
#include "support/EventPump.h"
#include "support/FakePrompter.h"
#include "support/MediaFixtures.h"
#include "support/PreviewFakes.h"
#include "support/VirtualScheduler.h"

extern char** environ;

namespace nimbalo {
namespace {

TEST(DesktopRoot, AnOpenedRecordingPlaysInTheProjectWindowsCanvas) {
    ensureWidgetApplication();
    fixtures::MediaFolder folder;
    fixtures::MovieSpec spec;
    spec.frames = 30;
    ASSERT_EQ(fixtures::writeMovie(folder / "Demo take.mov", spec), "");

    static ostrel::InlineWorkers workers;
    WindowParts parts;
    parts.workers = &workers;
    auto services = std::make_shared<fakes::FakeServices>();
    auto documents = makeDesktopDocuments(desktopWindowParts(std::move(parts), services), ShellPorts{});
    documents->openFile(folder / "Demo take.mov");
    ASSERT_EQ(documents->projects().size(), 1u);
    ProjectDocument* document = documents->projects()[0];
    AppModel& model = document->model();
    const auto controller = test::controllerOf(model);
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(fakes::pumpUntil([&] { return model.sourceDuration() > 0 && controller->isPlaying(); }))
        << controller->error().value_or("");
    EXPECT_NEAR(model.sourceDuration(), 3.0, 0.05);

    auto* window = dynamic_cast<ProjectWindowController*>(document->window());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowTitle().startsWith("Demo take[*]"));
    ProjectContent& content = *window->content();
    EXPECT_EQ(content.page(), content.stylePage());  // a new recording starts in the style mode
    // Each mode's canvas stands over a live preview of its own.
    ASSERT_NE(content.stylePage()->canvas()->canvas(), nullptr);
    auto* stage = content.stylePage()->canvas()->stage()->findChild<PreviewWidget*>();
    ASSERT_NE(stage, nullptr);
    EXPECT_NE(content.editPage()->canvas()->stage()->findChild<PreviewWidget*>(), nullptr);

    // The canvas ticks the preview: frames are rendered and the playhead runs.
    for (int i = 0; i < 6; ++i) {
        services->clock_.advance(1.0 / 30);
        stage->step();
        (void)stage->grab();
    }
    EXPECT_TRUE(stage->hostsPreview());
    EXPECT_GT(stage->ticks(), 0);
    EXPECT_NE(controller->frames().lastOutput(), nullptr);
    EXPECT_GT(controller->time(), 0.0);
    documents.reset();
}

// ---- nothing lost

namespace fs = std::filesystem;

// The editor's documents as the application makes them, over a live preview
// controller; the documents' own timers (presenting, keeping changes) run on
// a stepped clock.
struct KeepingRig {
    fs::path root;
    fakes::VirtualScheduler clock;
    fakes::VirtualScheduler modelClock;  // the windows' own delays, moved on while a test waits for a load
    std::shared_ptr<fakes::FakeServices> services = std::make_shared<fakes::FakeServices>();
    test::FakePrompter prompts;
    // With `ownPrompters`, each window asks its own questions, each answered Cancel.
    bool ownPrompters = false;
    std::map<QWidget*, test::FakePrompter*> promptersOf;
    std::unique_ptr<ProjectDocumentController> documents;

    explicit KeepingRig(fs::path folder) : root(std::move(folder)) {
        ensureWidgetApplication();
        unsetenv("NIMBALO_SHOTS");
        setenv("NIMBALO_RECOVERY_FILE", recoveryFile().c_str(), 1);
        static ostrel::InlineWorkers workers;
        WindowParts parts;
        parts.workers = &workers;
        parts.ui.prompter = &prompts;
        parts.ui.windowPrompter = [this](QWidget* window) -> std::unique_ptr<Prompter> {
            if (!ownPrompters) return nullptr;
            auto own = std::make_unique<test::FakePrompter>();
            own->unscripted = test::FakePrompter::Unscripted::last;
            promptersOf[window] = own.get();
            return own;
        };
        parts.scheduler = &modelClock;
        documents = makeDesktopDocuments(desktopWindowParts(std::move(parts), services), ShellPorts{});
        documents->services().scheduler = &clock;
    }
    ~KeepingRig() {
        documents.reset();
        clock.advance(1);
        unsetenv("NIMBALO_RECOVERY_FILE");
    }
    fs::path recoveryFile() const { return root / "Recovery" / "Unsaved Changes.json"; }

    // A short generated recording, made once per folder.
    fs::path take(const std::string& name) const {
        const fs::path movie = root / (name + ".mov");
        if (!fs::exists(movie)) {
            fixtures::MovieSpec spec;
            spec.frames = 10;
            EXPECT_EQ(fixtures::writeMovie(movie, spec), "");
        }
        return movie;
    }
    // Waits for `done` while the windows work, their delays moved on.
    bool pumpUntil(const std::function<bool()>& done) {
        auto step = [&] {
            clock.turn();
            modelClock.advance(0.25);
            services->clock_.advance(0.25);
        };
        // Most of a load waits only on the clocks; a turn of the event loop
        // repaints every window, so it comes only when the clocks are not enough.
        for (int i = 0; i < 40 && !done(); ++i) step();
        return fakes::pumpUntil(done, std::chrono::seconds(60), step);
    }
    // Opens `file` and waits until its recording is in the window, paused.
    ProjectDocument& open(const fs::path& file) {
        const auto before = documents->projects();
        documents->openFile(file);
        ProjectDocument* opened = nullptr;
        EXPECT_TRUE(pumpUntil([&] {
            for (auto* d : documents->projects())
                if (std::find(before.begin(), before.end(), d) == before.end()) opened = d;
            return opened && opened->model().sourceDuration() > 0 && !opened->model().loadingProject();
        })) << file;
        // A playing window repaints on every turn; nothing here needs it to play.
        opened->model().transport().pause();
        return *opened;
    }
    // A saved package of a recording (written as a window saves one), opened in its own window.
    ProjectDocument& openSaved(const std::string& name) {
        const fs::path package = root / (name + ".kestrune");
        test::ModelRig maker;
        maker.m().setFootage(ostrel::Footage::single(take(name), 1));
        auto contents = maker.f().loading.packageContents(root, true, std::nullopt, {}, {});
        EXPECT_TRUE(contents);
        EXPECT_TRUE(ostrel::ProjectPackage::writeReplacing(contents->json, contents->copies, package));
        return open(package);
    }
    static void addTitle(ProjectDocument& d) {
        d.features().items.addTitle();
        d.model().checkpoint();  // the step now, not once the edit settles
        ASSERT_TRUE(d.model().isEdited());
    }
    static ProjectWindowController& window(ProjectDocument& d) {
        return *dynamic_cast<ProjectWindowController*>(d.window());
    }
    bool isOpen(ProjectDocument* d) const {
        const auto open = documents->projects();
        return std::find(open.begin(), open.end(), d) != open.end();
    }
    // The application's quit over these windows, settling them as it does.
    std::unique_ptr<QuitFlow> quitFlow(std::function<void()> terminate) {
        ProjectDocumentController* all = documents.get();
        auto quit = std::make_unique<QuitFlow>(
            clock, prompts,
            [all] {
                std::vector<std::shared_ptr<QuitWork>> windows;
                for (auto* d : all->projects()) windows.push_back(featuresWork(d->features()));
                return windows;
            },
            std::move(terminate));
        quit->setSettle([this, all](ostrel::CancelToken token) {
            return DocumentClosing::settleAll(*all, &prompts, std::move(token));
        });
        return quit;
    }
    void closeWindow(ProjectDocument& d) {
        window(d).close();
        QApplication::processEvents();  // the document closes on the next turn
        clock.turn();
    }
};

size_t titlesIn(const fs::path& package) {
    auto project = ostrel::ProjectFile::read(package);
    EXPECT_TRUE(project) << package;
    return project ? project->titles.size() : 0;
}

class DocumentKeeping : public ::testing::Test {
protected:
    fixtures::MediaFolder folder;
};

TEST_F(DocumentKeeping, AnEditedSavedProjectIsSavedInPlaceWhenItsWindowCloses) {
    KeepingRig rig(folder.path());
    ProjectDocument& d = rig.openSaved("Calculator");
    const fs::path package = *d.fileURL();
    KeepingRig::addTitle(d);
    EXPECT_TRUE(KeepingRig::window(d).isWindowModified());  // the title shows "Calculator*"
    EXPECT_EQ(titlesIn(package), 0u);

    rig.closeWindow(d);
    EXPECT_TRUE(rig.documents->projects().empty());
    EXPECT_TRUE(rig.prompts.alerts.empty());
    EXPECT_EQ(titlesIn(package), 1u);
    EXPECT_FALSE(fs::exists(rig.recoveryFile()));
}

TEST_F(DocumentKeeping, AnEditIsKeptForRecoveryAtOnceAndSavedInPlaceAFewSecondsLater) {
    KeepingRig rig(folder.path());
    ProjectDocument& d = rig.openSaved("Terminal");
    const fs::path package = *d.fileURL();
    KeepingRig::addTitle(d);
    d.features().items.addTitle();  // a second edit soon after: one save for both
    d.model().checkpoint();
    rig.clock.advance(ProjectDocument::kRecoveryDelay);
    ASSERT_TRUE(fs::exists(rig.recoveryFile()));
    auto kept = ostrel::json::decode<RecoveryFile>(*ostrel::SafeFs::readAll(rig.recoveryFile()));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->name, "Terminal");
    EXPECT_EQ(kept->projectPath, package);
    EXPECT_EQ(kept->project.titles.size(), 2u);
    EXPECT_EQ(titlesIn(package), 0u);

    rig.clock.advance(ProjectDocument::kAutosaveDelay);
    EXPECT_EQ(titlesIn(package), 2u);
    EXPECT_FALSE(fs::exists(rig.recoveryFile()));  // nothing unsaved is left
    EXPECT_TRUE(d.model().isEdited());            // an autosave is no "Save": the mark stays
    EXPECT_FALSE(d.hasUnkeptChanges());
}

TEST_F(DocumentKeeping, AnUntitledWindowWithARecordingAsksBeforeClosing) {
    KeepingRig rig(folder.path());
    ProjectDocument& d = rig.open(rig.take("Demo take"));
    ASSERT_FALSE(d.fileURL());
    KeepingRig::addTitle(d);
    rig.clock.advance(ProjectDocument::kRecoveryDelay);
    ASSERT_TRUE(fs::exists(rig.recoveryFile()));

    // "Cancel", and Escape, which ends the alert as "Cancel" does: the window stays.
    for (std::optional<size_t> answer : {std::optional<size_t>(2), std::optional<size_t>()}) {
        rig.prompts.answers = {answer};
        rig.closeWindow(d);
        ASSERT_TRUE(rig.isOpen(&d));
        EXPECT_TRUE(KeepingRig::window(d).isVisible());
    }
    ASSERT_EQ(rig.prompts.alerts.size(), 2u);
    const AlertQuestion& asked = rig.prompts.alerts[0];
    EXPECT_EQ(asked.message, "Do you want to save the changes made to \u201CDemo take\u201D?");
    EXPECT_EQ(asked.buttons, (std::vector<std::string>{"Save", "Don't Save", "Cancel"}));
    EXPECT_EQ(asked.escape, size_t(2));
    EXPECT_EQ(asked.buttons[0], "Save");  // the default

    // "Save" with the panel cancelled: still open.
    rig.prompts.answers = {0};
    rig.prompts.saveTarget.reset();
    rig.closeWindow(d);
    ASSERT_TRUE(rig.isOpen(&d));
    // The save panel starts in the user's Videos folder, not beside the recording.
    ASSERT_EQ(rig.prompts.saves.size(), 1u);
    EXPECT_NE(rig.prompts.saves[0].folder, folder.path());
    EXPECT_EQ(rig.prompts.saves[0].folder, d.features().loading.workingFolder());
    EXPECT_EQ(rig.prompts.saves[0].name, "Demo take.kestrune");

    // "Save" into a package: written, then the window goes.
    rig.prompts.answers = {0};
    rig.prompts.saveTarget = folder / "Demo";
    rig.closeWindow(d);
    EXPECT_FALSE(rig.isOpen(&d));
    EXPECT_EQ(titlesIn(folder / "Demo.kestrune"), 1u);
    EXPECT_FALSE(fs::exists(rig.recoveryFile()));

    // "Don't Save": the window goes with its changes, and so does their recovery file.
    ProjectDocument& other = rig.open(rig.take("Demo take"));
    KeepingRig::addTitle(other);
    rig.clock.advance(ProjectDocument::kRecoveryDelay);
    ASSERT_TRUE(fs::exists(rig.recoveryFile()));
    rig.prompts.answers = {1};
    const size_t saves = rig.prompts.saves.size();
    rig.closeWindow(other);
    EXPECT_FALSE(rig.isOpen(&other));
    EXPECT_EQ(rig.prompts.saves.size(), saves);
    EXPECT_FALSE(fs::exists(rig.recoveryFile()));
    EXPECT_EQ(rig.prompts.alerts.size(), 5u);
}

// The questions of closing wait for the user with the event loop running:
// meanwhile the window and its changes stay, a second close asks nothing
// more, and a cancel at any step keeps everything.
TEST_F(DocumentKeeping, ClosingWaitsForItsAnswersAndACancelLosesNothing) {
    KeepingRig rig(folder.path());
    ProjectDocument& d = rig.open(rig.take("Demo take"));
    KeepingRig::addTitle(d);
    rig.clock.advance(ProjectDocument::kRecoveryDelay);
    ASSERT_TRUE(fs::exists(rig.recoveryFile()));
    rig.prompts.holding = true;

    rig.closeWindow(d);
    rig.closeWindow(d);
    EXPECT_EQ(rig.prompts.waiting(), 1u);
    EXPECT_EQ(rig.prompts.alerts.size(), 1u);
    EXPECT_TRUE(rig.isOpen(&d));
    rig.prompts.answers = {2};  // Cancel
    ASSERT_TRUE(rig.prompts.answerNext());
    QApplication::processEvents();
    rig.clock.turn();
    EXPECT_TRUE(rig.isOpen(&d));
    EXPECT_TRUE(d.hasUnkeptChanges());
    EXPECT_TRUE(fs::exists(rig.recoveryFile()));

    // "Save", then the panel cancelled while the window waits for it.
    rig.closeWindow(d);
    rig.prompts.answers = {0};
    rig.prompts.saveTarget.reset();
    ASSERT_TRUE(rig.prompts.answerNext());
    EXPECT_EQ(rig.prompts.saves.size(), 1u);
    EXPECT_EQ(rig.prompts.waiting(), 1u);
    ASSERT_TRUE(rig.prompts.answerNext());
    QApplication::processEvents();
    rig.clock.turn();
    EXPECT_TRUE(rig.isOpen(&d));
    EXPECT_TRUE(fs::exists(rig.recoveryFile()));

    // "Save" into a package once the panel answers: written, then the window goes.
    rig.closeWindow(d);
    rig.prompts.answers = {0};
    rig.prompts.saveTarget = folder / "Later";
    ASSERT_TRUE(rig.prompts.answerNext());
    EXPECT_TRUE(rig.isOpen(&d));
    ASSERT_TRUE(rig.prompts.answerNext());
    QApplication::processEvents();
    rig.clock.turn();
    EXPECT_FALSE(rig.isOpen(&d));
    EXPECT_EQ(titlesIn(folder / "Later.kestrune"), 1u);
    EXPECT_FALSE(fs::exists(rig.recoveryFile()));
}

TEST_F(DocumentKeeping, QuittingSavesEveryEditedSavedWindowWithoutAQuestion) {
    KeepingRig rig(folder.path());
    ProjectDocument& first = rig.openSaved("Calculator");
    ProjectDocument& second = rig.openSaved("Terminal");
    KeepingRig::addTitle(first);
    KeepingRig::addTitle(second);
    KeepingRig::addTitle(second);

    int ended = 0;
    const auto flow = rig.quitFlow([&ended] { ++ended; });
    QuitFlow& quit = *flow;
    std::optional<QuitReply> reply;
    quit.request([&](QuitReply r) { reply = r; });
    EXPECT_EQ(reply, QuitReply::now);
    EXPECT_TRUE(rig.prompts.alerts.empty());
    EXPECT_EQ(titlesIn(*first.fileURL()), 1u);
    EXPECT_EQ(titlesIn(*second.fileURL()), 2u);

    // An untitled window with a recording is asked about once; "Cancel" keeps the application.
    ProjectDocument& untitled = rig.open(rig.take("Demo take"));
    rig.prompts.answers = {2};
    reply.reset();
    quit.request([&](QuitReply r) { reply = r; });
    EXPECT_EQ(reply, QuitReply::cancel);
    ASSERT_EQ(rig.prompts.alerts.size(), 1u);
    EXPECT_EQ(rig.prompts.alerts[0].message, "Do you want to save the changes made to \u201CDemo take\u201D?");
    EXPECT_TRUE(rig.isOpen(&untitled));
}

// A quit asks about a window over that window; cancelled there, it leaves
// the saved windows it wrote (now, or by an autosave before) shown as
// saved, their files holding the edits.
TEST_F(DocumentKeeping, ACancelledQuitAsksOverItsWindowAndShowsTheProjectsItWroteAsSaved) {
    KeepingRig rig(folder.path());
    rig.ownPrompters = true;
    ProjectDocument& now = rig.openSaved("Calculator");
    ProjectDocument& before = rig.openSaved("Terminal");
    KeepingRig::addTitle(now);
    KeepingRig::addTitle(before);
    rig.clock.advance(ProjectDocument::kAutosaveDelay);
    KeepingRig::addTitle(now);
    ASSERT_EQ(titlesIn(*before.fileURL()), 1u);
    EXPECT_TRUE(KeepingRig::window(before).isWindowModified());
    ProjectDocument& untitled = rig.open(rig.take("Demo take"));

    const auto flow = rig.quitFlow([] {});
    QuitFlow& quit = *flow;
    std::optional<QuitReply> reply;
    quit.request([&](QuitReply r) { reply = r; });
    ASSERT_EQ(reply, QuitReply::cancel);
    EXPECT_TRUE(rig.prompts.alerts.empty());
    test::FakePrompter* over = rig.promptersOf[&KeepingRig::window(untitled)];
    ASSERT_NE(over, nullptr);
    ASSERT_EQ(over->alerts.size(), 1u);
    EXPECT_EQ(over->alerts[0].message, "Do you want to save the changes made to \u201CDemo take\u201D?");
    EXPECT_EQ(titlesIn(*now.fileURL()), 2u);
    for (ProjectDocument* d : {&now, &before}) {
        EXPECT_FALSE(KeepingRig::window(*d).isWindowModified()) << d->displayName();
        EXPECT_FALSE(d->isDocumentEdited()) << d->displayName();
    }
    EXPECT_TRUE(rig.isOpen(&untitled));

    // The next edit marks it again.
    KeepingRig::addTitle(now);
    EXPECT_TRUE(KeepingRig::window(now).isWindowModified());
}

// ---- a killed editor

// The child's side: an editor that edits a saved project, says so once the
// recovery file is written, and waits to be killed.
constexpr const char* kChildFolder = "KEEPING_CHILD_FOLDER";
constexpr const char* kChildPipe = "KEEPING_CHILD_PIPE";

TEST(DocumentKeepingChild, EditsThenWaitsToBeKilled) {
    const char* folder = std::getenv(kChildFolder);
    const char* pipeText = std::getenv(kChildPipe);
    if (!folder || !pipeText) GTEST_SKIP() << "run by DocumentKeeping.AKilledEditorsChangesComeBackAtTheNextStart";
    KeepingRig rig{fs::path(folder)};
    ProjectDocument& d = rig.open(fs::path(folder) / "Calculator.kestrune");
    KeepingRig::addTitle(d);
    rig.clock.advance(ProjectDocument::kRecoveryDelay);
    ASSERT_TRUE(fs::exists(rig.recoveryFile()));
    const int fd = std::atoi(pipeText);
    ASSERT_EQ(::write(fd, "k", 1), 1);
    // Only a guard: the test kills this process as soon as it reads the byte.
    ::sleep(300);
}

TEST_F(DocumentKeeping, AKilledEditorsChangesComeBackAtTheNextStart) {
    {
        KeepingRig maker(folder.path());
        maker.openSaved("Calculator");
    }
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string filter = "--gtest_filter=DocumentKeepingChild.EditsThenWaitsToBeKilled";
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(kChildFolder) + "=" + folder.path().string());
    env.push_back(std::string(kChildPipe) + "=" + std::to_string(fds[1]));
    std::vector<char*> argv{const_cast<char*>(self.c_str()), const_cast<char*>(filter.c_str()), nullptr};
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    pid_t child = 0;
    ASSERT_EQ(::posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
    ::close(fds[1]);

    // Wait for the child's word; the bound only keeps a broken child from hanging the test.
    pollfd ready{fds[0], POLLIN, 0};
    const int polled = ::poll(&ready, 1, 240000);
    char byte = 0;
    const bool told = polled == 1 && ::read(fds[0], &byte, 1) == 1;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(fds[0]);
    ASSERT_TRUE(told) << "the editor never said its changes were kept";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(titlesIn(folder / "Calculator.kestrune"), 0u);  // the edit was never saved

    // The next start: an empty window, and the offer into it.
    KeepingRig next(folder.path());
    ASSERT_TRUE(fs::exists(next.recoveryFile()));
    next.documents->ensureWindow();
    next.clock.turn();
    ProjectDocument* empty = next.documents->emptyFrontProject();
    ASSERT_NE(empty, nullptr);
    Features& f = empty->features();
    bool broughtBack = false;
    RecoveryOffer offer(f.model, next.prompts,
                        [&f, &broughtBack](const ostrel::ProjectFile& project, const ostrel::Footage& footage) {
                            broughtBack = true;
                            f.loading.loadProject(project, footage, std::nullopt, true, true);
                        });
    next.prompts.answers = {0};
    offer.offer();
    EXPECT_TRUE(broughtBack);
    ASSERT_EQ(next.prompts.alerts.size(), 1u);
    EXPECT_EQ(next.prompts.alerts[0].message, "Bring back your unsaved changes to \u201CCalculator\u201D?");
    ASSERT_TRUE(next.pumpUntil([&] { return !f.model.loadingProject() && f.model.sourceDuration() > 0; }));
    EXPECT_EQ(f.model.titles().size(), 1u);
    EXPECT_TRUE(f.model.isEdited());
    EXPECT_FALSE(empty->fileURL());
    // The changes brought back live nowhere else: they are kept again, as an edit is.
    EXPECT_FALSE(fs::exists(next.recoveryFile()));
    next.clock.advance(ProjectDocument::kRecoveryDelay);
    auto keptAgain = ostrel::json::decode<RecoveryFile>(*ostrel::SafeFs::readAll(next.recoveryFile()));
    ASSERT_TRUE(keptAgain);
    EXPECT_EQ(keptAgain->project.titles.size(), 1u);
}

}  // namespace
}  // namespace nimbalo
