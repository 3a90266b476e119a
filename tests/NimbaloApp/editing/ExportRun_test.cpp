// Running exports: jobs one after another, progress and the estimate, the
// summary, stopping, clearing and retrying, and the remembered settings.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ExportTestKit.h"

namespace nimbalo {
namespace {

using test::ExportRig;

const ExportState::Running* runningState(const AppModel& m) {
    return std::get_if<ExportState::Running>(&m.exportState().value);
}

void batchOf(AppModel& m, AppModel::TextSet ids) {
    m.setExportMode(ExportMode::batch);
    m.setBatchPresets(std::move(ids));
}

TEST(ExportRun, ProgressOfJobTwoOfFourAtHalfWayIsThreeEighths) {
    ExportRig rig;
    AppModel& m = rig.m();
    batchOf(m, {"youtube-4k", "web-1080", "reels", "feed"});
    m.startExport();
    rig.turn();
    ASSERT_EQ(rig.runner->jobs.size(), 1u);
    EXPECT_EQ(m.exportLabel(), "1 of 4 \u00B7 YouTube 4K");

    rig.rig.clock.advance(2);
    rig.runner->last().progress(0.16);  // 0.04 overall: too early for an estimate
    ASSERT_TRUE(runningState(m));
    EXPECT_DOUBLE_EQ(runningState(m)->progress, 0.04);
    EXPECT_FALSE(runningState(m)->remaining);

    rig.runner->succeed();
    ASSERT_EQ(rig.runner->jobs.size(), 2u);
    EXPECT_EQ(m.exportLabel(), "2 of 4 \u00B7 Website 1080p");
    EXPECT_EQ(m.exportJobIndex(), 1);
    rig.rig.clock.advance(1);  // 3 s since the start
    rig.runner->last().progress(0.5);
    EXPECT_DOUBLE_EQ(m.exportJobProgress(), 0.5);
    ASSERT_TRUE(runningState(m));
    EXPECT_DOUBLE_EQ(runningState(m)->progress, 0.375);
    ASSERT_TRUE(runningState(m)->remaining);
    EXPECT_DOUBLE_EQ(*runningState(m)->remaining, 3 / 0.375 * 0.625);
}

TEST(ExportRun, FailedJobDoesNotEndTheBatchAndRetryRunsOnlyIt) {
    ExportRig rig;
    AppModel& m = rig.m();
    batchOf(m, {"youtube-4k", "web-1080", "reels"});
    m.startExport();
    rig.turn();
    rig.runner->fail("disk went away");
    rig.runner->succeed();
    rig.runner->succeed();
    ASSERT_EQ(rig.runner->jobs.size(), 3u);

    const std::string message = AppModel::friendly(Failure{ostrel::ExportError::writer("disk went away")});
    EXPECT_EQ(m.exportState(), (ExportState{ExportState::Failed{"Saved 2 of 3. YouTube 4K didn't export: " + message}}));
    EXPECT_EQ(m.exportFailedIDs(), AppModel::TextSet{"youtube-4k"});
    EXPECT_EQ(m.exportedFiles().size(), 2u);
    EXPECT_EQ(m.exportJobIndex(), 3);
    EXPECT_TRUE(m.window().showExportResult());
    ASSERT_EQ(rig.notices.posted.size(), 1u);
    EXPECT_EQ(rig.notices.posted[0].first, "Export didn't finish");

    m.retryExport();
    rig.turn();
    ASSERT_EQ(rig.runner->jobs.size(), 4u);
    EXPECT_EQ(rig.runner->last().output, rig.folder / "Onboarding \u2013 YouTube 4K.mp4");
    EXPECT_EQ(m.exportJobIDs(), AppModel::Texts{"youtube-4k"});
    EXPECT_FALSE(m.exportLabel());  // one job: no label
    rig.runner->succeed();
    EXPECT_TRUE(std::holds_alternative<ExportState::Done>(m.exportState().value));
    EXPECT_EQ(rig.notices.posted.back(), std::make_pair(std::string("Export finished"),
                                                        std::string("Onboarding \u2013 YouTube 4K.mp4")));
}

TEST(ExportRun, SingleExportEndsWithTheFileOrTheErrorAlone) {
    ExportRig rig;
    AppModel& m = rig.m();
    rig.rig.clock.advance(5);
    m.startExport();
    EXPECT_FALSE(m.window().showExport());
    rig.turn();
    ASSERT_EQ(rig.runner->jobs.size(), 1u);
    EXPECT_EQ(rig.runner->last().output, m.defaultExportURL());
    rig.rig.clock.advance(4);
    rig.runner->succeed();
    EXPECT_EQ(m.exportState(), (ExportState{ExportState::Done{m.defaultExportURL(), 4}}));

    m.startExport();
    rig.turn();
    rig.runner->fail("no room");
    EXPECT_EQ(m.exportState(),
              ExportState{ExportState::Failed{AppModel::friendly(Failure{ostrel::ExportError::writer("no room")})}});
}

TEST(ExportRun, StopDuringTheSecondJobEndsIdleKeepingTheFirstFile) {
    ExportRig rig;
    AppModel& m = rig.m();
    batchOf(m, {"youtube-4k", "web-1080", "reels"});
    m.startExport();
    rig.turn();
    rig.runner->succeed();
    bool stopped = false;
    m.stopExportAndWait(5, [&] { stopped = true; });
    EXPECT_TRUE(rig.runner->last().exporter->isCancelled());
    EXPECT_FALSE(stopped);
    rig.runner->cancelled();
    EXPECT_TRUE(stopped);
    EXPECT_EQ(m.exportState(), ExportState{ExportState::Idle{}});
    EXPECT_EQ(m.exportedFiles(), AppModel::Paths{rig.folder / "Onboarding \u2013 YouTube 4K.mp4"});
    EXPECT_EQ(m.exportJobIndex(), 1);
    EXPECT_FALSE(m.exportLabel());
    EXPECT_FALSE(m.exporter);
    EXPECT_EQ(rig.runner->jobs.size(), 2u);
    EXPECT_TRUE(rig.notices.posted.empty());

    rig.runner->jobs[1].progress(0.9);  // a late report changes nothing
    EXPECT_EQ(m.exportState(), ExportState{ExportState::Idle{}});
}

TEST(ExportRun, WaitingForAStopGivesUpAtTheLimit) {
    ExportRig rig;
    AppModel& m = rig.m();
    bool returned = false;
    m.stopExportAndWait(5, [&] { returned = true; });  // nothing ever ran
    EXPECT_TRUE(returned);

    m.exportStopRequested = false;
    m.startExport();
    rig.turn();
    returned = false;
    m.stopExportAndWait(5, [&] { returned = true; });
    rig.rig.clock.advance(4.9);
    EXPECT_FALSE(returned);
    rig.rig.clock.advance(0.2);
    EXPECT_TRUE(returned);
    rig.runner->cancelled();  // the late end answers nobody twice
    EXPECT_EQ(m.exportState(), ExportState{ExportState::Idle{}});
}

TEST(ExportRun, NothingStartsWithoutJobsFootageOrWhileRunning) {
    {
        ExportRig rig;
        AppModel& m = rig.m();
        batchOf(m, {});
        std::filesystem::create_directories(rig.folder.path());
        m.startExport();
        rig.turn();
        EXPECT_TRUE(rig.runner->jobs.empty());
        EXPECT_TRUE(rig.prompter.alerts.empty());
        EXPECT_EQ(m.exportState(), ExportState{ExportState::Idle{}});
    }
    {
        ExportRig rig(false);
        rig.m().startExport();
        rig.turn();
        EXPECT_TRUE(rig.runner->jobs.empty());
    }
    {
        ExportRig rig;
        AppModel& m = rig.m();
        m.startExport();
        rig.turn();
        m.startExport();
        rig.turn();
        EXPECT_EQ(rig.runner->jobs.size(), 1u);
        m.resetExport();  // while running: nothing
        EXPECT_TRUE(runningState(m));
    }
}

TEST(ExportRun, ResetClearsAFinishedResultAndShareModeShowsNoResult) {
    ExportRig rig;
    AppModel& m = rig.m();
    m.window().setMode(AppMode::share);
    m.startExport();
    rig.turn();
    rig.runner->succeed();
    EXPECT_FALSE(m.window().showExportResult());
    m.window().setShowExportResult(true);
    m.resetExport();
    EXPECT_EQ(m.exportState(), ExportState{ExportState::Idle{}});
    EXPECT_FALSE(m.window().showExportResult());
}

TEST(ExportRun, StartingRemembersTheSettings) {
    ExportRig rig;
    AppModel& m = rig.m();
    m.setCodec(ostrel::OutputCodec::h264);
    m.setQuality(ostrel::OutputPreset::hd1080);
    m.setFps(24);
    m.setOutputKind(ostrel::OutputKind::gif);
    m.setGifWidth(480);
    m.startExport();
    Defaults& d = *rig.settings;
    EXPECT_EQ(d.object("export.codec")->toString(), "h264");
    EXPECT_EQ(d.object("export.quality")->toString(), "1080p");
    EXPECT_EQ(d.object("export.fps")->toLongLong(), 24);
    EXPECT_EQ(d.object("export.kind")->toString(), "gif");
    EXPECT_EQ(d.object("export.tenBit")->toBool(), false);
    EXPECT_EQ(d.object("export.gifWidth")->toLongLong(), 480);
    EXPECT_EQ(d.stringArray("export.batch").value_or(std::vector<std::string>{}).size(), 3u);
    EXPECT_EQ(d.object("export.batchMode")->toBool(), false);
}


TEST(ExportRun, AnExportOverTheRecordingIsRefusedBeforeAnyQuestion) {
    for (const char* under : {"", "sub/.."}) {
        SCOPED_TRACE(under);
        ExportRig rig;
        AppModel& m = rig.m();
        const std::filesystem::path recording = rig.folder / "Onboarding.mov";
        std::filesystem::create_directories(rig.folder / "sub");
        std::ofstream(recording) << "eight seconds of recording";
        m.setExportURL(rig.folder / under / "Onboarding.mov");
        m.startExport();
        rig.turn();
        EXPECT_TRUE(rig.runner->jobs.empty());
        EXPECT_TRUE(rig.prompter.alerts.empty());  // not even "Replace it?"
        EXPECT_EQ(m.exportState(),
                  (ExportState{ExportState::Failed{"Can't export to \u201COnboarding.mov\u201D: it is this project's "
                                                   "recording, and the export would replace it. Choose another name "
                                                   "or folder."}}));
        EXPECT_TRUE(m.window().showExportResult());
        std::ifstream in(recording);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "eight seconds of recording");
    }
}

}  // namespace
}  // namespace nimbalo
