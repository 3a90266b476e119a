#include <gtest/gtest.h>

#include <chrono>
#include <utility>
#include <vector>

#include "OstrelBindings/Surface.h"
#include "OstrelKit/export/MovieWriter.h"
#include "support/MediaFixtures.h"

using namespace ostrel;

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
        auto file = MovieFile::create(path, m, nullptr);
        ASSERT_TRUE(file.ok()) << file.error().description();
        std::shared_ptr<Surface> frame = Surface::make(uint32_t(c.size.width), uint32_t(c.size.height));
        ASSERT_TRUE(frame);
        for (int64_t i = 0; i < c.frames; ++i) {
            ASSERT_TRUE((*file)->waitForRoom({}).ok());
            ASSERT_TRUE((*file)->append(frame, i).ok());
        }
        auto finished = (*file)->finish(std::chrono::seconds(10), {});
        ASSERT_TRUE(finished.ok()) << finished.error().description();
        EXPECT_EQ((*file)->framesWritten(), c.frames);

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
