// The model's start, its initial state, preferences read from the settings,
// observation of its fields, and the small lifecycle operations.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "ModelTestKit.h"
#include "NimbaloApp/model/Defaults.h"

namespace nimbalo {
namespace {

using test::ModelRig;
using fakes::FakePreview;
using test::VirtualScheduler;

std::unique_ptr<AppModel> makeModel(VirtualScheduler& clock, Defaults* defaults = nullptr) {
    return std::make_unique<AppModel>(
        AppModel::Services{std::make_unique<fakes::FakePreview>(), &clock, defaults, nullptr, nullptr,
                           &test::inlineWorkers()});
}

TEST(AppModel, StartsItsHistoryOnTheNextTurn) {
    VirtualScheduler clock;
    auto m = makeModel(clock);
    EXPECT_TRUE(m->history().empty());
    EXPECT_FALSE(m->canUndo());
    m->checkpoint();  // not started: nothing to record into
    EXPECT_TRUE(m->history().empty());
    clock.turn();
    EXPECT_EQ(m->history().size(), 1u);
    EXPECT_EQ(m->historyIndex(), 0);
    EXPECT_EQ(m->revision(), 0);
}

TEST(AppModel, StartsWithTheInitialWindowAndLook) {
    VirtualScheduler clock;
    auto m = makeModel(clock);
    EXPECT_EQ(m->style().deviceScale, 0.9f);
    EXPECT_EQ(m->style().bgParallax, 0.6f);
    EXPECT_EQ(m->style().deviceLogo, std::getenv("APP_SANDBOX_CONTAINER_ID") == nullptr);
    EXPECT_EQ(m->window().mode(), AppMode::style);
    EXPECT_EQ(m->window().inspectorTab(), InspectorTab::canvas);
    EXPECT_EQ(m->motion(), ostrel::MotionPreset::tiltSlide);
    EXPECT_EQ(m->aspect(), ostrel::OutputAspect::landscape);
    EXPECT_EQ(m->color1(), (ModelColor{0.36, 0.42, 0.98, 1}));
    const Features f(*m);
    EXPECT_EQ(f.exports.fps(), 60);
    EXPECT_EQ(f.exports.batchPresets(), (std::set<std::string>{"youtube-4k", "reels", "app-store"}));
    EXPECT_TRUE(m->window().showInspector());
    EXPECT_TRUE(f.scans.summaryUndoable());
    EXPECT_TRUE(std::holds_alternative<ExportState::Idle>(f.exports.exportState().value));
}

TEST(AppModel, AgentIdIsSixLowerCaseHexDigitsOfItsOwn) {
    VirtualScheduler clock;
    auto a = makeModel(clock);
    auto b = makeModel(clock);
    ASSERT_EQ(a->agentID().size(), 6u);
    EXPECT_EQ(a->agentID().find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(a->agentID(), b->agentID());
}

std::string emptyWindowNameInAnUnnamedApplication() {
    static int argc = 1;
    static char program[] = "nimbalo_model_unit";
    static char* argv[] = {program, nullptr};
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QString());
    ModelRig empty(false);
    return empty.m().fileName();
}

TEST(AppModel, FileNameComesFromTheProjectElseTheFirstClipElseTheApplication) {
    // Without an application object, which another test of this program may
    // have made: a fresh process has none.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ModelRig empty(false);
            std::exit(!QCoreApplication::instance() && empty.m().fileName() == "Trevanta" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // An application object that was never named answers its executable's
    // name; an empty window is still named for the application.
    EXPECT_EXIT(std::exit(emptyWindowNameInAnUnnamedApplication() == "Trevanta" ? 0 : 1),
                ::testing::ExitedWithCode(0), "");
    ModelRig r;
    EXPECT_EQ(r.m().fileName(), "Take 3");
    r.m().setProjectURL(std::filesystem::path("/p/Launch.kestrune"));
    EXPECT_EQ(r.m().fileName(), "Launch");
    r.m().setProjectURL(std::filesystem::path("/p/Launch.kestrune/"));
    EXPECT_EQ(r.m().fileName(), "Launch");
}

TEST(AppModel, TimelinePreferencesTakeOnlyStoredBooleans) {
    const auto file = std::filesystem::temp_directory_path() / ("model-prefs-" + std::to_string(getpid()) + ".json");
    {
        Defaults defaults(file);
        defaults.set("timelineSnapping", QString("no"));
        defaults.set("timeline.keyLanes", false);
        VirtualScheduler clock;
        auto m = makeModel(clock, &defaults);
        EXPECT_TRUE(m->window().snapping());
        EXPECT_FALSE(m->window().showKeyLanes());
        EXPECT_TRUE(m->window().effectsFollowClips());
    }
    std::filesystem::remove(file);
}

TEST(AppModel, EqualWritesNotifyNobodyButStillReachThePreview) {
    ModelRig r;
    int notices = 0;
    auto watch = r.m().bindableTitles().addNotifier([&] { ++notices; });
    r.pushes.clear();
    r.m().setTitles(r.m().titles());
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(r.pushes, std::vector<ModelField>{ModelField::titles});
    r.m().setTitles({ostrel::Title{}});
    EXPECT_EQ(notices, 1);
    // A binding over the model follows it.
    QProperty<size_t> count;
    count.setBinding([&] { return r.m().bindableTitles().value().size(); });
    r.m().setTitles({});
    EXPECT_EQ(count.value(), 0u);
}

TEST(AppModel, CancelActivityStopsTheScansAndOutdatesTheirResults) {
    // Keeps the scan it is handed, as a scan still at work would.
    struct HeldScan final : TapScan {
        std::optional<ostrel::LatestWork::Ticket> scan;
        void run(Scans&, const ostrel::Footage&, const ostrel::LatestWork::Ticket& t, bool) override { scan = t; }
    } held;
    ModelRig r;
    Scans& scans = r.f().scans;
    scans.ports().tapScan = &held;
    scans.detectTaps(false);
    r.clock.turn();
    ASSERT_TRUE(held.scan);
    EXPECT_TRUE(scans.isCurrentTapScan(*held.scan));
    scans.setScanningPrivacy(true);
    r.m().setActivity(ActivityRecord{"Finding taps", 0.4});
    scans.setDirectsAfterScan(true);
    r.m().cancelActivity();
    EXPECT_TRUE(held.scan->token.isCancelled());
    EXPECT_FALSE(scans.isCurrentTapScan(*held.scan));  // a scan that started before applies nothing
    EXPECT_FALSE(scans.detectingTaps());
    EXPECT_FALSE(scans.scanningPrivacy());
    EXPECT_FALSE(r.m().activity());
    EXPECT_FALSE(scans.directsAfterScan());
}

TEST(AppModel, TearDownCancelsItsTasksAndPausesThePreviewButKeepsTheProject) {
    ModelRig r;
    r.f().scans.showDirectedSummary("Polished", 5.0, false, std::nullopt);
    r.m().setOuterVideoOffset(2);
    r.m().tearDown();
    r.clock.advance(6);  // the banner's timer went with the window
    EXPECT_EQ(r.f().scans.directedSummary(), std::optional<std::string>("Polished"));
    EXPECT_EQ(r.preview->log.back(), "pause");
    EXPECT_EQ(r.m().outerVideoOffset(), 2);
}

// "Directed the camera · Undo" tells of the moves it made: deleting one of
// them takes the banner away; other edits of the moves leave it up.
TEST(AppModel, ADirectedBannerGoesWithAMoveItToldOf) {
    ModelRig r;
    const auto orbit = ostrel::CameraShot::make(ostrel::CameraMoveKind::orbit, 0, 4);
    const auto push = ostrel::CameraShot::make(ostrel::CameraMoveKind::pushIn, 5, 2);
    r.m().setShots({orbit, push});
    r.f().scans.showDirectedSummary("Directed the camera", 12.0, true, std::nullopt);
    auto moved = push;
    moved.start = 6;
    r.m().setShots({orbit, moved});
    EXPECT_TRUE(r.f().scans.directedSummary());
    r.m().setShots({orbit, moved, ostrel::CameraShot::make(ostrel::CameraMoveKind::pullBack, 8, 1)});
    EXPECT_TRUE(r.f().scans.directedSummary());
    r.m().setShots({moved});
    EXPECT_FALSE(r.f().scans.directedSummary());
}

TEST(AppModel, APendingCheckpointOutlivingItsModelDoesNothing) {
    VirtualScheduler clock;
    auto m = makeModel(clock);
    clock.turn();
    m->setOuterVideoOffset(3);
    m.reset();
    clock.advance(1);  // must not touch the destroyed model
    SUCCEED();
}

}  // namespace
}  // namespace nimbalo

namespace nimbalo {
namespace {

// Read once per process: this must be its first reader.
TEST(AppModel, AScriptedRunIsNamedByItsVariableEvenWhenEmpty) {
    // The variable is read once per process: a fresh process reads it here.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("NIMBALO_SHOTS", "", 1);
            const bool set = AppModel::harness();
            unsetenv("NIMBALO_SHOTS");
            std::exit(set && AppModel::harness() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace nimbalo
