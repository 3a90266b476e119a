// Where exports go and with what: the default file, the panels, the options
// of the current state and the batch's jobs.
#include <gtest/gtest.h>

#include "ExportTestKit.h"
#include "NimbaloApp/editing/exports/ExportPresets.h"

namespace nimbalo {
namespace {

using ostrel::OutputAspect;
using ostrel::OutputCodec;
using ostrel::OutputKind;
using ostrel::OutputPreset;
using test::ExportRig;

TEST(ExportJobs, DefaultFileNamesTheProjectSizeAndExtensionInTheWorkingFolder) {
    struct Case {
        OutputKind kind;
        OutputCodec codec;
        OutputPreset quality;
        OutputAspect aspect;
        const char* name;
    };
    const Case cases[] = {
        {OutputKind::mp4, OutputCodec::hevc, OutputPreset::hd1080, OutputAspect::landscape, "Onboarding 1920x1080.mp4"},
        {OutputKind::mp4, OutputCodec::prores4444, OutputPreset::uhd4k, OutputAspect::landscape,
         "Onboarding 3840x2160.mov"},
        {OutputKind::gif, OutputCodec::hevc, OutputPreset::uhd4k, OutputAspect::landscape, "Onboarding 800x450.gif"},
        {OutputKind::png, OutputCodec::hevc, OutputPreset::hd1080, OutputAspect::portrait, "Onboarding 1080x1920.png"},
    };
    for (const Case& c : cases) {
        ExportRig rig;
        AppModel& m = rig.m();
        Exports& ex = rig.ex();
        ex.setOutputKind(c.kind);
        ex.setCodec(c.codec);
        ex.setQuality(c.quality);
        m.setAspect(c.aspect);
        EXPECT_EQ(ex.defaultExportURL(), rig.folder / c.name);
    }
}

TEST(ExportJobs, SavePanelOffersTheKindsTypeAndRemembersTheConfirmedFile) {
    ExportRig rig;
    Exports& ex = rig.ex();
    ex.setQuality(OutputPreset::hd1080);
    ex.setCodec(OutputCodec::prores4444);
    rig.prompter.saveTarget = std::nullopt;
    ex.chooseExportURL();
    ASSERT_EQ(rig.prompter.saves.size(), 1u);
    EXPECT_EQ(rig.prompter.saves[0],
              (SavePanel{SaveType::quickTimeMovie, "Onboarding 1920x1080.mov", rig.folder.path()}));
    EXPECT_FALSE(ex.exportURL());  // cancelled: nothing changes

    rig.prompter.saveTarget = rig.folder / "Out" / "Mine.mov";
    ex.chooseExportURL();
    EXPECT_EQ(ex.exportURL(), rig.folder / "Out" / "Mine.mov");
    EXPECT_EQ(ex.replaceConfirmed(), rig.folder / "Out" / "Mine.mov");
}

TEST(ExportJobs, AppStoreShapeForcesEightBitH264At30WithoutTouchingTheSettings) {
    ExportRig rig;
    AppModel& m = rig.m();
    Exports& ex = rig.ex();
    m.setAspect(OutputAspect::appStore886);
    ex.setCodec(OutputCodec::hevc);
    ex.setFps(60);
    ex.setTenBit(true);
    const auto o = ex.baseOptions();
    EXPECT_EQ(o.codec, OutputCodec::h264);
    EXPECT_EQ(o.fps, 30);
    EXPECT_FALSE(o.tenBit);
    EXPECT_EQ(ex.codec(), OutputCodec::hevc);
    EXPECT_EQ(ex.fps(), 60);
    EXPECT_TRUE(ex.tenBit());
}

TEST(ExportJobs, SwitchedOffLanesStayOutOfTheOptions) {
    ExportRig rig;
    AppModel& m = rig.m();
    Exports& ex = rig.ex();
    m.setTitles({ostrel::Title()});
    m.setCallouts({ostrel::Callout()});
    m.setRotationMarkers({ostrel::DeviceRotation()});
    m.setFoldMarkers({ostrel::DeviceFold()});
    m.setOuterVideo(rig.folder / "cover.mov");
    auto on = ex.baseOptions();
    EXPECT_EQ(on.titles.size(), 1u);
    EXPECT_EQ(on.callouts.size(), 1u);
    EXPECT_EQ(on.rotationMarkers.size(), 1u);
    EXPECT_EQ(on.foldMarkers.size(), 1u);
    EXPECT_TRUE(on.outerVideo);

    m.setOffLanes({ostrel::TrackLane::titles, ostrel::TrackLane::rotation, ostrel::TrackLane::cover});
    auto off = ex.baseOptions();
    EXPECT_TRUE(off.titles.empty());
    EXPECT_TRUE(off.callouts.empty());
    EXPECT_TRUE(off.rotationMarkers.empty());
    EXPECT_TRUE(off.foldMarkers.empty());
    EXPECT_FALSE(off.outerVideo);
}

TEST(ExportJobs, OptionsTakeTrimPlayheadStillAndSettings) {
    ExportRig rig;
    Exports& ex = rig.ex();
    rig.preview->trimStartValue = 1;
    rig.preview->trimEndValue = 7;
    rig.preview->timeValue = 3;
    rig.preview->introValue = 2.5;
    ex.setQuality(OutputPreset::hd1080);
    ex.setOutputKind(OutputKind::gif);
    ex.setGifFPS(12);
    ex.setGifWidth(320);
    auto o = ex.baseOptions();
    EXPECT_EQ(o.start, 1);
    EXPECT_EQ(o.end, 7);
    EXPECT_EQ(o.kind, OutputKind::gif);
    EXPECT_EQ(o.gifFPS, 12);
    EXPECT_EQ(o.gifWidth, 320);
    EXPECT_EQ(o.preset, OutputPreset::hd1080);
    EXPECT_FALSE(o.stillTime);
    EXPECT_EQ(o.stillDuration, 6.0);

    ex.setStillAtPlayhead(true);
    rig.preview->still = true;
    rig.preview->primaryDurationValue = 4;
    o = ex.baseOptions();
    EXPECT_EQ(o.stillTime, 4.5);  // playhead 3 s, 2 s into the content, 2.5 s of card before it
    EXPECT_EQ(o.stillDuration, 4.0);
}

TEST(ExportJobs, BatchJobsFollowTheTableOrderWithTheirRowsSettings) {
    ExportRig rig;
    Exports& ex = rig.ex();
    ex.setBatchPresets({"poster", "youtube-4k", "gif", "no-such-preset"});
    ex.setStillAtPlayhead(true);
    ex.setGifFPS(7);
    ex.setGifWidth(300);
    ex.setTenBit(true);
    const auto jobs = ex.batchJobs();
    ASSERT_EQ(jobs.size(), 3u);
    EXPECT_EQ(jobs[0].url, rig.folder / "Onboarding \u2013 YouTube 4K.mp4");
    EXPECT_EQ(jobs[0].name, "YouTube 4K");
    EXPECT_EQ(jobs[0].options.codec, OutputCodec::hevc);
    EXPECT_EQ(jobs[0].options.preset, OutputPreset::uhd4k);
    EXPECT_FALSE(jobs[0].options.tenBit);
    EXPECT_EQ(jobs[1].url, rig.folder / "Onboarding \u2013 GIF for a README.gif");
    EXPECT_EQ(jobs[1].options.gifFPS, 20);
    EXPECT_EQ(jobs[1].options.gifWidth, 800);
    EXPECT_EQ(jobs[2].url, rig.folder / "Onboarding \u2013 Poster Image.png");
    EXPECT_EQ(jobs[2].options.kind, OutputKind::png);
    EXPECT_FALSE(jobs[2].options.stillTime);  // the final pose, even at the playhead setting

    ex.setExportFolder(rig.folder / "Batch");
    EXPECT_EQ(ex.batchJobs()[0].url.parent_path(), rig.folder / "Batch");
    ex.setBatchPresets({"nothing-here"});
    EXPECT_TRUE(ex.batchJobs().empty());
    ex.setBatchPresets({});
    EXPECT_TRUE(ex.batchJobs().empty());
}

TEST(ExportJobs, PresetTableHoldsTheSevenDestinations) {
    const auto& rows = ExportPresetSpec::all();
    ASSERT_EQ(rows.size(), 7u);
    const char* ids[] = {"youtube-4k", "web-1080", "reels", "feed", "app-store", "gif", "poster"};
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(rows[i].id, ids[i]);
    EXPECT_EQ(rows[4].aspect, OutputAspect::appStore886);
    EXPECT_EQ(rows[2].name, "Reels & TikTok");
}

}  // namespace
}  // namespace nimbalo
