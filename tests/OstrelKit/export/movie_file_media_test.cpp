#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "OstrelBindings/Surface.h"
#include "OstrelKit/export/MovieWriter.h"
#include "support/MediaFixtures.h"

using namespace ostrel;

namespace {

// Writes `m.frameCount` blank frames at `m`'s size and codec, every one into the file.
void writeBlankMovie(const std::filesystem::path& path, const MovieSettings& m) {
    auto file = MovieFile::create(path, m, nullptr);
    ASSERT_TRUE(file.ok()) << file.error().description();
    std::shared_ptr<Surface> frame = Surface::make(uint32_t(m.size.width), uint32_t(m.size.height));
    ASSERT_TRUE(frame);
    for (int64_t i = 0; i < m.frameCount; ++i) {
        ASSERT_TRUE((*file)->waitForRoom({}).ok());
        ASSERT_TRUE((*file)->append(frame, i).ok());
    }
    auto finished = (*file)->finish(std::chrono::seconds(10), {});
    ASSERT_TRUE(finished.ok()) << finished.error().description();
    EXPECT_EQ((*file)->framesWritten(), m.frameCount);
}

}  // namespace

// Dropping an unfinished file abandons its encoder while the encoder thread
// may be in the middle of a frame; the queue it empties must stay sound.
TEST(MovieFileTest, AbandoningDuringEncodingIsSafe) {
    fixtures::MediaFolder dir;
    MovieSettings m;
    m.size = {320, 240};
    m.codec = OutputCodec::h264;
    m.fps = 30;
    m.bitRate = 1'000'000;
    m.frameCount = 60;
    for (int round = 0; round < 40; ++round) {
        auto file = MovieFile::create(dir / "abandoned.mp4", m, nullptr);
        ASSERT_TRUE(file.ok()) << file.error().description();
        for (int64_t i = 0; i < 3; ++i) {
            std::shared_ptr<Surface> frame = Surface::make(320, 240);
            ASSERT_TRUE(frame);
            ASSERT_TRUE((*file)->append(frame, i).ok());
        }
        file->reset();
    }
}

// A large movie's encoder queue holds the frame being encoded alone: once
// there is room the frame handed before has been let go, so a busy encoder
// leaves no converted frame waiting beside its own.
TEST(MovieFileTest, ALargeMoviesFrameIsLetGoBeforeThereIsRoomForTheNext) {
    fixtures::MediaFolder dir;
    for (const OutputCodec codec : {OutputCodec::hevc, OutputCodec::h264}) {
        SCOPED_TRACE(codec == OutputCodec::hevc ? "HEVC" : "H.264");
        MovieSettings m;
        m.size = {2688, 1512};
        m.codec = codec;
        m.fps = 60;
        m.bitRate = movieBitRate(codec, m.size, m.fps, false);
        m.frameCount = 4;
        auto file = MovieFile::create(dir / "held.mp4", m, nullptr);
        ASSERT_TRUE(file.ok()) << file.error().description();
        auto converter = (*file)->converter();
        ASSERT_TRUE(converter.ok());
        std::shared_ptr<Surface> drawn = Surface::make(uint32_t(m.size.width), uint32_t(m.size.height));
        ASSERT_TRUE(drawn);
        for (int64_t i = 0; i < m.frameCount; ++i) {
            auto picture = (*converter)->convert(*drawn);
            ASSERT_TRUE(picture.ok());
            AVBufferRef* held = av_buffer_ref((*picture)->buf[0]);
            ASSERT_TRUE(held);
            ASSERT_TRUE((*file)->append(std::move(*picture), i).ok());
            ASSERT_TRUE((*file)->waitForRoom({}).ok());
            EXPECT_EQ(av_buffer_get_ref_count(held), 1) << "frame " << i << " is still queued";
            av_buffer_unref(&held);
        }
        auto finished = (*file)->finish(std::chrono::seconds(10), {});
        ASSERT_TRUE(finished.ok()) << finished.error().description();
        EXPECT_EQ((*file)->framesWritten(), m.frameCount);
    }
}

// The large fast movies' encoder looks fewer frames ahead than the rest: a
// movie shorter than either lookahead, and one between the two, still gets
// every frame in order at its own time.
TEST(MovieFileTest, HevcMoviesAroundTheLookaheadKeepEveryFrameAtItsTime) {
    fixtures::MediaFolder dir;
    struct Case {
        PixelSize size;
        int64_t fps;
        int64_t frames;
    };
    for (const Case c : {Case{{3840, 2160}, 60, 3}, Case{{3840, 2160}, 60, 8}, Case{{640, 360}, 30, 8}}) {
        SCOPED_TRACE(testing::Message() << c.size.width << "x" << c.size.height << " at " << c.fps << ", "
                                        << c.frames << " frames");
        MovieSettings m;
        m.size = c.size;
        m.fps = c.fps;
        m.bitRate = movieBitRate(OutputCodec::hevc, c.size, c.fps, false);
        m.frameCount = c.frames;
        const auto path = dir / "lookahead.mp4";
        ASSERT_NO_FATAL_FAILURE(writeBlankMovie(path, m));

        auto in = av::openInput(path);
        ASSERT_TRUE(in.ok());
        const int v = av::firstStream(**in, AVMEDIA_TYPE_VIDEO);
        ASSERT_GE(v, 0);
        const AVRational base = (*in)->streams[v]->time_base;
        std::vector<std::pair<int64_t, int64_t>> times;  // decode, presentation: in frames
        av::PacketPtr packet(av_packet_alloc());
        while (av_read_frame((*in).get(), packet.get()) >= 0) {
            if (packet->stream_index == v) {
                ASSERT_NE(packet->dts, AV_NOPTS_VALUE);
                const auto frames = [&](int64_t t) { return av_rescale_q(t, base, {1, int(c.fps)}); };
                times.emplace_back(frames(packet->dts), frames(packet->pts));
            }
            av_packet_unref(packet.get());
        }
        std::vector<std::pair<int64_t, int64_t>> expected;
        for (int64_t i = 0; i < c.frames; ++i) expected.emplace_back(i, i);
        EXPECT_EQ(times, expected);
    }
}

// Both encoders write the settings they ran with into the movie's first
// frame, so the file shows what they were really told: a large movie's
// encoders hold fewer pictures (x265 a shorter lookahead at 50 fps or
// more, x264 a thread a core sharing one frame in slices), a small one's
// keep their presets'.
TEST(MovieFileTest, LargeMoviesEncodersHoldFewerPictures) {
    fixtures::MediaFolder dir;
    const int cores = ownCores() > 0 ? ownCores() : int(sysconf(_SC_NPROCESSORS_ONLN));
    struct Case {
        OutputCodec codec;
        PixelSize size;
        int64_t fps;
        std::vector<std::string> told;
    };
    const std::string threads = "threads=" + std::to_string(cores) + " ";
    const std::vector<Case> cases = {
        {OutputCodec::hevc, {3840, 2160}, 60, {"rc-lookahead=4 "}},
        {OutputCodec::hevc, {3840, 2160}, 30, {"rc-lookahead=10 "}},
        {OutputCodec::hevc, {1920, 1080}, 60, {"rc-lookahead=10 "}},
        {OutputCodec::h264, {3840, 2160}, 60, {threads, "sliced_threads=1 ", "bframes=1 ", "rc_lookahead=10 "}},
        {OutputCodec::h264, {3840, 2160}, 30, {threads, "sliced_threads=1 ", "bframes=1 "}},
        {OutputCodec::h264, {1920, 1080}, 30, {"sliced_threads=0 ", "bframes=3 "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.codec == OutputCodec::h264 ? "H.264 " : "HEVC ") << c.size.width << "x"
                                        << c.size.height << " at " << c.fps);
        MovieSettings m;
        m.size = c.size;
        m.codec = c.codec;
        m.fps = c.fps;
        m.bitRate = movieBitRate(c.codec, c.size, c.fps, false);
        m.frameCount = 2;
        const auto path = dir / "told.mp4";
        ASSERT_NO_FATAL_FAILURE(writeBlankMovie(path, m));
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto options = bytes.find("options: ");
        ASSERT_NE(options, std::string::npos) << "the encoder wrote no settings";
        const std::string settings = bytes.substr(options, bytes.find('\0', options) - options);
        for (const std::string& told : c.told)
            EXPECT_NE(settings.find(" " + told), std::string::npos) << told << " in " << settings;
    }
}
