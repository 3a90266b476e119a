// Real agent exports of a generated 16 s recording on the software renderer,
// each file read back with libavformat: an .mp4 from a window set to ProRes
// comes out HEVC, and an App Store shape asked at 60 fps comes out H.264 at
// 30 fps in 8-bit colour. The trim keeps the rendered stretch short.
#include <gtest/gtest.h>

#include <chrono>

#include "../exports/ExportTestKit.h"
#include "../exports/MovieProbe.h"
#include "AgentOpsKit.h"
#include "NimbaloApp/editing/agent/ExportOp.h"
#include "OstrelKit/media/FFmpeg.h"
#include "support/EventPump.h"
#include "support/GuiApp.h"

namespace nimbalo {
namespace export_op_gpu_test {

using nlohmann::json;

class ExportOpGpu : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGuiApplication();
        av_log_set_level(AV_LOG_ERROR);
        fixtures::MovieSpec spec;
        spec.fps = 2;
        spec.frames = 32;  // 16 s
        spec.keyInterval = 4;
        ASSERT_EQ(fixtures::writeMovie(clip, spec), "");
        AppModel& m = rig.m();
        m.setFootage(ostrel::Footage::single(clip, 16));
        m.setSourceDuration(16);
        rig.preview->durationValue = 16;
        rig.preview->trimStartValue = 1;
        rig.preview->trimEndValue = 1.2;
        rig.preview->cardTimingValue = ostrel::CardTiming(16);  // the whole video, as the length rule reads it
        rig.exportForReal();
    }

    json exported(json args) {
        const auto s = test::started(&ExportOp::run, rig.rig.f(), std::move(args));
        EXPECT_TRUE(fakes::pumpUntil([&] { return s->done(); }, std::chrono::seconds(1200), [this] { rig.turn(); }));
        if (s->error) ADD_FAILURE() << AppModel::friendly(s->error);
        return s->reply.value_or(json());
    }

    test::ExportRig rig;
    std::filesystem::path clip = rig.folder / "Onboarding.mov";
};

TEST_F(ExportOpGpu, AMovieFromAProResWindowIsHevc) {
    rig.ex().setCodec(ostrel::OutputCodec::prores4444);
    const auto out = rig.folder / "out" / "clip.mp4";
    const json reply = exported({{"path", out.string()}, {"fps", 24}});
    EXPECT_EQ(reply["exported"], out.string());
    EXPECT_EQ(reply["bytes"], std::filesystem::file_size(out));
    EXPECT_GT(reply["frames"].get<int64_t>(), 0);
    const test::Probe s = test::probe(out);
    EXPECT_EQ(s.codec, AV_CODEC_ID_HEVC);
    EXPECT_EQ(s.width, 1920);
    EXPECT_EQ(s.height, 1080);
    EXPECT_NEAR(s.fps, 24, 0.01);
}

TEST_F(ExportOpGpu, AnAppStoreShapeIsH264At30FramesIn8Bit) {
    rig.ex().setTenBit(true);
    const auto out = rig.folder / "store.mp4";
    exported({{"path", out.string()}, {"aspect", "appstore-886x1920"}, {"fps", 60}});
    const test::Probe s = test::probe(out);
    EXPECT_EQ(s.codec, AV_CODEC_ID_H264);
    EXPECT_EQ(s.width, 886);
    EXPECT_EQ(s.height, 1920);
    EXPECT_NEAR(s.fps, 30, 0.01);
    EXPECT_EQ(s.bitsPerSample, 8);
}

}  // namespace export_op_gpu_test
}  // namespace nimbalo
