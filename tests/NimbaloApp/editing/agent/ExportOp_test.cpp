// The agent's export: what a request's path, shape and settings read as, the
// options they give the window's export, and refusals made before anything
// is written (the project's own recording among them).
#include <gtest/gtest.h>

#include <fstream>

#include "../exports/ExportTestKit.h"
#include "AgentOpsKit.h"
#include "NimbaloApp/editing/agent/ExportOp.h"
#include "support/TextFiles.h"

namespace nimbalo {
namespace export_op_test {

using nlohmann::json;
using test::refusalText;

// Starts the op, ends the export it hands the runner, and answers its reply.
json exported(test::ExportRig& rig, json args) {
    const auto s = test::started(&ExportOp::run, rig.rig.f(), std::move(args));
    rig.turn();
    if (!s->done() && !rig.runner->jobs.empty()) rig.runner->succeed();
    rig.turn();
    if (s->error) std::rethrow_exception(s->error);
    return s->reply.value_or(json());
}

TEST(ExportOp, RequestsGiveTheWindowsOptionsTheirChanges) {
    struct Case {
        json args;
        ostrel::OutputCodec codec;
        int64_t fps;
        ostrel::OutputAspect aspect;
        int64_t gifWidth = 800;
        std::optional<double> stillTime = std::nullopt;
    } cases[] = {
        {{{"path", "/out/a.MP4"}}, ostrel::OutputCodec::hevc, 60, ostrel::OutputAspect::landscape},
        {{{"path", "/out/a.mov"}, {"fps", 29.97}}, ostrel::OutputCodec::prores4444, 60, ostrel::OutputAspect::landscape},
        {{{"path", "/out/a.mp4"}, {"fps", "30"}, {"aspect", 9}}, ostrel::OutputCodec::hevc, 30,
         ostrel::OutputAspect::landscape},
        {{{"path", "/out/a.mp4"}, {"aspect", "appstore-886x1920"}, {"fps", 60}}, ostrel::OutputCodec::h264, 30,
         ostrel::OutputAspect::appStore886},
        {{{"path", "/out/a.gif"}, {"gif_width", 100}}, ostrel::OutputCodec::hevc, 60, ostrel::OutputAspect::landscape,
         240},
        {{{"path", "/out/a.gif"}, {"gif_width", 4000}, {"fps", 1e300}}, ostrel::OutputCodec::hevc, 60,
         ostrel::OutputAspect::landscape, 1920},
        {{{"path", "/out/a.png"}, {"time", 2}}, ostrel::OutputCodec::hevc, 60, ostrel::OutputAspect::landscape, 800,
         3.0},
    };
    for (const Case& c : cases) {
        test::ExportRig rig;
        // A window set to ProRes, with an intro card of 1.5 s.
        rig.ex().setCodec(ostrel::OutputCodec::prores4444);
        rig.preview->cardTimingValue = ostrel::CardTiming(16, 1.5, 0);
        const auto running = test::started(&ExportOp::run, rig.rig.f(), c.args);
        rig.turn();
        ASSERT_EQ(rig.runner->jobs.size(), 1u) << c.args;
        const ostrel::ExportOptions* options = &rig.runner->last().options;
        EXPECT_EQ(options->codec, c.codec) << c.args;
        EXPECT_EQ(options->fps, c.fps) << c.args;
        EXPECT_EQ(options->aspect, c.aspect) << c.args;
        EXPECT_EQ(options->gifWidth, c.gifWidth) << c.args;
        EXPECT_EQ(options->stillTime, c.stillTime) << c.args;
        EXPECT_FALSE(c.codec == ostrel::OutputCodec::h264 && options->tenBit) << c.args;
    }
}

TEST(ExportOp, RefusalsComeBeforeAnythingIsWritten) {
    test::ExportRig rig;
    const std::filesystem::path recording = rig.m().input().value();
    std::ofstream(recording) << "the recording";
    std::filesystem::create_directories(rig.folder / "folder.mp4");
    const std::string taken = (rig.folder / "taken.mp4").string();
    std::ofstream(taken) << "old";
    rig.lengthIs(35);
    struct Case {
        json args;
        std::string refusal;
    } cases[] = {
        {{{"path", "out.mp4"}}, "BAD_REQUEST path is needed: an absolute path ending in .mp4, .mov, .gif or .png."},
        {{{"path", "/out/a.mkv"}},
         "BAD_REQUEST The file ends in .mp4, .mov (ProRes 4444, keeps transparency), .gif or .png (one frame)."},
        {{{"path", taken}, {"replace", "true"}},
         "EXISTS Something is already at " + taken + ": pass replace true to write over it, or choose another path."},
        {{{"path", recording.string()}, {"replace", true}},
         "EXISTS " + recording.string() +
             " is this project's recording: writing the export there would lose it. Choose another path."},
        {{{"path", (rig.folder / "folder.mp4").string()}, {"replace", true}},
         "EXISTS " + (rig.folder / "folder.mp4").string() + " is a folder: give the path of the file to write."},
        {{{"path", "/out/a.mp4"}, {"aspect", "16x9"}},
         "BAD_REQUEST aspect is one of 16:9, 9:16, 4:5, 1:1, appstore-886x1920, appstore-1080x1920"},
        {{{"path", "/out/a.mp4"}, {"aspect", "appstore-1080x1920"}},
         "PREVIEW_LENGTH An App Store preview is 15-30 s long; this one is 35.0 s. Cut it (edit_timeline) first."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(refusalText([&] { exported(rig, c.args); }), c.refusal) << c.args;
        EXPECT_TRUE(rig.runner->jobs.empty()) << c.args;
    }
    EXPECT_EQ(slurp(recording), "the recording");
    EXPECT_EQ(slurp(taken), "old");

    test::agentExport(rig.ex(), rig.m(), rig.folder / "first.mp4");
    EXPECT_EQ(refusalText([&] { exported(rig, {{"path", "/out/b.mp4"}}); }),
              "BUSY An export is already running in this window.");
    test::ExportRig empty(false);
    EXPECT_EQ(refusalText([&] { exported(empty, {{"path", "/out/b.mp4"}}); }),
              "NO_VIDEO This window has no recording open.");
}

TEST(ExportOp, RepliesWithTheWrittenFile) {
    test::ExportRig rig;
    const std::filesystem::path out = rig.folder / "new" / "clip.mp4";
    const auto reply = test::started(&ExportOp::run, rig.rig.f(), json{{"path", out.string()}});
    rig.turn();
    ASSERT_EQ(rig.runner->jobs.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(out.parent_path()));
    std::ofstream(out) << "12345";
    ostrel::ExportStats stats;
    stats.frames = 7;
    stats.outputSeconds = 0.7;
    stats.wallSeconds = 2;
    rig.runner->last().done(stats);
    rig.turn();
    ASSERT_TRUE(reply->reply);
    EXPECT_EQ(*reply->reply, json({{"exported", out.string()}, {"bytes", 5}, {"frames", 7}, {"seconds", 0.7}, {"took", 2.0}}));
}

}  // namespace export_op_test
}  // namespace nimbalo
