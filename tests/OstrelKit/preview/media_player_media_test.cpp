// The preview player's pictures opened ahead on a worker: the first frame
// asked for comes from them when it lies just after their start, and from a
// reader opened where it is asked otherwise; either way the frame is the one
// at that time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>

#include "OstrelKit/media/SurfacePool.h"
#include "OstrelKit/preview/MediaPlayer.h"
#include "support/MediaFixtures.h"
#include "support/VirtualScheduler.h"

using namespace ostrel;

TEST(MediaPlayerStart, TheFirstFrameIsTheOneAskedForWhereverThePicturesWereOpened) {
    fixtures::MediaFolder folder;
    const auto file = folder / "clip.mov";
    ASSERT_EQ(fixtures::writeMovie(file, {}), "");  // 2 s, 10 frames a second
    auto media = MediaInput::load(file, MediaInput::defaultStillDuration);
    ASSERT_TRUE(media.ok()) << media.error().description();

    struct Case {
        double openedAt, asked;
        int frame;
    };
    const std::vector<Case> cases = {
        {0, 0, 0},        // just where they were opened
        {0, 0.55, 5},     // a little later: read on from there
        {0, 1.55, 15},    // beyond their reach: a reader opened there
        {1.0, 0.35, 3},   // before them: a reader opened there
        {1.0, 1.25, 12},  // after them, within reach
        {5.0, 1.95, 19},  // opened past the end: its last frame, then back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "opened at " << c.openedAt << ", asked " << c.asked);
        fakes::VirtualScheduler clock;
        PlayerStart start = MediaPlayer::openPictures(*media, c.openedAt);
        ASSERT_NE(start.pictures, nullptr);
        MediaPlayer player(clock, *media, AudioMix{}, media->duration, nullptr, std::move(start));
        const auto frame = player.newFrame(c.asked);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(fixtures::frameNumber(*frame), c.frame);
    }
    EXPECT_EQ(MediaPlayer::openPictures(*media, 0).at, 0);
    EXPECT_EQ(MediaPlayer::openPictures(*media, 5).at, media->duration);
}

// Paused reads in a row, as frame steps and seeks ask them: each is the frame
// at its time, whether read on from the one before or opened anew.
TEST(MediaPlayerPaused, EachReadIsTheFrameAtItsTimeReadOnOrOpenedAnew) {
    fixtures::MediaFolder folder;
    const auto file = folder / "clip.mov";
    ASSERT_EQ(fixtures::writeMovie(file, {}), "");  // 2 s, 10 frames a second, a key frame a second
    auto media = MediaInput::load(file, MediaInput::defaultStillDuration);
    ASSERT_TRUE(media.ok()) << media.error().description();
    fakes::VirtualScheduler clock;
    MediaPlayer player(clock, *media, AudioMix{}, media->duration, nullptr, MediaPlayer::openPictures(*media, 0));
    struct Ask {
        double at;
        int frame;
    };
    const std::vector<Ask> asks = {
        {0.35, 3}, {0.45, 4},  // a step on
        {0.45, 4},             // the same again
        {0.25, 2},             // back
        {0.95, 9}, {1.05, 10}, {1.15, 11},  // on across a key frame
        {1.85, 18},            // far on
        {1.97, 19},            // the last frame
        {0.05, 0},
    };
    for (const Ask& a : asks) {
        SCOPED_TRACE(testing::Message() << "asked " << a.at);
        const SurfaceResult frame = player.frameReader(a.at)();
        ASSERT_TRUE(frame.ok()) << frame.error().description();
        EXPECT_EQ(fixtures::frameNumber(**frame), a.frame);
    }
}

namespace {

// The threads this process runs now: a decoder's frame threads are among them.
int threadsNow() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
    return -1;
}

}  // namespace

// Standing still shows one picture and playing a stream of them: a paused
// read decodes on one thread, playing on a few, and each state's decoder and
// pictures go when it ends (the paused reader as playing starts, the playing
// one, its pictures and the pool's spares as it stops, by a pause or at the
// end). Every frame read is still the one at its time.
TEST(MediaPlayerDecoders, EachStateHoldsOnlyTheDecoderItReadsWithOnTheThreadsItNeeds) {
    if (av::decoderThreads() < 2) GTEST_SKIP() << "one core: every decoder decodes on one thread";
    fixtures::MediaFolder folder;
    const auto file = folder / "clip.mov";
    ASSERT_EQ(fixtures::writeMovie(file, {}), "");  // 2 s, 10 frames a second
    auto media = MediaInput::load(file, MediaInput::defaultStillDuration);
    ASSERT_TRUE(media.ok()) << media.error().description();
    fakes::VirtualScheduler clock;
    const int none = threadsNow();
    PlayerStart start = MediaPlayer::openPictures(*media, 0);
    const std::shared_ptr<SurfacePool> pool = start.pool;
    const int stream = threadsNow() - none;  // the frame threads of the pictures opened ahead
    ASSERT_GT(stream, 0);
    MediaPlayer player(clock, *media, AudioMix{}, media->duration, nullptr, std::move(start));

    const auto paused = [&](double at) {
        const SurfaceResult frame = player.frameReader(at)();
        ASSERT_TRUE(frame.ok()) << frame.error().description();
        EXPECT_EQ(fixtures::frameNumber(**frame), int(at * 10));
    };
    const auto played = [&](double at) {
        const auto frame = player.newFrame(at);
        if (!frame) {
            ADD_FAILURE() << "no frame played at " << at;
            return std::weak_ptr<Surface>();
        }
        EXPECT_EQ(fixtures::frameNumber(*frame), int(at * 10));
        return std::weak_ptr<Surface>(frame);
    };

    paused(0.35);
    paused(0.45);  // a step on the kept reader
    EXPECT_EQ(threadsNow(), none + stream) << "the paused reader decodes on one thread";

    player.play();
    played(0.55);
    const std::weak_ptr<Surface> shown = played(0.65);
    EXPECT_EQ(threadsNow(), none + stream) << "playing holds its decoder alone";
    EXPECT_GT(pool->idle(), 0u);

    player.pause();
    EXPECT_EQ(threadsNow(), none) << "a pause lets the playing decoder go";
    EXPECT_TRUE(shown.expired()) << "and the picture it showed last";
    EXPECT_EQ(pool->idle(), 0u) << "and the spares playing took turns with";
    paused(0.75);
    EXPECT_EQ(pool->idle(), 0u);

    player.play();  // on from the playhead: a reader opened there
    played(0.85);
    played(1.25);
    EXPECT_EQ(threadsNow(), none + stream);

    clock.advance(media->duration);
    player.pump();  // past the end: playing stops on its own
    EXPECT_EQ(player.rate(), 0);
    EXPECT_EQ(threadsNow(), none);
}

// The preview never shows a recording larger than kPictureSide on its longer
// side, so its playing and paused pictures are read at most that large, in
// the recording's shape; one that fits is read as it is, the same pictures
// as the export's; the export reads every recording at its own size.
TEST(MediaPlayerPictureSize, ThePreviewReadsWithinItsSideAndTheExportAtTheFilesSize) {
    struct Case {
        int width, height;
        bool shrunk;
    };
    const Case cases[] = {{3840, 2160, true}, {1440, 3200, true}, {1920, 1080, false}, {1170, 2532, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        fixtures::MediaFolder folder;
        const auto file = folder / "clip.mov";
        fixtures::MovieSpec spec;
        spec.width = c.width;
        spec.height = c.height;
        spec.frames = 4;
        ASSERT_EQ(fixtures::writeMovie(file, spec), "");
        auto media = MediaInput::load(file, MediaInput::defaultStillDuration);
        ASSERT_TRUE(media.ok()) << media.error().description();
        fakes::VirtualScheduler clock;
        MediaPlayer player(clock, *media, AudioMix{}, media->duration, nullptr, MediaPlayer::openPictures(*media, 0));
        const std::shared_ptr<Surface> playing = player.newFrame(0.15);
        ASSERT_NE(playing, nullptr);
        const SurfaceResult paused = player.frameReader(0.15)();
        ASSERT_TRUE(paused.ok()) << paused.error().description();
        auto exported = media->makeSource(0.15, 0.2);
        ASSERT_TRUE(exported.ok()) << exported.error().description();
        const SurfaceResult full = (*exported)->frame(0);
        ASSERT_TRUE(full.ok()) << full.error().description();
        (*exported)->finish();

        EXPECT_EQ((*full)->width(), uint32_t(c.width));
        EXPECT_EQ((*full)->height(), uint32_t(c.height));
        for (const Surface* shown : {playing.get(), paused->get()}) {
            EXPECT_EQ(fixtures::frameNumber(*shown), 1);
            if (!c.shrunk) {
                EXPECT_TRUE(fixtures::samePixels(*shown, **full)) << "a recording that fits is read as it is";
                continue;
            }
            const uint32_t w = shown->width(), h = shown->height();
            EXPECT_EQ(std::max(w, h), uint32_t(MediaPlayer::kPictureSide));
            EXPECT_EQ(w % 2 + h % 2, 0u) << w << "x" << h;
            EXPECT_NEAR(double(w) / h, double(c.width) / c.height, 2.0 / h) << w << "x" << h;
        }
    }
}
