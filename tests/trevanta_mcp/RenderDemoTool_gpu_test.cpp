// render_demo from one recording to a file, each read back with libavformat:
// the defaults, the output kinds, the frame-rate and size rules, and the
// refusals that leave the input as it was.
#include <gtest/gtest.h>

#include <string>

#include "support/MediaFixtures.h"
#include "OstrelKit/media/FFmpeg.h"
#include "OstrelKit/platform/SafeFs.h"
#include "Rig.h"
#include "SavedProject.h"

using mcp::Value;
using mcp::testing::Server;

namespace {

struct Written {
    std::string format;
    AVCodecID codec = AV_CODEC_ID_NONE;
    int width = 0, height = 0;
    double fps = 0;
};

Written probed(const std::filesystem::path& file) {
    Written w;
    AVFormatContext* raw = nullptr;
    if (avformat_open_input(&raw, file.c_str(), nullptr, nullptr) < 0) {
        ADD_FAILURE() << "cannot open " << file;
        return w;
    }
    ostrel::av::InputPtr in(raw);
    avformat_find_stream_info(in.get(), nullptr);
    w.format = in->iformat->name;
    const int v = ostrel::av::firstStream(*in, AVMEDIA_TYPE_VIDEO);
    if (v < 0) return w;
    const AVStream* stream = in->streams[v];
    w.codec = stream->codecpar->codec_id;
    w.width = stream->codecpar->width;
    w.height = stream->codecpar->height;
    if (stream->avg_frame_rate.den) w.fps = av_q2d(stream->avg_frame_rate);
    return w;
}

class RenderDemo : public ::testing::Test {
protected:
    void SetUp() override {
        // A fifth of a second keeps every render short.
        ASSERT_EQ(fixtures::writeMovie(input, {.width = 64, .height = 128, .fps = 10, .frames = 2}), "");
    }
    Value render(Value args) {
        args["input_path"] = input.string();
        return server.call("render_demo", std::move(args));
    }
    fixtures::MediaFolder folder;
    std::filesystem::path input = folder / "take.mov";
    Server server;
};

TEST_F(RenderDemo, WritesTheShapeKindAndRateTheArgumentsAsk) {
    struct Case {
        Value args;
        const char* format;
        AVCodecID codec;
        int width, height;
        double fps;
    };
    const Case cases[] = {
        {{{"output_path", "plain.mp4"}}, "mp4", AV_CODEC_ID_HEVC, 1920, 1080, 60},
        {{{"output_path", "big.mp4"}, {"resolution", "4K"}, {"fps", 29.97}}, "mp4", AV_CODEC_ID_HEVC, 1920, 1080, 29},
        {{{"output_path", "store.mp4"}, {"aspect", "appstore-886x1920"}, {"codec", "hevc"}, {"fps", 60}},
         "mp4", AV_CODEC_ID_H264, 886, 1920, 30},
        {{{"output_path", "loop.GIF"}}, "gif", AV_CODEC_ID_GIF, 800, 450, 0},
    };
    for (const auto& c : cases) {
        Value args = c.args;
        const auto output = folder / "out" / args["output_path"].get<std::string>();
        args["output_path"] = output.string();
        const Value result = render(args);
        ASSERT_FALSE(result.contains("isError")) << Server::text(result);
        const Value answer = Value::parse(Server::text(result));
        EXPECT_EQ(answer["outputPath"], output.string());
        EXPECT_EQ(answer["devices"], 1);
        EXPECT_EQ(answer["captions"], 0);
        EXPECT_GT(answer["frames"].get<int>(), 0);
        EXPECT_EQ(answer["bytes"].get<int64_t>(), int64_t(std::filesystem::file_size(output)));
        const Written w = probed(output);
        EXPECT_NE(w.format.find(c.format), std::string::npos) << w.format;
        EXPECT_EQ(w.codec, c.codec) << output;
        EXPECT_EQ(w.width, c.width) << output;
        EXPECT_EQ(w.height, c.height) << output;
        if (c.fps > 0) {
            EXPECT_NEAR(w.fps, c.fps, 0.01) << output;
        }
    }
}

TEST_F(RenderDemo, RefusesBeforeWritingAndLeavesTheInput) {
    const auto before = ostrel::SafeFs::readAll(input);
    ASSERT_TRUE(before.ok());
    const auto out = (folder / "never.mp4").string();
    const auto tune = folder / "tune.m4a";
    mcp::testing::writeFile(tune, "tune");
    const std::pair<Value, std::string> cases[] = {
        {{{"output_path", input.string()}}, "error: output_path is a file this render reads"},
        {{{"output_path", out}, {"fps", 0}}, "error: fps must be 1 or more"},
        {{{"output_path", out}, {"fps", 0.5}}, "error: fps must be 1 or more"},
        {{{"output_path", out}, {"auto_zoom", 1.5}}, "error: auto_zoom must be between 0 and 1."},
        {{{"output_path", out}, {"start", 3}}, "error: start must be at least 0"},
        {{{"output_path", out}, {"end", 9}}, "error: end must come after start"},
        {{{"output_path", tune.string()}, {"music_path", tune.string()}}, "error: output_path is a file this render reads"},
        {{{"output_path", out}, {"still_time", -1}}, "error: still_time must fall within"},
    };
    for (const auto& [args, text] : cases) {
        const Value result = render(args);
        EXPECT_EQ(Server::text(result).rfind(text, 0), 0u) << Server::text(result);
        EXPECT_EQ(result["isError"], true);
    }
    EXPECT_EQ(Server::text(server.call("render_demo", Value{{"input_path", "gone.mov"}, {"output_path", out}})),
              "input not found: gone.mov");
    EXPECT_EQ(Server::text(server.call("render_demo", Value{{"output_path", out}})),
              "missing required parameters: input_path, output_path");
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(*ostrel::SafeFs::readAll(input), *before);
}

TEST_F(RenderDemo, ExtraDevicesJoinInTheirLayoutOnlyWhenEveryEntryIsAPath) {
    const auto second = folder / "second.mov";
    ASSERT_EQ(fixtures::writeMovie(second, {.width = 64, .height = 128, .fps = 10, .frames = 2}), "");
    const auto out = (folder / "frame.png").string();
    const Value result =
        render(Value{{"output_path", out}, {"extra_devices", Value::array({second.string()})}, {"layout", "sideBySide"}});
    ASSERT_FALSE(result.contains("isError")) << Server::text(result);
    EXPECT_EQ(Value::parse(Server::text(result))["devices"], 2);
    std::filesystem::remove(out);

    const Value missing = render(Value{{"output_path", out}, {"extra_devices", Value::array({"gone.mov"})}});
    EXPECT_EQ(Server::text(missing), "extra device file not found: gone.mov");
    // A list holding anything but paths is ignored whole: its missing path is
    // never looked for, and the next check speaks instead.
    const Value mixed = render(Value{{"output_path", out}, {"extra_devices", Value::array({"gone.mov", 4})}, {"start", 3}});
    EXPECT_EQ(Server::text(mixed).rfind("error: start must be at least 0", 0), 0u) << Server::text(mixed);
    EXPECT_FALSE(std::filesystem::exists(out));
    const auto before = ostrel::SafeFs::readAll(second);
    const Value over = render(Value{{"output_path", second.string()}, {"extra_devices", Value::array({second.string()})}});
    EXPECT_EQ(Server::text(over).rfind("error: output_path is a file this render reads", 0), 0u) << Server::text(over);
    EXPECT_EQ(*ostrel::SafeFs::readAll(second), *before);
}

}  // namespace
