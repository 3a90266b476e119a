#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>

#include "OstrelKit/media/FFmpeg.h"
#include "OstrelKit/media/MovieFacts.h"
#include "OstrelKit/media/VideoInfo.h"
#include "support/MediaFixtures.h"

using namespace ostrel;

namespace {

// A transform turning by `degrees`, with its angle atan2(b, a) as given.
DisplayMatrix turn(double degrees) {
    const double r = degrees * M_PI / 180;
    return fixtures::matrix(std::cos(r), std::sin(r), -std::sin(r), std::cos(r));
}

}  // namespace

TEST(VideoInfo, AspectAndTurnsFromTheTransform) {
    struct Case {
        double degrees;
        float aspect;
        uint32_t turns;
    };
    const Case cases[] = {
        {0, 1920.0f / 1080.0f, 0}, {90, 0.5625f, 1}, {-90, 0.5625f, 3}, {180, 1.7778f, 2},
        {270, 0.5625f, 3},
        // Halves round away from zero.
        {45, 0, 1}, {-45, 0, 3}, {135, 0, 2}, {44, 0, 0},
    };
    for (const Case& c : cases) {
        const VideoInfo info = VideoInfo::make({1920, 1080}, turn(c.degrees), 2.5);
        EXPECT_EQ(info.quarterTurns, c.turns) << c.degrees;
        if (c.aspect > 0) {
            EXPECT_NEAR(info.displayAspect, c.aspect, 1e-4) << c.degrees;
        }
        EXPECT_EQ(info.duration, 2.5);
    }
}

TEST(VideoInfo, MirroredAndScaledTransforms) {
    // A mirror reads as half a turn; a stretched transform stretches the aspect.
    EXPECT_EQ(VideoInfo::make({64, 128}, fixtures::matrix(-1, 0, 0, 1), 1).quarterTurns, 2u);
    EXPECT_FLOAT_EQ(VideoInfo::make({64, 128}, fixtures::matrix(-1, 0, 0, 1), 1).displayAspect, 0.5f);
    EXPECT_FLOAT_EQ(VideoInfo::make({64, 128}, fixtures::matrix(2, 0, 0, 1), 1).displayAspect, 1.0f);
    EXPECT_EQ(VideoInfo::make({64, 128}, kIdentityMatrix, 1), (VideoInfo{0.5f, 0, 1}));
}

TEST(VideoInfo, ReadFromMovieFiles) {
    fixtures::MediaFolder dir;
    struct Case {
        std::optional<DisplayMatrix> transform;
        float aspect;
        uint32_t turns;
    };
    const Case cases[] = {
        {std::nullopt, 0.5f, 0},
        {fixtures::matrix(0, 1, -1, 0), 2.0f, 1},
        {fixtures::matrix(0, -1, 1, 0), 2.0f, 3},
        {fixtures::matrix(-1, 0, 0, -1), 0.5f, 2},
    };
    int n = 0;
    for (const Case& c : cases) {
        const auto file = dir / ("turned" + std::to_string(n++) + ".mov");
        fixtures::MovieSpec spec;
        spec.frames = 25;
        spec.transform = c.transform;
        ASSERT_EQ(fixtures::writeMovie(file, spec), "");
        auto facts = MovieFacts::load(file);
        ASSERT_TRUE(facts.ok()) << facts.error().description();
        EXPECT_TRUE(facts->hasVideo);
        EXPECT_FALSE(facts->hasSound);
        EXPECT_FLOAT_EQ(facts->info.displayAspect, c.aspect);
        EXPECT_EQ(facts->info.quarterTurns, c.turns);
        EXPECT_NEAR(facts->info.duration, 2.5, 1e-9);
        EXPECT_NEAR(facts->frameRate, 10, 1e-9);
        EXPECT_EQ(facts->size, (NaturalSize{64, 128}));
    }
}

TEST(VideoInfo, UnreadableFilesAreReaderErrors) {
    fixtures::MediaFolder dir;
    auto missing = MovieFacts::load(dir / "gone.mov");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().description(), "reader: cannot open gone.mov");
    // A name that looks like a URL stays a file name.
    auto url = MovieFacts::load("http://127.0.0.1:9/x.mov");
    ASSERT_FALSE(url.ok());
    EXPECT_EQ(url.error(), ExportError::reader("cannot open x.mov"));
    // A FIFO would block the reader for ever and /dev/zero never ends.
    const auto fifo = dir / "pipe.mov";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(MovieFacts::load(fifo).error(), ExportError::reader("cannot open pipe.mov"));
    EXPECT_EQ(MovieFacts::load("/dev/zero").error(), ExportError::reader("cannot open zero"));
}

TEST(VideoInfo, DurationIgnoresTheTrackStart) {
    av::OutputPtr holder(avformat_alloc_context());
    ASSERT_TRUE(holder);
    AVStream* stream = avformat_new_stream(holder.get(), nullptr);
    ASSERT_NE(stream, nullptr);
    stream->codecpar->width = 64;
    stream->codecpar->height = 128;
    stream->time_base = {1, 10};
    stream->start_time = 50;  // the track begins at 5 s
    stream->duration = 25;
    const VideoInfo info = VideoInfo::load(*stream, 99);
    EXPECT_EQ(info, (VideoInfo{0.5f, 0, 2.5}));
    // A stream that does not tell its length takes the file's.
    stream->duration = AV_NOPTS_VALUE;
    EXPECT_EQ(VideoInfo::load(*stream, 7.5).duration, 7.5);
}
