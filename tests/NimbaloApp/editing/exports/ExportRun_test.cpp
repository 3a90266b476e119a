// Running exports: jobs one after another, progress and the estimate, the
// summary, stopping, clearing and retrying, and the remembered settings.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ExportTestKit.h"
#include "NimbaloApp/editing/exports/SaveFolders.h"

namespace export_run_test {
// Notes the end of a wait kept by the window's tasks.
inline ostrel::Task<> noteEnd(ostrel::Task<> wait, int* ended) {
    co_await std::move(wait);
    ++*ended;
}
}  // namespace export_run_test

namespace nimbalo {
namespace {

using test::ExportRig;

const ExportState::Running* runningState(const Exports& ex) {
    return std::get_if<ExportState::Running>(&ex.exportState().value);
}

void batchOf(Exports& ex, Exports::TextSet ids) {
    ex.setExportMode(ExportMode::batch);
    ex.setBatchPresets(std::move(ids));
}

// A job's work: its frames, each its pixels and a frame's own cost (as many
// as 45800 pixels).
double frameWork(double frames, double width, double height) { return frames * (width * height + 45800); }

// Each job weighs what it draws: job two of four at half way counts the 4K
// movie before it whole and half of its own 1080p frames.
TEST(ExportRun, ProgressCountsEachJobByTheFramesItDraws) {
    ExportRig rig;
    rig.preview->cardTimingValue = ostrel::CardTiming(10);
    Exports& ex = rig.ex();
    batchOf(ex, {"youtube-4k", "web-1080", "reels", "feed"});
    ex.startExport();
    rig.turn();
    ASSERT_EQ(rig.runner->jobs.size(), 1u);
    EXPECT_EQ(ex.exportLabel(), "1 of 4 \u00B7 YouTube 4K");
    const double works[] = {frameWork(600, 3840, 2160), frameWork(300, 1920, 1080), frameWork(600, 1080, 1920),
                            frameWork(300, 1080, 1350)};
    const double all = works[0] + works[1] + works[2] + works[3];

    rig.rig.clock.advance(2);
    rig.runner->last().progress(0.06);  // 0.04 overall: too early for an estimate
    ASSERT_TRUE(runningState(ex));
    EXPECT_NEAR(runningState(ex)->progress, 0.06 * works[0] / all, 1e-9);
    EXPECT_FALSE(runningState(ex)->remaining);

    rig.runner->succeed();
    ASSERT_EQ(rig.runner->jobs.size(), 2u);
    EXPECT_EQ(ex.exportLabel(), "2 of 4 \u00B7 Website 1080p");
    EXPECT_EQ(ex.exportJobIndex(), 1);
    rig.rig.clock.advance(1);  // 3 s since the start
    rig.runner->last().progress(0.5);
    EXPECT_DOUBLE_EQ(ex.exportJobProgress(), 0.5);
    ASSERT_TRUE(runningState(ex));
    const double q = (works[0] + 0.5 * works[1]) / all;
    EXPECT_NEAR(runningState(ex)->progress, q, 1e-9);
    ASSERT_TRUE(runningState(ex)->remaining);
    EXPECT_NEAR(*runningState(ex)->remaining, 3 / q * (1 - q), 1e-9);
}

// A poster is one (4K) frame: a batch's time left follows its movie, not a
// second movie's worth of frames.
TEST(ExportRun, APosterInABatchWeighsOneFrameInTheTimeLeft) {
    ExportRig rig;
    rig.preview->cardTimingValue = ostrel::CardTiming(10);
    Exports& ex = rig.ex();
    batchOf(ex, {"web-1080", "poster"});
    ex.startExport();
    rig.turn();
    ASSERT_EQ(ex.exportLabel(), "1 of 2 \u00B7 Website 1080p");
    rig.rig.clock.advance(3);
    rig.runner->last().progress(0.5);
    ASSERT_TRUE(runningState(ex));
    EXPECT_NEAR(runningState(ex)->progress, 0.5, 0.01);
    ASSERT_TRUE(runningState(ex)->remaining);
    EXPECT_NEAR(*runningState(ex)->remaining, 3, 0.1);  // a second movie would make it 9

    rig.runner->succeed();
    ASSERT_EQ(ex.exportLabel(), "2 of 2 \u00B7 Poster Image");
    rig.runner->last().progress(0.5);
    EXPECT_GT(runningState(ex)->progress, 0.99);
}

// A movie and a GIF of the same range: the movie draws nearly all of it (a
// 1080p frame at 30 fps against an 800 px one at 20), so a movie done is
// most of the run, and at a steady pace the time left only falls.
TEST(ExportRun, AMovieAndAGifOfOneRangeShareTheRunByTheirWork) {
    ExportRig rig;
    rig.preview->cardTimingValue = ostrel::CardTiming(4);  // short enough for one GIF pass
    Exports& ex = rig.ex();
    batchOf(ex, {"web-1080", "gif"});
    ex.startExport();
    rig.turn();
    const double movie = frameWork(120, 1920, 1080), gif = frameWork(80, 800, 450);
    // One unit of work a second throughout.
    const double pace = (movie + gif) / 60;
    std::optional<double> lastLeft;
    auto step = [&](double jobProgress, double seconds) {
        rig.rig.clock.advance(seconds);
        rig.runner->last().progress(jobProgress);
        const auto* running = runningState(ex);
        ASSERT_TRUE(running);
        if (!running->remaining) return;
        if (lastLeft) {
            EXPECT_LE(*running->remaining, *lastLeft + 1e-6) << jobProgress;
        }
        lastLeft = running->remaining;
    };
    for (int i = 1; i <= 10; ++i) step(i / 10.0, movie / pace / 10);
    ASSERT_TRUE(runningState(ex));
    EXPECT_NEAR(runningState(ex)->progress, movie / (movie + gif), 1e-9);
    EXPECT_GT(runningState(ex)->progress, 0.85);
    EXPECT_NEAR(*runningState(ex)->remaining, gif / pace, 1e-6);
    rig.runner->succeed();
    for (int i = 1; i <= 4; ++i) step(i / 4.0, gif / pace / 4);
}

TEST(ExportRun, FailedJobDoesNotEndTheBatchAndRetryRunsOnlyIt) {
    ExportRig rig;
    AppModel& m = rig.m();
    Exports& ex = rig.ex();
    batchOf(ex, {"youtube-4k", "web-1080", "reels"});
    ex.startExport();
    rig.turn();
    rig.runner->fail("disk went away");
    rig.runner->succeed();
    rig.runner->succeed();
    ASSERT_EQ(rig.runner->jobs.size(), 3u);

    const std::string message = AppModel::friendly(Failure{ostrel::ExportError::writer("disk went away")});
    EXPECT_EQ(ex.exportState(), (ExportState{ExportState::Failed{"Saved 2 of 3. YouTube 4K didn't export: " + message}}));
    EXPECT_EQ(ex.exportFailedIDs(), AppModel::TextSet{"youtube-4k"});
    EXPECT_EQ(ex.exportedFiles().size(), 2u);
    EXPECT_EQ(ex.exportJobIndex(), 3);
    EXPECT_TRUE(m.window().showExportResult());
    ASSERT_EQ(rig.notices.posted.size(), 1u);
    EXPECT_EQ(rig.notices.posted[0].first, "Export didn't finish");

    ex.retryExport();
    rig.turn();
    ASSERT_EQ(rig.runner->jobs.size(), 4u);
    EXPECT_EQ(rig.runner->last().output, rig.folder / "Onboarding \u2013 YouTube 4K.mp4");
    EXPECT_EQ(ex.exportJobIDs(), AppModel::Texts{"youtube-4k"});
    EXPECT_FALSE(ex.exportLabel());  // one job: no label
    rig.runner->succeed();
    EXPECT_TRUE(std::holds_alternative<ExportState::Done>(ex.exportState().value));
    EXPECT_EQ(rig.notices.posted.back(), std::make_pair(std::string("Export finished"),
                                                        std::string("Onboarding \u2013 YouTube 4K.mp4")));
}

TEST(ExportRun, SingleExportEndsWithTheFileOrTheErrorAlone) {
    ExportRig rig;
    AppModel& m = rig.m();
    Exports& ex = rig.ex();
    rig.rig.clock.advance(5);
    ex.startExport();
    EXPECT_FALSE(m.window().showExport());
    rig.turn();
    ASSERT_EQ(rig.runner->jobs.size(), 1u);
    EXPECT_EQ(rig.runner->last().output, ex.defaultExportURL());
    rig.rig.clock.advance(4);
    rig.runner->succeed();
    EXPECT_EQ(ex.exportState(), (ExportState{ExportState::Done{ex.defaultExportURL(), 4}}));

    ex.startExport();
    rig.turn();
    rig.runner->fail("no room");
    EXPECT_EQ(ex.exportState(),
              ExportState{ExportState::Failed{AppModel::friendly(Failure{ostrel::ExportError::writer("no room")})}});
}

TEST(ExportRun, AFailedWriteIntoAFolderThatIsGoneSaysSo) {
    ExportRig rig;
    Exports& ex = rig.ex();
    // A file stands where the folder would be made, so it can't be.
    std::ofstream(rig.folder / "Gone") << "not a folder";
    const auto gone = rig.folder / "Gone" / "Demo.mp4";
    ex.setExportURL(gone);
    ex.startExport();
    rig.turn();
    ASSERT_EQ(rig.runner->jobs.size(), 1u);
    ASSERT_EQ(rig.runner->last().output, gone);
    rig.runner->fail("Couldn't make a temporary folder beside Demo.mp4: No such file or directory.");
    EXPECT_EQ(ex.exportState(), ExportState{ExportState::Failed{
                                    "Couldn't save Demo.mp4: the folder \u201CGone\u201D isn't there. Choose "
                                    "another folder."}});
}

TEST(SaveFolders, AFolderThatIsMissingOrReadOnlyIsTheReason) {
    test::ExportRig rig;
    using SaveFolders::Problem;
    EXPECT_EQ(SaveFolders::problemOf(rig.folder / "Demo.mp4"), Problem::none);
    EXPECT_EQ(SaveFolders::problemOf(rig.folder / "Gone" / "Demo.mp4"), Problem::missing);
    EXPECT_EQ(SaveFolders::problemOf(rig.folder / "Demo.mp4" / "inside.gif"), Problem::missing);  // a file, no folder
    const struct {
        Problem problem;
        std::optional<std::string> says;
    } cases[] = {
        {Problem::none, std::nullopt},
        {Problem::missing, "Couldn't save Demo.mp4: the folder \u201CLocked\u201D isn't there. Choose another folder."},
        {Problem::readOnly,
         "Couldn't save Demo.mp4: the folder \u201CLocked\u201D can't be written to. Choose another folder, or allow "
         "writing to this one."},
    };
    for (const auto& c : cases) EXPECT_EQ(SaveFolders::sentence(c.problem, "/home/al/Locked/Demo.mp4"), c.says);
}

TEST(ExportRun, StopDuringTheSecondJobEndsIdleKeepingTheFirstFile) {
    ExportRig rig;
    Exports& ex = rig.ex();
    batchOf(ex, {"youtube-4k", "web-1080", "reels"});
    ex.startExport();
    rig.turn();
    rig.runner->succeed();
    int stopped = 0;
    rig.m().tasks().keep(export_run_test::noteEnd(ex.stopExport(5, rig.m().tasks().token()), &stopped));
    EXPECT_TRUE(rig.runner->last().exporter->isCancelled());
    EXPECT_FALSE(stopped);
    rig.runner->cancelled();
    EXPECT_TRUE(stopped);
    EXPECT_EQ(ex.exportState(), ExportState{ExportState::Idle{}});
    EXPECT_EQ(ex.exportedFiles(), AppModel::Paths{rig.folder / "Onboarding \u2013 YouTube 4K.mp4"});
    EXPECT_EQ(ex.exportJobIndex(), 1);
    EXPECT_FALSE(ex.exportLabel());
    EXPECT_FALSE(ex.exporter());
    EXPECT_EQ(rig.runner->jobs.size(), 2u);
    EXPECT_TRUE(rig.notices.posted.empty());

    rig.runner->jobs[1].progress(0.9);  // a late report changes nothing
    EXPECT_EQ(ex.exportState(), ExportState{ExportState::Idle{}});
}

TEST(ExportRun, WaitingForAStopGivesUpAtTheLimit) {
    ExportRig rig;
    Exports& ex = rig.ex();
    int returned = 0;
    rig.m().tasks().keep(export_run_test::noteEnd(ex.stopExport(5, rig.m().tasks().token()), &returned));  // nothing ever ran
    EXPECT_TRUE(returned);

    ex.setExportStopRequested(false);
    ex.startExport();
    rig.turn();
    returned = 0;
    rig.m().tasks().keep(export_run_test::noteEnd(ex.stopExport(5, rig.m().tasks().token()), &returned));
    rig.rig.clock.advance(4.9);
    EXPECT_FALSE(returned);
    rig.rig.clock.advance(0.2);
    EXPECT_TRUE(returned);
    rig.runner->cancelled();  // the late end answers nobody twice
    EXPECT_EQ(ex.exportState(), ExportState{ExportState::Idle{}});
}

TEST(ExportRun, NothingStartsWithoutJobsFootageOrWhileRunning) {
    {
        ExportRig rig;
        Exports& ex = rig.ex();
        batchOf(ex, {});
        std::filesystem::create_directories(rig.folder.path());
        ex.startExport();
        rig.turn();
        EXPECT_TRUE(rig.runner->jobs.empty());
        EXPECT_TRUE(rig.prompter.alerts.empty());
        EXPECT_EQ(ex.exportState(), ExportState{ExportState::Idle{}});
    }
    {
        ExportRig rig(false);
        rig.ex().startExport();
        rig.turn();
        EXPECT_TRUE(rig.runner->jobs.empty());
    }
    {
        ExportRig rig;
        Exports& ex = rig.ex();
        ex.startExport();
        rig.turn();
        ex.startExport();
        rig.turn();
        EXPECT_EQ(rig.runner->jobs.size(), 1u);
        ex.resetExport();  // while running: nothing
        EXPECT_TRUE(runningState(ex));
    }
}

TEST(ExportRun, ResetClearsAFinishedResultAndShareModeShowsNoResult) {
    ExportRig rig;
    AppModel& m = rig.m();
    Exports& ex = rig.ex();
    m.window().setMode(AppMode::share);
    ex.startExport();
    rig.turn();
    rig.runner->succeed();
    EXPECT_FALSE(m.window().showExportResult());
    m.window().setShowExportResult(true);
    ex.resetExport();
    EXPECT_EQ(ex.exportState(), ExportState{ExportState::Idle{}});
    EXPECT_FALSE(m.window().showExportResult());
}

TEST(ExportRun, StartingRemembersTheSettings) {
    ExportRig rig;
    Exports& ex = rig.ex();
    ex.setCodec(ostrel::OutputCodec::h264);
    ex.setQuality(ostrel::OutputPreset::hd1080);
    ex.setFps(24);
    ex.setOutputKind(ostrel::OutputKind::gif);
    ex.setGifWidth(480);
    ex.startExport();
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
        Exports& ex = rig.ex();
        const std::filesystem::path recording = rig.folder / "Onboarding.mov";
        std::filesystem::create_directories(rig.folder / "sub");
        std::ofstream(recording) << "eight seconds of recording";
        ex.setExportURL(rig.folder / under / "Onboarding.mov");
        ex.startExport();
        rig.turn();
        EXPECT_TRUE(rig.runner->jobs.empty());
        EXPECT_TRUE(rig.prompter.alerts.empty());  // not even "Replace it?"
        EXPECT_EQ(ex.exportState(),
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
