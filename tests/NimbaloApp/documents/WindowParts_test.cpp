// The composition root: a window it builds has every port wired, and the
// model names the ports a hand-built window forgot.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>

#include "../editing/EditingRig.h"
#include "DocumentTestKit.h"
#include "NimbaloApp/documents/WindowParts.h"
#include "NimbaloApp/model/AppWide.h"
#include "NimbaloApp/model/Defaults.h"
#include "support/FakePrompter.h"
#include "support/HeldAnswers.h"

namespace nimbalo {
namespace {

struct StillMotion final : ReduceMotion {
    bool enabled() const override { return false; }
    std::shared_ptr<void> watch(std::function<void()>) override { return std::make_shared<int>(0); }
};
struct NoPasteboard final : ExportPasteboard {
    void putPng(const QByteArray&) override {}
};
struct NoNotices final : ExportNotices {
    void prepare() override {}
    bool applicationActive() const override { return true; }
    void post(const std::string&, const std::string&) override {}
};
struct NoIslands final : IslandFinder {
    std::optional<IslandBox> find(const ostrel::VideoFrame&) override { return std::nullopt; }
};
struct NoCanvas final : CanvasPoints {
    std::optional<float> focusAt(float, float) override { return std::nullopt; }
    std::optional<Point> screenPoint(double, double) override { return std::nullopt; }
    std::optional<Point> framePoint(double, double, double) override { return std::nullopt; }
};
struct NoAudio final : AudioFiles {
    double length(const std::filesystem::path&) override { return 0; }
    std::vector<float> peaks(const std::filesystem::path&, int) override { return {}; }
    std::optional<std::string> soundProblem(const std::filesystem::path&) override { return std::nullopt; }
    std::optional<double> pictureAspect(const std::filesystem::path&) override { return std::nullopt; }
    std::optional<ostrel::BeatGrid> beats(const std::filesystem::path&, double) override { return std::nullopt; }
};
struct NoPrivacy final : PrivacyScanner {
    ostrel::Task<Found> scan(ostrel::Footage, Progress, ostrel::CancelToken) override { co_return Found{}; }
};
struct NoTouches final : TouchFinder {
    ostrel::Result<ostrel::TouchSet, Failure> find(const ostrel::Footage&, const Progress&,
                                                   const std::atomic<bool>*) override {
        return ostrel::TouchSet{};
    }
};
struct NoActivity final : ActivityFinder {
    ostrel::Result<std::vector<ScreenActivity>, Failure> find(const ostrel::Footage&,
                                                              const TouchFinder::Progress&) override {
        return std::vector<ScreenActivity>{};
    }
};
struct NoRecorders final : Recorders {
    ostrel::Task<std::vector<SimulatorDevice>> bootedSimulators(ostrel::CancelToken) override {
        return fakes::answerNow(std::vector<SimulatorDevice>{});
    }
    std::vector<IPhoneDevice> connectedDevices() override { return {}; }
    bool windowsAllowed() override { return false; }
    ostrel::Task<std::vector<MacWindow>> windows(ostrel::CancelToken) override {
        return fakes::answerNow(std::vector<MacWindow>{});
    }
    bool requestWindowAccess() override { return false; }
    void observeDevices(std::function<void()>) override {}
    RecorderFactory simulator(const SimulatorDevice&) override { return {}; }
    RecorderFactory device(const IPhoneDevice&) override { return {}; }
    RecorderFactory window(const MacWindow&) override { return {}; }
};

// One of every part a window is made of.
struct Parts {
    QTemporaryDir folder;
    test::VirtualScheduler clock;
    Defaults defaults{std::filesystem::path(folder.filePath("Trevanta.json").toStdString())};
    AppWide appWide{defaults, PresetLibrary{}};
    test::FakePrompter prompter;
    test::CountingBeeper beeper;
    StillMotion motion;
    NoPasteboard pasteboard;
    NoNotices notices;
    NoIslands islands;
    test::FakeIdleDetector idle;
    NoCanvas canvas;
    NoAudio audio;
    NoPrivacy privacy;
    NoTouches touches;
    NoActivity activities;
    test::FakeBlanks blanks;
    test::FakeDirector director;
    NoRecorders recorders;

    std::shared_ptr<WindowParts> parts() {
        auto p = std::make_shared<WindowParts>();
        p->makePreview = [] { return std::make_unique<fakes::FakePreview>(); };
        p->ui = {&prompter, &beeper, &motion, &pasteboard, &notices};
        p->scheduler = &clock;
        p->workers = &test::inlineWorkers();
        p->defaults = &defaults;
        p->appWide = &appWide;
        p->islands = &islands;
        p->idleDetector = &idle;
        p->canvasPoints = &canvas;
        p->audioFiles = &audio;
        p->privacyScanner = &privacy;
        p->recording.offerDeviceTrack = [](const std::vector<std::filesystem::path>&,
                                           const ostrel::ClipCheck::Problem&) {};
        p->recording.touches = &touches;
        p->recording.activities = &activities;
        p->recording.blanks = &blanks;
        p->recording.director = &director;
        p->recording.recorders = &recorders;
        p->recording.openScreenRecordingSettings = [] {};
        p->pictureLooks = [] { return std::vector<LookPicture>{}; };
        p->pictureTemplates = [] { return std::vector<TemplatePicture>{}; };
        p->pictureWideDevice = [] { return false; };
        return p;
    }
};

TEST(WindowParts, ADocumentsWindowHasEveryPortWired) {
    Parts made;
    DocumentServices services;
    wireDocuments(services, made.parts());
    services.makeWindow = [](ProjectDocument&) { return std::make_unique<test::FakeWindow>(); };
    ProjectDocument document(services);
    AppModel& m = document.model();
    EXPECT_EQ(document.features().missingPorts(), std::vector<std::string>{});
    // The tap scan is the touch-dot one unless the parts bring another.
    EXPECT_EQ(document.features().scans.ports().tapScan, &Scans::touchTapScan());
    // The document asks through the window's prompter too.
    EXPECT_EQ(services.prompter, &made.prompter);
    EXPECT_EQ(m.prompter(), &made.prompter);
    m.tearDown();
}

TEST(WindowParts, ANewWindowTakesTheExportChoicesOfTheLastExport) {
    Parts made;
    auto parts = made.parts();
    auto first = makeWindowModel(*parts);
    EXPECT_EQ(first->exports.batchPresets(), (Exports::TextSet{"youtube-4k", "reels", "app-store"}));
    first->exports.setBatchPresets({"gif", "web-1080"});
    first->exports.setExportMode(ExportMode::batch);
    first->exports.setCodec(ostrel::OutputCodec::h264);
    first->exports.saveExportSettings();  // as every export does
    first->model.tearDown();

    // A project reopened later, in a window of its own.
    auto reopened = makeWindowModel(*parts);
    EXPECT_EQ(reopened->exports.batchPresets(), (Exports::TextSet{"gif", "web-1080"}));
    EXPECT_EQ(reopened->exports.exportMode(), ExportMode::batch);
    EXPECT_EQ(reopened->exports.codec(), ostrel::OutputCodec::h264);
    reopened->model.tearDown();
}

TEST(WindowParts, AWindowBuiltByHandNamesWhatItLacks) {
    Parts made;
    auto parts = made.parts();
    parts->ui.prompter = nullptr;
    parts->recording.recorders = nullptr;
    parts->pictureLooks = {};
    auto model = makeWindowModel(*parts);
    // No document owns it, so its links to one are missing as well.
    EXPECT_EQ(model->missingPorts(), (std::vector<std::string>{"document", "prompter", "pictureLooks", "ports.document",
                                                               "recordingPorts.recorders"}));
    model->model.tearDown();

    AppModel bareModel(AppModel::Services{std::make_unique<fakes::FakePreview>(), &made.clock, nullptr, nullptr,
                                          nullptr, &test::inlineWorkers()});
    const Features bare(bareModel);
    const auto missing = bare.missingPorts();
    for (const char* port : {"appWide", "defaults", "reduceMotion", "prompter", "beeper", "ports.islands",
                             "exportServices.notices", "canvasPoints", "recordingPorts.director"})
        EXPECT_EQ(std::count(missing.begin(), missing.end(), port), 1) << port;
}

}  // namespace
}  // namespace nimbalo
