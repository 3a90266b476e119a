// Real exports of a window on the software renderer: a batch of an H.264
// movie and a GIF, the copy of the current frame, and an agent's export,
// each file checked with libavformat.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <chrono>

#include "ExportTestKit.h"
#include "MovieProbe.h"
#include "OstrelKit/media/FFmpeg.h"
#include "support/EventPump.h"
#include "support/GuiApp.h"

namespace nimbalo {
namespace {

using test::ExportRig;
using test::Probe;
using test::probe;

class ExportRunGpu : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGuiApplication();
        av_log_set_level(AV_LOG_ERROR);
        fixtures::MovieSpec spec;
        spec.width = 64;
        spec.height = 128;
        spec.fps = 10;
        spec.frames = 20;  // 2 s
        ASSERT_EQ(fixtures::writeMovie(clip, spec), "");
        AppModel& m = rig.m();
        m.setFootage(ostrel::Footage::single(clip, 2));
        rig.preview->trimEndValue = 2;
        rig.exportForReal();
    }

    // Runs the event loop and the model's scheduled work until `done` holds.
    bool pumpUntil(const std::function<bool()>& done) {
        return fakes::pumpUntil(done, std::chrono::seconds(1200), [this] { rig.turn(); });
    }

    ExportRig rig;
    std::filesystem::path clip = rig.folder / "Onboarding.mov";
};

TEST_F(ExportRunGpu, BatchOfAMovieAndAGifWritesBothFiles) {
    Exports& ex = rig.ex();
    ex.setExportMode(ExportMode::batch);
    ex.setBatchPresets({"web-1080", "gif"});
    rig.preview->trimEndValue = 0.5;  // the first half second keeps the frames few
    ex.startExport();
    ASSERT_TRUE(pumpUntil([&] { return !std::holds_alternative<ExportState::Running>(ex.exportState().value); }));
    ASSERT_TRUE(std::holds_alternative<ExportState::Done>(ex.exportState().value))
        << std::get<ExportState::Failed>(ex.exportState().value).message;
    const auto movie = rig.folder / "Onboarding \u2013 Website 1080p.mp4";
    const auto gif = rig.folder / "Onboarding \u2013 GIF for a README.gif";
    EXPECT_EQ(ex.exportedFiles(), (AppModel::Paths{movie, gif}));

    const Probe h264 = probe(movie);
    EXPECT_EQ(h264.codec, AV_CODEC_ID_H264);
    EXPECT_EQ(h264.width, 1920);
    EXPECT_EQ(h264.height, 1080);
    EXPECT_EQ(h264.frames, 15);
    EXPECT_NEAR(h264.seconds, 0.5, 0.05);
    const Probe g = probe(gif);
    EXPECT_EQ(g.format, "gif");
    EXPECT_EQ(g.width, 800);
    EXPECT_EQ(g.height, 450);
    EXPECT_GT(g.frames, 1);
}

TEST_F(ExportRunGpu, SnapshotPutsAPngOfTheCurrentFrameOnTheClipboard) {
    AppModel& m = rig.m();
    Exports& ex = rig.ex();
    rig.preview->timeValue = 1;
    ex.copySnapshot();
    ASSERT_TRUE(pumpUntil([&] { return m.window().timelineNotice().has_value(); }));
    EXPECT_EQ(m.window().timelineNotice(), "Snapshot copied (1920\u00D71080 PNG)");
    ASSERT_EQ(rig.pasteboard.pngs.size(), 1u);
    const QByteArray& bytes = rig.pasteboard.pngs[0];
    EXPECT_TRUE(bytes.startsWith("\x89PNG"));
    const QImage picture = QImage::fromData(bytes, "PNG");
    EXPECT_EQ(picture.size(), QSize(1920, 1080));
    // The temporary file went with the copy.
    for (const auto& entry : std::filesystem::directory_iterator(rig.folder.path()))
        EXPECT_EQ(entry.path().filename().string().find("Trevanta Snapshot"), std::string::npos);
}

TEST_F(ExportRunGpu, AgentExportToMovEndsDoneWithTheFileListed) {
    Exports& ex = rig.ex();
    const auto out = rig.folder / "agent" / "clip.mov";
    std::optional<ostrel::ExportStats> stats;
    std::exception_ptr error;
    bool ended = false;
    test::agentExport(
        ex, rig.m(), out,
        [](ostrel::ExportOptions& o) {
            o.codec = ostrel::OutputCodec::h264;
            o.fps = 5;
        },
        [&](std::optional<ostrel::ExportStats> s, std::exception_ptr e) {
            stats = s;
            error = e;
            ended = true;
        });
    ASSERT_TRUE(pumpUntil([&] { return ended; }));
    ASSERT_TRUE(stats) << (error ? AppModel::friendly(error) : std::string());
    ASSERT_TRUE(std::holds_alternative<ExportState::Done>(ex.exportState().value));
    EXPECT_EQ(std::get<ExportState::Done>(ex.exportState().value).url, out);
    EXPECT_EQ(ex.exportedFiles(), AppModel::Paths{out});
    const Probe p = probe(out);
    EXPECT_NE(p.format.find("mov"), std::string::npos);
    EXPECT_EQ(p.codec, AV_CODEC_ID_H264);
    EXPECT_EQ(p.frames, 10);
    EXPECT_NEAR(p.seconds, 2.0, 0.05);
}

}  // namespace
}  // namespace nimbalo
